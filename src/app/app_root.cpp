/*
 * Takes the program from its name to a root window that answers later starts. Identity comes
 * first, then the style, locale and palette on the QApplication, then the QML load, which needs
 * the context and look already attached to the engine. Handling of opened files comes last,
 * because it looks up the root window that the load created. The first root object is the window
 * that all of these steps share: it receives its saved place, the quit key and the call to the
 * front. Seeding is only queued here and runs once the event loop turns.
 */
#include "app_root.h"

#include "context/app_context.h"
#include "context/error_channel.h"
#include "database/database.h"
#include "desktop/single_instance.h"
#include "providers/open_requests.h"
#include "providers/provider_support.h"
#include "themes/app_theme_light.h"
#include "window_geometry.h"

#include <QApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QPalette>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSettings>
#include <QStyleHints>
#include <QTimer>
#include <QTranslator>

namespace talvo {

namespace {

// Ctrl+Q closes the window from anywhere, a sheet or a dialog open included
// (the QML shortcuts give way to those). It is watched on the window itself:
// some platforms bind no key to QKeySequence::Quit. Every change is written
// when it is made: there is nothing to save first.
class QuitKey : public QObject {
public:
    // The window is also the parent, so the filter is deleted with it and `m_window` needs no null
    // check.
    explicit QuitKey(QWindow *window) : QObject(window), m_window(window) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            // The modifiers must equal Ctrl exactly: Ctrl+Shift+Q goes through to the window
            // untouched.
            if (key->key() == Qt::Key_Q && key->modifiers() == Qt::ControlModifier) {
                m_window->close();
                // Returning true ends the delivery, so no QML item receives the key as well.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWindow *m_window;
};

} // namespace

void setApplicationIdentity()
{
    const QString id = QStringLiteral(TALVO_APP_ID);
    // The split is at the last dot, since the organisation part contains one itself. With no dot
    // at all, the index -1 would make both names the whole id.
    const qsizetype lastDot = id.lastIndexOf(QLatin1Char('.'));
    QCoreApplication::setOrganizationName(id.left(lastDot));
    QCoreApplication::setApplicationName(id.mid(lastDot + 1));
    QGuiApplication::setDesktopFileName(id);
    QCoreApplication::setApplicationVersion(QStringLiteral(TALVO_VERSION));
}

void setupApplication(QApplication &app)
{
    // The installed icon theme's drawing when there is one, so the window
    // and the menu entry show the same picture.
    QGuiApplication::setWindowIcon(
        QIcon::fromTheme(QStringLiteral(TALVO_APP_ID), QIcon(QStringLiteral(":/assets/icon/app_icon.png"))));
    // The style has to be chosen before any QML that imports Qt Quick Controls is loaded.
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const char *name : {"qtbase_fr", "qtdeclarative_fr"}) {
        auto *t = new QTranslator(&app);
        // Installing does not transfer ownership: a loaded translator lives as long as `app`, its
        // parent, and one whose file is missing is dropped at once, leaving Qt's untranslated
        // texts.
        if (t->load(QLatin1String(name), dir))
            QCoreApplication::installTranslator(t);
        else
            delete t;
    }
    // One light look whatever the system's colour scheme says.
    QPalette light;
    // Without a colour group, `setColor` sets the active, inactive and disabled groups together.
    light.setColor(QPalette::Window, Qt::white);
    light.setColor(QPalette::Base, Qt::white);
    light.setColor(QPalette::WindowText, Qt::black);
    light.setColor(QPalette::Text, Qt::black);
    light.setColor(QPalette::ButtonText, Qt::black);
    light.setColor(QPalette::Button, Qt::white);
    QApplication::setPalette(light);
    AppThemeLight::buildLightTheme();
}

void scheduleSeeding(AppDatabase &db, QJSEngine &engine)
{
    // The engine is the timer's context object, so the call is dropped if the engine goes first.
    // `db` is captured by reference and must still exist when that turn comes.
    QTimer::singleShot(0, &engine, [&db, errors = ErrorChannel::forEngine(&engine)] { seedDefaults(db, *errors); });
}

bool loadRoot(QQmlApplicationEngine &engine, AppContext &context, std::unique_ptr<QSettings> windowSettings)
{
    engine.addImportPath(QStringLiteral("qrc:/"));
    context.attach(engine);
    installLook(engine);
    // The place is set before the window first shows, so it never jumps.
    QVariantMap place{{QStringLiteral("minimumWidth"), kMinimumWindowSize.width()},
                      {QStringLiteral("minimumHeight"), kMinimumWindowSize.height()},
                      {QStringLiteral("width"), kPreferredWindowSize.width()},
                      {QStringLiteral("height"), kPreferredWindowSize.height()}};
    // Inserting a map replaces the values of keys already present, so a remembered width wins over
    // the preferred one while keys it lacks keep their defaults.
    if (windowSettings)
        place.insert(WindowGeometry::initialProperties(*windowSettings));
    engine.setInitialProperties(place);
    engine.load(QUrl(QStringLiteral("qrc:/Talvo/qml/Main.qml")));
    // A qrc file loads synchronously, so an empty list here already means that the load failed.
    if (engine.rootObjects().isEmpty())
        return false;
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    // A root that is not a window still counts as loaded; it just gets no saved place and no quit
    // key.
    if (!window)
        return true;
    // The settings were read above and are handed over only now; `windowSettings` is null after
    // this.
    if (windowSettings)
        WindowGeometry::keep(window, std::move(windowSettings));
    window->installEventFilter(new QuitKey(window));
    return true;
}

void acceptOpenRequests(QQmlApplicationEngine &engine, const QStringList &files, SingleInstance *instance)
{
    auto *requests = engine.singletonInstance<OpenRequests *>(qmlTypeId("Talvo", 1, 0, "OpenRequests"));
    if (!requests)
        return;
    requests->add(files);
    if (!instance)
        return;
    // The guarded pointer turns null when the window is destroyed, so a late request still adds
    // its files without touching a dead window.
    QPointer<QQuickWindow> window;
    if (!engine.rootObjects().isEmpty())
        window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    // With `requests` as context, the connection ends when either object is destroyed.
    QObject::connect(instance, &SingleInstance::requested, requests, [requests, window](const QStringList &more) {
        if (window)
            bringToFront(window);
        requests->add(more);
    });
}

void bringToFront(QWindow *window)
{
    // Only the minimised bit is cleared, so a window that was also maximised comes back maximised.
    window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->requestActivate();
}

} // namespace talvo
