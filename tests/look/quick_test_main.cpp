// Runs the QML tests of the shared elements headless, with the Talvo module
// and the application's look (fonts, style, icon provider) installed.

#include "app_theme_light.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

Q_IMPORT_QML_PLUGIN(TalvoPlugin)

class LookSetup : public QObject {
    Q_OBJECT
public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/"));
        talvo::installLook(*qGuiApp, *engine);
    }
};

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTEST_SET_MAIN_SOURCE_PATH
    LookSetup setup;
    return quick_test_main_with_setup(argc, argv, "talvo_look", QUICK_TEST_SOURCE_DIR, &setup);
}

#include "quick_test_main.moc"
