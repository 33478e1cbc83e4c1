#include "app_functions.h"

#include "app_context.h"
#include "google_search_image.h"

namespace talvo {

AppFunctions *AppFunctions::create(QQmlEngine *engine, QJSEngine *)
{
    auto *p = new AppFunctions(AppContext::of(engine).platform(), engine);
    QQmlEngine::setObjectOwnership(p, QQmlEngine::CppOwnership);
    return p;
}

void AppFunctions::exportDatabase()
{
    exportDatabaseHelper(*this, [this] { return m_platform.databasePath(); }, m_platform.downloadsDir);
}

void AppFunctions::searchGoogleImages(const QString &title)
{
    talvo::searchGoogleImages(m_platform.browser.get(), title);
}

QString AppFunctions::getDatabasePath() const
{
    try {
        return m_platform.databasePath();
    } catch (const std::exception &) {
        return {};
    }
}

void AppFunctions::logDatabasePath() const
{
    const QString path = getDatabasePath();
    if (!path.isEmpty())
        logLine(QStringLiteral("Database path: ") + path);
}

} // namespace talvo
