#include "app_root.h"

#include "app_context.h"
#include "database/database.h"
#include "providers/provider_support.h"
#include "themes/app_theme_light.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPalette>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QStyleHints>
#include <QTimer>
#include <QTranslator>

namespace talvo {

void setupApplication(QApplication &app)
{
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const char *name : {"qtbase_fr", "qtdeclarative_fr"}) {
        auto *t = new QTranslator(&app);
        if (t->load(QLatin1String(name), dir))
            QCoreApplication::installTranslator(t);
        else
            delete t;
    }
    // One light look whatever the system's colour scheme says.
    QPalette light;
    light.setColor(QPalette::Window, Qt::white);
    light.setColor(QPalette::Base, Qt::white);
    light.setColor(QPalette::WindowText, Qt::black);
    light.setColor(QPalette::Text, Qt::black);
    light.setColor(QPalette::ButtonText, Qt::black);
    light.setColor(QPalette::Button, Qt::white);
    QApplication::setPalette(light);
    AppThemeLight::buildLightTheme();
}

void scheduleSeeding(AppDatabase &db)
{
    QTimer::singleShot(0, [&db] {
        reportErrors("seeding", [&db] {
            db.insertDefaultUser();
            db.insertDefaultCategories();
            db.insertDefaultMediaTypes();
        });
    });
}

bool loadRoot(QQmlApplicationEngine &engine, AppContext &context)
{
    engine.addImportPath(QStringLiteral("qrc:/"));
    context.attach(engine);
    installLook(engine);
    engine.load(QUrl(QStringLiteral("qrc:/Talvo/qml/Main.qml")));
    return !engine.rootObjects().isEmpty();
}

} // namespace talvo
