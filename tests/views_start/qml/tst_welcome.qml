import QtQuick
import QtQuick.Controls
import QtTest
import Talvo
import TalvoTest

Item {
    id: root
    width: 1000
    height: 760

    StackView { id: stack; anchors.fill: parent }
    SnackbarHost { id: snackbar }
    MessageBar { id: messages }
    AddMediaSheet { id: addMediaSheet }
    MediaActionSheet { id: mediaSheet }
    AddCategorySheet { id: addCategorySheet }

    SignalSpy { id: screenSpy; target: stack; signalName: "currentItemChanged" }

    // An independent clock: lets a known stretch of time pass without
    // sleeping, by waiting for its own animation to end.
    QtObject { id: clock; property real value: 0 }
    NumberAnimation { id: clockRun; target: clock; property: "value"; from: 0; to: 1 }

    TestCase {
        name: "Welcome"
        when: windowShown

        readonly property var texts: [
            { small: "Evaluer des Œuvres.", headline: "Son propre noyeau d'évaluation d'oeuvres",
              logo: "app_icon_black.jpg", picture: "welcome_1.png", dark: false },
            { small: "Vers d’autres perspectives.", headline: "L’ajouter à la liste d’envies pour ne pas l’oublier.",
              logo: "app_icon_black.jpg", picture: "welcome_2.png", dark: false },
            { small: "Interne.", headline: "Données stockées localement.",
              logo: "app_icon_white.jpg", picture: "welcome_3.png", dark: true },
        ]

        function initTestCase() {
            // The pages' moves are checked as they run.
            AppThemeLight.instantAnimations = false
            Navigator.attach(stack, snackbar, messages)
            Navigator.attachSheets(addMediaSheet, mediaSheet, addCategorySheet)
            tryVerify(() => MediaProvider.mediaTypes.length === 7)
        }

        function init() {
            Harness.exec("UPDATE users SET intro = 0")
            Harness.clearWorks()
            Harness.addWork("Dune", 0, 4)
        }

        function cleanup() {
            stack.clear(StackView.Immediate)
            screenSpy.clear()
        }

        function letTimePass(ms) {
            clockRun.duration = ms
            clockRun.restart()
            tryCompare(clockRun, "running", false, ms + 5000)
        }

        function openWelcome(duration) {
            const view = Navigator.pushNamed("/welcome")
            verify(view)
            if (duration !== undefined)
                view.progressDuration = duration
            tryCompare(stack, "busy", false)
            tryVerify(() => view.pager.width > 0)
            return view
        }

        function pageItem(view, index) {
            const item = view.pager.itemAtIndex(index)
            verify(item, "page " + index)
            return item
        }

        function segmentsOf(page) {
            const out = []
            const row = page.segments
            for (let i = 0; i < row.children.length; ++i)
                if (row.children[i].objectName === "welcomeSegment")
                    out.push(row.children[i])
            compare(out.length, 3)
            return out
        }

        function fillOf(segment) {
            return findChild(segment, "welcomeSegmentFill")
        }

        function settle(view, page) {
            tryCompare(view, "currentPage", page)
            tryCompare(view, "moving", false)
            tryCompare(view.pager, "contentX", page * view.pager.width)
        }

        function test_pages_show_their_texts_and_colours() {
            const view = openWelcome(600000)
            for (let i = 0; i < 3; ++i) {
                const page = pageItem(view, i)
                const want = texts[i]
                const contrast = want.dark ? "white" : "black"
                verify(Qt.colorEqual(page.color, want.dark ? "black" : "white"), "background " + i)
                const small = findChild(page, "welcomeSmallTitle")
                compare(small.text, want.small)
                compare(small.font.pixelSize, 16)
                compare(small.font.weight, 600)
                verify(Qt.colorEqual(small.color, "#798085"))
                const headline = findChild(page, "welcomeHeadline")
                compare(headline.text, want.headline)
                compare(headline.font.pixelSize, 24)
                compare(headline.font.weight, 500)
                verify(Qt.colorEqual(headline.color, contrast), "headline colour " + i)

                const logo = findChild(page, "welcomeLogo")
                compare(logo.width, 64)
                compare(logo.height, 64)
                compare(logo.radius, 16)
                verify(String(logo.source).endsWith("/assets/images/" + want.logo))
                const picture = findChild(page, "welcomePicture")
                verify(String(picture.source).endsWith("/assets/images/" + want.picture))
                tryCompare(picture, "status", Image.Ready)
                compare(picture.width, picture.implicitWidth)
                compare(picture.height, picture.implicitHeight)
                verify(picture.implicitWidth > 0)

                const segments = segmentsOf(page)
                for (const s of segments) {
                    compare(s.width, 64)
                    compare(s.height, 8)
                    verify(Qt.colorEqual(s.color, want.dark ? "#798085" : "#efefef"), "track " + i)
                    verify(Qt.colorEqual(fillOf(s).color, contrast))
                }
                compare(segments[1].x - segments[0].x, 64 + 8)

                const button = page.button
                compare(button.text, "Commencer")
                compare(button.height, 44)
                verify(Qt.colorEqual(button.currentBackground, contrast))
                verify(Qt.colorEqual(button.currentForeground, page.color))
                compare(button.font.pixelSize, 16)
                compare(button.font.weight, 400)
                // Paddings: 27 on the sides (in the 800 column), 75 above, 24 below.
                const logoPos = logo.mapToItem(page, 0, 0)
                compare(logoPos.x, (page.width - 800) / 2 + 27)
                compare(logoPos.y, 75)
                const buttonPos = button.mapToItem(page, 0, 0)
                compare(buttonPos.y + button.height, page.height - 24)
                compare(button.width, 800 - 54)
            }
        }

        function test_progress_fills_the_current_segment() {
            const view = openWelcome(600000)
            tryVerify(() => view.progress > 0)
            view.pauseProgress()
            const first = segmentsOf(pageItem(view, 0))
            fuzzyCompare(fillOf(first[0]).width, view.progress * 64, 1e-6)
            compare(fillOf(first[1]).width, 0)
            compare(fillOf(first[2]).width, 0)

            view.resumeProgress()
            view.completeProgress()
            settle(view, 1)
            view.pauseProgress()
            // Every page draws the bar of the page shown.
            for (let i = 0; i < 3; ++i) {
                const segments = segmentsOf(pageItem(view, i))
                compare(fillOf(segments[0]).width, 64)
                fuzzyCompare(fillOf(segments[1]).width, view.progress * 64, 1e-6)
                compare(fillOf(segments[2]).width, 0)
            }
        }

        function test_pages_advance_after_five_seconds_by_default() {
            const view = openWelcome()
            compare(view.progressDuration, 5000)
            // Both run on the same animation clock: 4.5 s in, still page 0.
            letTimePass(4500)
            compare(view.currentPage, 0, "not before 5 s")
            tryCompare(view, "currentPage", 1, 5000)
        }

        function test_completed_progress_moves_to_the_next_page() {
            const view = openWelcome(600000)
            compare(view.currentPage, 0)
            view.completeProgress()
            // The move is animated, not a jump.
            verify(view.moving, "moving")
            verify(view.pager.contentX < view.pager.width)
            settle(view, 1)
            verify(view.progress < 1)
            view.completeProgress()
            settle(view, 2)
            compare(stack.currentItem, view)
        }

        function test_left_alone_it_ends_once_on_the_home_screen() {
            const view = openWelcome(600000)
            screenSpy.clear()
            for (let page = 0; page < 3; ++page) {
                settle(view, page)
                compare(stack.currentItem, view)
                view.completeProgress()
            }
            // A second ending changes nothing.
            view.begin()
            view._onButtonPressed(2)
            tryCompare(stack, "busy", false)
            tryVerify(() => stack.currentItem && stack.currentItem.objectName === "HomeView")
            tryCompare(stack, "busy", false)
            compare(Harness.scalar("SELECT intro FROM users WHERE id = 1"), 1)
            compare(UserProvider.intro, true)
            // Welcome → splash → home, once each.
            compare(screenSpy.count, 2)
            compare(stack.depth, 1)
        }

        function test_commencer_moves_on_then_begins() {
            const view = openWelcome(20000)
            tryVerify(() => view.progress > 0.05)
            mouseClick(pageItem(view, 0).button)
            verify(view.moving, "moving")
            tryCompare(view, "currentPage", 1)
            // The progress started again with the new page.
            verify(view.progress < 0.05, "progress " + view.progress)
            settle(view, 1)

            mouseClick(pageItem(view, 1).button)
            settle(view, 2)
            mouseClick(pageItem(view, 2).button)
            tryVerify(() => stack.currentItem && stack.currentItem.objectName === "HomeView")
            compare(Harness.scalar("SELECT intro FROM users WHERE id = 1"), 1)
        }

        function test_swipes_change_the_page_and_restart_the_progress() {
            const view = openWelcome(20000)
            const pager = view.pager
            const y = pager.height / 3
            mouseDrag(pager, pager.width * 0.8, y, -pager.width * 0.6, 0, Qt.LeftButton, Qt.NoModifier, 10)
            settle(view, 1)
            mouseDrag(pager, pager.width * 0.8, y, -pager.width * 0.6, 0, Qt.LeftButton, Qt.NoModifier, 10)
            settle(view, 2)
            tryVerify(() => view.progress > 0.05)

            // Back from the third page to the second.
            mouseDrag(pager, pager.width * 0.2, y, pager.width * 0.6, 0, Qt.LeftButton, Qt.NoModifier, 10)
            tryCompare(view, "currentPage", 1)
            verify(view.progress < 0.05, "progress " + view.progress)
            settle(view, 1)

            // No page before the first: the swipe springs back.
            view.goToPage(0)
            settle(view, 0)
            mouseDrag(pager, pager.width * 0.2, y, pager.width * 0.6, 0, Qt.LeftButton, Qt.NoModifier, 10)
            settle(view, 0)
            compare(stack.currentItem, view)
        }

        function test_long_press_freezes_the_progress() {
            const view = openWelcome(20000)
            const pager = view.pager
            mousePress(pager, pager.width / 2, pager.height / 3)
            tryCompare(view, "paused", true, 5000)
            const frozen = view.progress
            letTimePass(400)
            compare(view.progress, frozen)
            compare(view.currentPage, 0)

            mouseRelease(pager, pager.width / 2, pager.height / 3)
            tryCompare(view, "paused", false)
            tryVerify(() => view.progress > frozen)
            compare(view.currentPage, 0)
        }

        function test_splash_sends_a_new_user_to_the_introduction() {
            Harness.exec("UPDATE users SET intro = 0")
            Navigator.pushNamed("/splash")
            tryVerify(() => stack.currentItem && stack.currentItem.objectName === "WelcomeView")
            compare(stack.depth, 1)
            compare(GlobalProvider.dockSize, 0)
        }

        function test_splash_sends_a_known_user_home() {
            Harness.exec("UPDATE users SET intro = 1")
            Navigator.pushNamed("/splash")
            tryVerify(() => stack.currentItem && stack.currentItem.objectName === "HomeView")
            compare(stack.depth, 1)
            compare(MediaProvider.mediaCount, 1)
        }
    }
}
