/*
 * Keeps the path and size of the library file as last read, and emits changed() when either
 * differs. refresh(), run once by the constructor, is the one place that writes them.
 * databaseFolder() and openFolder() work from the stored path, so they are only as recent as the
 * last refresh().
 */
#include "about_provider.h"

#include "bilan_texts.h"
#include "context/app_context.h"
#include "provider_support.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <utility>

namespace talvo {

AboutProvider::AboutProvider(std::function<QString()> databasePath, std::shared_ptr<BrowserService> browser,
                             QObject *parent)
    : QObject(parent), m_databasePath(std::move(databasePath)), m_browser(std::move(browser))
{
    refresh();
}

AboutProvider *AboutProvider::create(QQmlEngine *engine, QJSEngine *)
{
    const Platform &platform = AppContext::of(engine).platform();
    // The closure holds a reference to the platform, which must outlive this object.
    return new AboutProvider([&platform] { return platform.databasePath(); }, platform.browser);
}

QString AboutProvider::version() const { return QStringLiteral(TALVO_VERSION); }

QString AboutProvider::worksText(qint64 count) { return bilan::works(count); }

QString AboutProvider::databaseFolder() const
{
    return m_path.isEmpty() ? QString() : QDir::toNativeSeparators(QFileInfo(m_path).absolutePath());
}

void AboutProvider::refresh()
{
    QString path;
    try {
        path = m_databasePath ? QDir::toNativeSeparators(m_databasePath()) : QString();
    } catch (const std::exception &) {
        path.clear();
    }
    // With no known path the size stays empty too, and openFolder() then returns false.
    const QFileInfo file(path);
    const QString size = !path.isEmpty() && file.isFile() ? fileSizeText(file.size()) : QString();
    if (path == m_path && size == m_size)
        return;
    m_path = path;
    m_size = size;
    emit changed();
}

bool AboutProvider::openFolder()
{
    const QString folder = databaseFolder();
    if (folder.isEmpty() || !m_browser || !QFileInfo(folder).isDir())
        return false;
    return m_browser->openUrl(QUrl::fromLocalFile(folder));
}

} // namespace talvo
