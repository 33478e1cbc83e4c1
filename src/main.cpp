#include "app_context.h"
#include "app_root.h"
#include "functions/platform.h"

#include <QApplication>
#include <QQmlApplicationEngine>
#include <QSettings>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(TalvoPlugin)

int main(int argc, char **argv)
{
    talvo::Platform platform;
    platform.registerDefaults();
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
