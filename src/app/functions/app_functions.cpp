#include "app_functions.h"

#include "google_search_image.h"
#include "platform.h"

namespace talvo {

AppFunctions *AppFunctions::create(QQmlEngine *, QJSEngine *)
{
    auto *p = new AppFunctions;
    QQmlEngine::setObjectOwnership(p, QQmlEngine::CppOwnership);
    return p;
}

void AppFunctions::exportDatabase()
{
    exportDatabaseHelper(*this, [] { return Platform::instance().databasePath(); });
}

void AppFunctions::searchGoogleImages(const QString &title) { talvo::searchGoogleImages(title); }

QString AppFunctions::getDatabasePath() const
{
    try {
        return Platform::instance().databasePath();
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
