import QtQuick
import QtQuick.Controls
import QtTest
import Talvo
import TalvoTest

Item {
    id: root
    width: 1000
    height: 700

    StackView {
        id: stack
        anchors.fill: parent
    }
    SnackbarHost { id: snackbar }
    MessageBar { id: messages }

    TestCase {
        name: "Routes"
        when: windowShown

        function initTestCase() {
            Navigator.attach(stack, snackbar, messages)
        }

        function test_table() {
            const names = ["/splash", "/welcome", "/home", "/add_media", "/media", "/search", "/update_title",
                           "/update_status", "/update_category", "/update_image", "/update_review", "/rate",
                           "/update_wishlist", "/import", "/bilan", "/backups", "/about"]
            for (const n of names) {
                const url = Routes.generateRoute(n)
                verify(url.toString() !== "", n)
                // The screen's file is there and compiles.
                const screen = Qt.createComponent(url)
                compare(screen.status, Component.Ready, n + ": " + screen.errorString())
            }
            compare(Routes.generateRoute("/nowhere").toString(), "")
            compare(Routes.generateRoute("/Home").toString(), "", "names compare case-sensitively")
        }

        function test_unknownRouteLeavesTheCurrentScreen() {
            stack.clear(StackView.Immediate)
            Navigator.pushNamed("/rate")
            const before = stack.currentItem
            const depth = stack.depth
            ignoreWarning("Aucune route pour /nulle-part")
            compare(Navigator.pushNamed("/nulle-part"), null)
            compare(stack.depth, depth)
            compare(stack.currentItem, before)
        }
    }
}
