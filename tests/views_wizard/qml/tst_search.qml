import QtQuick
import QtQuick.Controls
import QtTest
import Talvo
import TalvoTest

Item {
    id: root
    width: 1000
    height: 800

    StackView {
        id: stack
        anchors.fill: parent
        initialItem: Item { objectName: "homeStub" }
    }
    SnackbarHost { id: snackbar }
    MessageBar { id: messages }
    AddMediaSheet { id: addMediaSheet }
    MediaActionSheet { id: mediaSheet }
    AddCategorySheet { id: addCategorySheet }

    TestCase {
        id: tc
        name: "Search"
        when: windowShown

        property var view: null

        function initTestCase() {
            Navigator.attach(stack, snackbar, messages)
            Navigator.attachSheets(addMediaSheet, mediaSheet, addCategorySheet)
            tryVerify(() => MediaProvider.mediaTypes.length === 7)
        }

        function init() {
            stack.pop(null, StackView.Immediate)
            Harness.clearWorks()
            Harness.addWork("Dune", 0, 3, [1], 1)
            Harness.addWork("Dune Messiah", 3, 0, [], 1)
            Harness.addWork("Fondation", 0, 5, [], 1, 0, Harness.writePng("fondation.png"))
            Harness.addWork("Hyperion", 1, 0, [], 1)
            MediaProvider.refreshMediaCount()
            MediaProvider.loadMedia()
            view = null
        }

        function cleanup() {
            stack.pop(null, StackView.Immediate)
        }

        function findChild(item, name) {
            if (!item)
                return null
            if (item.objectName === name)
                return item
            const kids = item.children
            for (let i = 0; i < kids.length; ++i) {
                const found = findChild(kids[i], name)
                if (found)
                    return found
            }
            return null
        }

        function openSearch() {
            view = Navigator.pushNamed("/search")
            verify(view)
            tryCompare(stack, "busy", false)
            tryVerify(() => view.searchField.activeFocus, 2000, "the field takes the focus")
            return view
        }

        function type(text) {
            for (const c of text)
                keyClick(c)
        }

        // The row of a list that shows the work with that title.
        function rowFor(list, title) {
            for (let i = 0; i < list.count; ++i) {
                const item = list.itemAtIndex(i)
                if (item && item.media.name === title)
                    return item
            }
            return null
        }

        function test_opens_empty_on_recent_works() {
            openSearch()
            compare(view.searchField.text, "")
            compare(view.searchField.placeholderText, "Rechercher...")
            verify(!view.clearButton.visible)
            verify(view.recentLabel.visible)
            compare(view.recentLabel.text, "Recherche récente")
            verify(!view.resultList.visible)
            compare(view.recentList.height, 200)
            tryVerify(() => MediaProvider.mediasSearch.count > 0)
            tryCompare(view.recentList, "count", MediaProvider.mediasSearch.count)
        }

        function test_typing_lists_matching_works() {
            openSearch()
            type("dune")
            compare(view.searchField.text, "dune")
            verify(view.clearButton.visible)
            verify(view.resultList.visible)
            verify(!view.recentLabel.visible)
            tryCompare(view.resultList, "count", 2)
            compare(MediaSearchProvider.results.count, 2)
            verify(rowFor(view.resultList, "Dune"))
            verify(rowFor(view.resultList, "Dune Messiah"))

            type("x")
            tryCompare(view.resultList, "count", 0)
            verify(view.resultList.visible, "no match: an empty area, not the recent works")
        }

        function test_rows_show_rating_or_wish_data() {
            return [
                { tag: "rating 3", title: "Dune", wished: false, full: 3, outline: 2 },
                { tag: "rating 5", title: "Fondation", wished: false, full: 5, outline: 0 },
                { tag: "rating 0", title: "Hyperion", wished: false, full: 0, outline: 5 },
                { tag: "wished", title: "Dune Messiah", wished: true, full: 0, outline: 0 },
            ]
        }

        function test_rows_show_rating_or_wish(data) {
            openSearch()
            type(data.title.toLowerCase())
            tryVerify(() => rowFor(view.resultList, data.title) !== null)
            const row = rowFor(view.resultList, data.title)
            compare(row.height, 48)
            compare(findChild(row, "searchTitle").text, data.title)
            const note = findChild(row, "searchWishNote")
            compare(note.visible, data.wished)
            compare(note.text, "Dans la liste d'envie")
            compare(findChild(row, "searchStars").visible, !data.wished)
            compare(findChild(row, "searchFullStars").count, data.full)
            compare(findChild(row, "searchOutlineStars").count, data.outline)
        }

        function test_thumbnail_shows_cover_or_grey_square() {
            openSearch()
            type("o")
            tryVerify(() => rowFor(view.resultList, "Fondation") !== null && rowFor(view.resultList, "Hyperion") !== null)
            const withCover = rowFor(view.resultList, "Fondation")
            const image = findChild(withCover, "searchThumbnailImage")
            tryCompare(image.image, "status", Image.Ready)
            verify(image.visible)
            compare(image.width, 48)
            verify(!findChild(withCover, "searchThumbnailPlaceholder").visible)

            const plain = findChild(rowFor(view.resultList, "Hyperion"), "searchThumbnailPlaceholder")
            verify(plain.visible)
            compare(String(plain.color), "#9e9e9e")
            compare(plain.radius, 8)
        }

        function test_a_cover_that_cannot_be_drawn_shows_the_grey_square() {
            Harness.addWork("Ubik", 0, 4, [], 1, 0, Harness.writeBytes("ubik.png", "pas une image"))
            openSearch()
            type("ubik")
            tryVerify(() => rowFor(view.resultList, "Ubik") !== null)
            const row = rowFor(view.resultList, "Ubik")
            const image = findChild(row, "searchThumbnailImage")
            tryCompare(image.image, "status", Image.Error)
            verify(!image.visible)
            verify(findChild(row, "searchThumbnailPlaceholder").visible)
        }

        function test_tap_on_a_wished_work_stays() {
            openSearch()
            type("messiah")
            tryVerify(() => rowFor(view.resultList, "Dune Messiah") !== null)
            const selectedBefore = MediaProvider.mediaSelected
            mouseClick(rowFor(view.resultList, "Dune Messiah"))
            compare(stack.depth, 2)
            compare(stack.currentItem, view)
            compare(MediaProvider.mediaSelected, selectedBefore)
        }

        function test_tap_on_a_library_work_opens_it() {
            openSearch()
            type("fond")
            tryVerify(() => rowFor(view.resultList, "Fondation") !== null)
            mouseClick(rowFor(view.resultList, "Fondation"))
            tryCompare(stack, "depth", 3)
            tryCompare(stack, "busy", false)
            compare(MediaProvider.mediaSelected.name, "Fondation")

            // Back from the detail screen, the search is as it was.
            stack.pop(StackView.Immediate)
            compare(stack.currentItem, view)
            compare(view.searchField.text, "fond")
            compare(view.resultList.count, 1)
        }

        function test_clear_button_brings_back_recent_works() {
            openSearch()
            type("du")
            tryCompare(view.resultList, "count", 2)
            mouseClick(view.clearButton)
            compare(view.searchField.text, "")
            compare(MediaSearchProvider.results.count, 0)
            verify(!view.clearButton.visible)
            verify(view.recentLabel.visible)
            verify(!view.resultList.visible)
        }

        function test_deleting_the_last_character_shows_recent_works() {
            openSearch()
            type("d")
            tryVerify(() => view.resultList.count > 0)
            keyClick(Qt.Key_Backspace)
            compare(view.searchField.text, "")
            verify(view.recentLabel.visible)
            verify(!view.resultList.visible)
        }

        function test_enter_records_history_data() {
            return [
                { tag: "empty field", text: "", entries: 0 },
                { tag: "typed text", text: "dune", entries: 1 },
            ]
        }

        function test_enter_records_history(data) {
            openSearch()
            compare(Harness.scalar("SELECT COUNT(*) FROM history"), 0)
            type(data.text)
            keyClick(Qt.Key_Return)
            compare(Harness.scalar("SELECT COUNT(*) FROM history"), data.entries)
            if (data.entries > 0)
                compare(Harness.scalar("SELECT name FROM history"), data.text)
            compare(view.searchField.text, data.text, "submitting leaves the field")
        }

        function test_reopening_starts_empty() {
            openSearch()
            type("dune")
            tryCompare(view.resultList, "count", 2)
            stack.pop(StackView.Immediate)
            openSearch()
            compare(view.searchField.text, "")
            verify(view.recentLabel.visible)
            tryCompare(MediaSearchProvider.results, "count", 0)
        }

        function test_back_button_closes_the_screen() {
            openSearch()
            mouseClick(view.backButton)
            tryCompare(stack, "depth", 1)
        }
    }
}
