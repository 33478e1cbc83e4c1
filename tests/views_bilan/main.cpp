/*
 * Runs the QML view tests under QuickSetup, with TalvoPlugin linked in.
 */
#include "quick_setup.h"

#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

Q_IMPORT_QML_PLUGIN(TalvoPlugin)

QUICK_TEST_MAIN_WITH_SETUP(talvo_bilan_view_tests, talvo::test::QuickSetup)

#include "main.moc"
