#include "app_root.h"
#include "database/database_helper.h"
#include "functions/platform.h"

#include <QApplication>
#include <QQmlApplicationEngine>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(TalvoPlugin)

int main(int argc, char **argv)
{
    talvo::Platform::instance().registerDefaults();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Talvo"));
    talvo::setupApplication(app);

    auto &db = talvo::DatabaseHelper::instance().database();
    talvo::scheduleSeeding(db);

    QQmlApplicationEngine engine;
    if (!talvo::loadRoot(engine))
        return 1;
    return app.exec();
}
