// The Bilan through the real window: Ctrl+B and the menu on the "Talvo"
// title open it from the home screen, its close button and Escape go back.

#include "filled_library.h"

#include <gtest/gtest.h>

using namespace talvo;
using talvo::test::oneTurnAndFrame;

namespace {

using BilanWindow = talvo::test::FilledLibrary;

} // namespace

TEST_F(BilanWindow, CtrlBAndTheTitleMenuOpenItAndEscapeOrCloseGoBack)
{
    start(3);
    ui->key(Qt::Key_B, Qt::ControlModifier);
    ASSERT_TRUE(ui->waitName("BilanView"));
    ASSERT_TRUE(ui->waitText(QString::fromUtf8("3 oeuvres dans la bibliothèque")));
    // On the Bilan itself, Ctrl+B opens nothing more.
    QObject *navigator = ui->window()->findChild<QObject *>("navigator");
    ASSERT_TRUE(navigator);
    const int depth = navigator->property("depth").toInt();
    ui->key(Qt::Key_B, Qt::ControlModifier);
    oneTurnAndFrame(ui->window());
    EXPECT_EQ(navigator->property("depth").toInt(), depth);
    ui->key(Qt::Key_Escape);
    ASSERT_TRUE(ui->waitGone("BilanView"));
    ASSERT_TRUE(ui->waitName("HomeView"));

    // The title bar's menu, reached by the keyboard.
    for (int i = 0; i < 30 && !focusIn("homeMoreButton"); ++i)
        ui->key(Qt::Key_Tab);
    ASSERT_TRUE(focusIn("homeMoreButton"));
    ui->key(Qt::Key_Space);
    ASSERT_TRUE(ui->waitName("homeBilan"));
    ASSERT_TRUE(ui->clickName("homeBilan"));
    ASSERT_TRUE(ui->waitName("BilanView"));
    ASSERT_TRUE(ui->clickName("closeButton"));
    ASSERT_TRUE(ui->waitGone("BilanView"));
}
