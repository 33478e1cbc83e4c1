// The main of every Qt Quick Test program of the screens: the Talvo module
// and the shared set-up (throw-away folders, seeded file, fake dialog and
// browser). The build names each program through TALVO_VIEW_TESTS_NAME.

#include "quick_setup.h"

#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

Q_IMPORT_QML_PLUGIN(TalvoPlugin)

// One more step, so that the program's name is expanded before Qt's macro
// turns it into a string.
#define TALVO_VIEW_TESTS_MAIN(name) QUICK_TEST_MAIN_WITH_SETUP(name, talvo::test::QuickSetup)
TALVO_VIEW_TESTS_MAIN(TALVO_VIEW_TESTS_NAME)
