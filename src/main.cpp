#include "app_root.h"
#include "database/database_helper.h"
#include "functions/platform.h"

#include <QApplication>
#include <QQmlApplicationEngine>
#include <QSettings>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(TalvoPlugin)

int main(int argc, char **argv)
{
    talvo::Platform::instance().registerDefaults();
    talvo::setApplicationIdentity();
    QApplication app(argc, argv);
    talvo::setupApplication(app);

    auto &db = talvo::DatabaseHelper::instance().database();
    talvo::scheduleSeeding(db);

    QQmlApplicationEngine engine;
    if (!talvo::loadRoot(engine, std::make_unique<QSettings>()))
        return 1;
    return app.exec();
}
