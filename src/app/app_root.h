#pragma once

#include <QSettings>
#include <QStringList>

#include <memory>

class QApplication;
class QJSEngine;
class QQmlApplicationEngine;

class QWindow;

namespace talvo {

class AppContext;
class AppDatabase;
class SingleInstance;

// Start-up pieces shared by the program and the end-to-end tests.

// Names the program after its application id (organisation "app.talvo",
// application "Talvo", desktop file "app.talvo.Talvo"), so that the window
// manager matches the window to its menu entry and QSettings and
// QStandardPaths' application folders use that id. The documents folder,
// and so library.db, does not depend on it. Call before the QApplication
// exists. Also gives the program its version, the one of the package.
void setApplicationIdentity();

// Style, French locale with Qt's own French translations, light look.
void setupApplication(QApplication &app);
// Runs the three seeding steps on a later turn of the event loop; a failure
// ends the seeding and is told through the engine's error channel.
void scheduleSeeding(AppDatabase &db, QJSEngine &engine);
// Attaches the context (which must outlive the engine), registers the image
// providers and loads the root window on "/splash". With `windowSettings` the
// window opens where it was last closed (or at a size that fits the screen on
// a first run) and saves its place there when closed; without, it opens at
// its preferred size.
bool loadRoot(QQmlApplicationEngine &engine, AppContext &context, std::unique_ptr<QSettings> windowSettings = {});
// Once the root is loaded: the window opens the import preview of each of
// `files` as soon as it can show one, and each later start that `instance`
// hears from (when there is one) brings the window to the front and has
// its own files opened the same way.
void acceptOpenRequests(QQmlApplicationEngine &engine, const QStringList &files, SingleInstance *instance);
// Shows the window above the others, restored if it was minimised, and
// asks for the keyboard focus.
void bringToFront(QWindow *window);

} // namespace talvo
