#include "app_root.h"
#include "context/app_context.h"
#include "importing/import_command.h"
#include "platform/platform.h"

#include <QApplication>
#include <QQmlApplicationEngine>
#include <QSettings>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(TalvoPlugin)

int main(int argc, char **argv)
{
    talvo::Platform platform;
    platform.registerDefaults();
    // "talvo --import FILE" imports without a window.
    if (const auto status = talvo::runImportCommandLine(argc, argv, [&platform] { return platform.databasePath(); }))
        return *status;
    talvo::setApplicationIdentity();
    QApplication app(argc, argv);
    talvo::setupApplication(app);

    // Declared before the engine: the engine's singletons use it until the
    // engine is gone.
    talvo::AppContext context(std::move(platform));

    QQmlApplicationEngine engine;
    talvo::scheduleSeeding(context.database(), engine);
    if (!talvo::loadRoot(engine, context, std::make_unique<QSettings>()))
        return 1;
    return app.exec();
}
