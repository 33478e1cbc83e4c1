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

    SignalSpy { id: globalSpy; target: GlobalProvider; signalName: "changed" }

    TestCase {
        name: "Home"
        when: windowShown

        function initTestCase() {
            Navigator.attach(stack, snackbar, messages)
            Navigator.attachSheets(addMediaSheet, mediaSheet, addCategorySheet)
            tryVerify(() => MediaProvider.mediaTypes.length === 7)
        }

        function init() {
            GlobalProvider.setMenuIndex(0)
            Harness.clearWorks()
            Harness.addWork("Dune", 0, 4)
            verify(MediaProvider.refreshMediaCount())
            compare(MediaProvider.mediaCount, 1)
            messages.visible = false
            globalSpy.clear()
        }

        function cleanup() {
            AppThemeLight.instantAnimations = true
            addMediaSheet.close()
            tryCompare(addMediaSheet, "visible", false)
            stack.clear(StackView.Immediate)
            globalSpy.clear()
        }

        function openHome() {
            const home = Navigator.pushNamed("/home")
            verify(home)
            tryCompare(stack, "busy", false)
            // The first frame has been drawn and its follow-up run.
            tryCompare(home, "_firstFrameDone", true)
            return home
        }

        function menuEntries(home) {
            const menu = home.navigationBar.menu
            return {
                menu: menu,
                library: findChild(menu, "menuLibrary"),
                wishlist: findChild(menu, "menuWishlist"),
            }
        }

        function iconColour(entry) {
            return findChild(entry, "menuIcon").effectiveColor
        }

        function checkMenu(home, index) {
            const m = menuEntries(home)
            tryCompare(m.menu.dot, "x", index === 0 ? 27.5 : 75)
            compare(m.menu.dot.width, 2)
            compare(m.menu.dot.height, 2)
            // 5 above the bottom of the inner area.
            compare(m.menu.dot.y + 2, m.menu.inner.height - 5)
            verify(Qt.colorEqual(iconColour(index === 0 ? m.library : m.wishlist), "white"))
            verify(Qt.colorEqual(iconColour(index === 0 ? m.wishlist : m.library), AppThemeLight.grey))
            const shown = findChild(home, index === 0 ? "homeMediasPage" : "homeWishlistPage")
            const hidden = findChild(home, index === 0 ? "homeWishlistPage" : "homeMediasPage")
            tryCompare(shown, "opacity", 1)
            tryCompare(hidden, "opacity", 0)
            verify(shown.enabled)
            verify(!hidden.enabled)
        }

        function test_menu_switches_pages() {
            AppThemeLight.instantAnimations = false
            const home = openHome()
            compare(stack.depth, 1, "a library with works opens nothing else")
            checkMenu(home, 0)
            const m = menuEntries(home)

            mouseClick(m.wishlist)
            compare(GlobalProvider.menuIndex, 1)
            compare(globalSpy.count, 1)
            // The dot slides rather than jumps.
            verify(m.menu.dot.x < 75)
            checkMenu(home, 1)

            // The entry already shown sets the same value and notifies again.
            mouseClick(m.wishlist)
            compare(GlobalProvider.menuIndex, 1)
            compare(globalSpy.count, 2)
            checkMenu(home, 1)

            mouseClick(m.library)
            compare(GlobalProvider.menuIndex, 0)
            checkMenu(home, 0)
        }

        function test_opens_on_the_page_of_the_menu_index() {
            GlobalProvider.setMenuIndex(1)
            const home = openHome()
            compare(menuEntries(home).menu.dot.x, 75)
            checkMenu(home, 1)
        }

        function test_layout() {
            const home = openHome()
            const bar = home.navigationBar
            const menu = bar.menu
            const area = home.pageArea
            // The page area keeps 27 free on both sides of the window; the
            // library grid needs the whole width for its columns.
            const areaPos = area.mapToItem(root, 0, 0)
            compare(areaPos.x, 27)
            compare(area.width, root.width - 54)
            // The bar lies over the bottom of the page area, its full width.
            const barPos = bar.mapToItem(root, 0, 0)
            compare(barPos.x, areaPos.x)
            compare(bar.width, area.width)
            compare(barPos.y + bar.height, root.height)
            compare(areaPos.y + area.height, root.height)
            compare(bar.radius, 10)
            // The menu: a 120 × 44 black pill, 21 from each edge of the bar.
            compare(menu.width, 120)
            compare(menu.height, 44)
            compare(menu.radius, 50)
            verify(Qt.colorEqual(menu.color, "black"))
            compare(menu.y, 21)
            compare(bar.height, 44 + 42)
            compare(menu.x, (bar.width - 120) / 2)
            compare(menu.inner.width, 120 - 16)
            compare(menu.inner.height, 44 - 4)
            const tint = findChild(bar, "navigationTint")
            compare(tint.gradient.stops.length, 2)
            fuzzyCompare(tint.gradient.stops[0].color.a, 0.01, 0.005)
            fuzzyCompare(tint.gradient.stops[1].color.a, 0.9, 0.005)
            // Title bar: the icon at 40 × 40, the name in semi-bold 16.
            const icon = findChild(home, "homeAppIcon")
            compare(icon.width, 40)
            compare(icon.height, 40)
            const title = findChild(home, "homeTitle")
            compare(title.text, "Talvo")
            compare(title.font.pixelSize, 16)
            compare(title.font.weight, 600)
        }

        // Long texts beyond a short confirmation: a failure in the bubble,
        // an import's outcome in the message bar. Each is read whole, inside
        // the window and above the menu pill, and the two do not overlap.
        function test_long_messages_are_read_whole_above_the_menu() {
            const home = openHome()
            const pillTop = home.navigationBar.menu.mapToItem(root, 0, 0).y
            const failure = "library.db est endommagé : des oeuvres s'affichent sans détails. Touchez « Talvo » "
                          + "pour exporter ce qui se lit, puis remettez une sauvegarde en place depuis « Sauvegardes »."
            const outcome = "Import terminé : 1 204 oeuvres ajoutées, 37 déjà présentes, 12 renommées, 5 fusionnées, "
                          + "3 titres raccourcis et 9 lignes refusées. Les genres « Polar », « Fantastique » et "
                          + "« Bande dessinée » ont été créés."
            function checkWhole(item, text, label) {
                compare(text.truncated, false, label)
                const top = item.mapToItem(root, 0, 0).y
                const bottom = item.mapToItem(root, 0, item.height).y
                verify(top >= 0, label + " starts at " + top)
                verify(bottom <= pillTop, label + " ends at " + bottom + ", the pill at " + pillTop)
                verify(text.contentHeight <= text.height, label + " holds its text")
                return { top: top, bottom: bottom }
            }
            Navigator.showSnackbar(failure)
            tryCompare(snackbar.bubble, "opacity", 1)
            tryCompare(snackbar.bubble, "y", snackbar.height - snackbar.effectiveBottomMargin - snackbar.bubble.height)
            verify(snackbar.bubble.messageLabel.lineCount > 3)
            checkWhole(snackbar.bubble, snackbar.bubble.messageLabel, "bubble")

            Navigator.showMessage(outcome)
            const barText = findChild(messages, "messageBarText")
            compare(barText.text, outcome)
            verify(barText.lineCount > 1)
            const bar = checkWhole(messages, barText, "bar")
            // The bubble moves up over the bar.
            tryCompare(snackbar.bubble, "y", snackbar.height - snackbar.effectiveBottomMargin - snackbar.bubble.height)
            const bubble = checkWhole(snackbar.bubble, snackbar.bubble.messageLabel, "bubble over the bar")
            verify(bubble.bottom <= bar.top, "bubble " + bubble.bottom + ", bar " + bar.top)
            snackbar.hide()
            messages.visible = false
        }

        function test_opens_the_wizard_on_an_empty_library() {
            Harness.clearWorks()
            verify(MediaProvider.refreshMediaCount())
            compare(MediaProvider.mediaCount, 0)
            const home = Navigator.pushNamed("/home")
            tryCompare(stack, "depth", 2)
            tryCompare(stack, "busy", false)
            compare(stack.currentItem.objectName, "AddMediaView")
            compare(stack.get(0), home)
            // Once only, even as more frames are drawn.
            compare(home._firstFrameDone, true)
            Navigator.pop()
            tryCompare(stack, "busy", false)
            compare(stack.depth, 1)
        }

        function test_search_action() {
            openHome()
            mouseClick(findChild(stack.currentItem, "homeSearchButton"))
            tryCompare(stack, "depth", 2)
            tryCompare(stack, "busy", false)
            compare(stack.currentItem.objectName, "SearchView")
        }

        function test_add_sheet_lists_types_and_starts_the_wizard() {
            const home = openHome()
            mouseClick(findChild(home, "homeAddButton"))
            tryCompare(addMediaSheet, "opened", true)

            const heading = findChild(addMediaSheet.contentItem, "addMediaSheetHeading")
            compare(heading.text, "Ajouter une oeuvre")
            compare(heading.font.pixelSize, 14)
            compare(heading.font.weight, 300)
            verify(Qt.colorEqual(heading.color, AppThemeLight.grey))

            const entries = []
            const collect = item => {
                for (let i = 0; i < item.children.length; ++i) {
                    if (item.children[i].objectName === "addMediaSheetEntry")
                        entries.push(item.children[i])
                    collect(item.children[i])
                }
            }
            collect(addMediaSheet.contentItem)
            compare(entries.map(e => e.text), ["Livres", "Films", "Séries", "Mangas", "Jeux", "Animes", "Albums"])
            // Every entry fits in the window.
            const last = entries[entries.length - 1]
            verify(last.mapToItem(root, 0, 0).y + last.height <= root.height)

            mouseClick(entries[1])
            tryCompare(addMediaSheet, "visible", false)
            compare(MediaFormProvider.mediaType, 2)
            tryCompare(stack, "depth", 2)
            tryCompare(stack, "busy", false)
            compare(stack.currentItem.objectName, "AddMediaView")
        }

        function test_add_sheet_closes_on_outside_tap() {
            const home = openHome()
            MediaFormProvider.setMediaType(5)
            mouseClick(findChild(home, "homeAddButton"))
            tryCompare(addMediaSheet, "opened", true)
            mouseClick(root, 10, 10)
            tryCompare(addMediaSheet, "visible", false)
            compare(stack.depth, 1)
            compare(MediaFormProvider.mediaType, 5)
        }

        function test_name_exports_and_icon_does_not() {
            const home = openHome()
            mouseClick(findChild(home, "homeAppIcon"))
            compare(messages.visible, false)

            mouseClick(findChild(home, "homeTitle"))
            tryCompare(messages, "visible", true)
            // The export runs on a worker: its progress shows first.
            const prefix = "Export réussi : "
            tryVerify(() => messages.text.startsWith(prefix), 10000, messages.text)
            const path = messages.text.substring(prefix.length)
            verify(path.startsWith(Harness.downloadsDir), path)
            verify(/library_export_\d+_\d+\.db$/.test(path), path)
            compare(stack.depth, 1)
        }
    }
}
