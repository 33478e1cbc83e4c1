#pragma once

#include "platform/platform.h"

#include <QString>
#include <QUrl>

namespace talvo {

// The public image search used to find a cover by hand.
inline constexpr const char *kImageSearchHost = "www.google.com";

// https://<host>/search?hl=fr&tbm=isch&q=<title, percent-encoded UTF-8>
QUrl googleImagesUrl(const QString &title);
// Opens the search through `browser`; nothing for an empty title or
// without a browser.
void searchGoogleImages(BrowserService *browser, const QString &title);

} // namespace talvo
