#pragma once

class QApplication;
class QQmlApplicationEngine;

namespace talvo {

class AppContext;
class AppDatabase;

// Start-up pieces shared by the program and the end-to-end tests.

// Style, French locale with Qt's own French translations, light look.
void setupApplication(QApplication &app);
// Runs the three seeding steps on a later turn of the event loop; a failure
// ends the seeding and is reported on the error console.
void scheduleSeeding(AppDatabase &db);
// Attaches the context (which must outlive the engine), registers the image
// providers and loads the root window on "/splash".
bool loadRoot(QQmlApplicationEngine &engine, AppContext &context);

} // namespace talvo
