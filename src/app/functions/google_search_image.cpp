#include "google_search_image.h"

namespace talvo {

QUrl googleImagesUrl(const QString &title)
{
    // Every byte outside the RFC 3986 unreserved set is escaped, so "&", "="
    // or "#" in a title stay inside the single q value.
    const QByteArray q = QUrl::toPercentEncoding(title);
    return QUrl::fromEncoded(QByteArrayLiteral("https://") + kImageSearchHost + "/search?hl=fr&tbm=isch&q=" + q,
                             QUrl::StrictMode);
}

void searchGoogleImages(BrowserService *browser, const QString &title)
{
    if (title.isEmpty())
        return;
    if (browser)
        browser->openUrl(googleImagesUrl(title));
}

} // namespace talvo
