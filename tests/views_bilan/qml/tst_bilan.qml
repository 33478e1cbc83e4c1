import QtQuick
import QtQuick.Controls
import QtTest
import Talvo
import TalvoTest

// The Bilan screen pushed by its route over a first page, as from the home
// screen, on a small library: works of 2024 (books and films, one wished
// for, one without rating) and one of 2023.
Item {
    id: root
    width: 1000
    height: 800

    StackView {
        id: stack
        anchors.fill: parent
        initialItem: Item { objectName: "basePage" }
        onBusyChanged: if (!busy) Navigator.settled()
    }

    SnackbarHost { id: snackbar }
    MessageBar { id: messages }

    Component.onCompleted: Navigator.attach(stack, snackbar, messages)

    TestCase {
        id: test
        name: "Bilan"
        when: windowShown

        function at(y, m, d) {
            return Math.round(new Date(y, m - 1, d, 12).getTime() / 1000)
        }

        function seed() {
            Harness.clearWorks()
            const cover = Harness.writePng("bilan-cover.png", 60, 90, "#aa3366")
            // name, status, rating, genres, type (1 books, 2 films), date, cover
            Harness.addWork("Alpha", 0, 5, [1, 2], 1, at(2024, 3, 5), cover)
            Harness.addWork("Beta", 1, 4, [1], 2, at(2024, 3, 5))
            Harness.addWork("Gamma", 2, 0, [2], 2, at(2024, 3, 6))
            Harness.addWork("Delta", 3, 0, [1], 2, at(2024, 6, 10))
            Harness.addWork("Epsilon", 0, 2, [1], 2, at(2023, 1, 15))
        }

        function findAll(item, name) {
            const out = []
            const walk = it => {
                if (!it)
                    return
                if (it.objectName === name)
                    out.push(it)
                for (let i = 0; i < it.children.length; ++i)
                    walk(it.children[i])
            }
            walk(item)
            return out
        }

        function find(item, name) {
            const all = findAll(item, name)
            verify(all.length > 0, "an item " + name)
            return all[0]
        }

        function openBilan() {
            stack.pop(null, StackView.Immediate)
            Navigator.pushNamed("/bilan")
            tryVerify(() => stack.currentItem && stack.currentItem.objectName === "BilanView")
            tryVerify(() => BilanProvider.loaded && !BilanProvider.loading)
            tryCompare(stack, "busy", false)
            const view = stack.currentItem
            tryVerify(() => view.complete)
            waitForItemPolished(view)
            return view
        }

        function init() {
            seed()
            MediaProvider.clearMediaFilters()
            MediaProvider.clearWishlistFilters()
            GlobalProvider.setMenuIndex(0)
        }

        function cleanup() {
            stack.pop(null, StackView.Immediate)
        }

        function test_thePartsOfTheLatestYear() {
            const view = openBilan()
            compare(findAll(view, "bilanPeriod").map(c => c.text), ["Tout", "2024", "2023"])
            compare(findAll(view, "bilanPeriod").filter(c => c.selected).map(c => c.text), ["2024"])
            compare(find(view, "bilanTitle").text, "Bilan 2024")
            for (const part of ["bilanCounts", "bilanOverTime", "bilanCalendarPart", "bilanRatings", "bilanGenres",
                                "bilanFavourites", "bilanStatuses"])
                verify(find(view, part).visible, part)
            verify(!find(view, "bilanEmpty").visible)
            compare(find(view, "bilanLibraryCount").text, "3 oeuvres dans la bibliothèque")
            compare(findAll(view, "bilanColumn").length, 12)
            compare(findAll(view, "bilanDay").length, 366)
            compare(findAll(view, "bilanRating").length, 6)
            compare(findAll(view, "bilanGenre").map(g => g.text),
                    ["Action : 2 oeuvres, note moyenne 4,5 étoiles", "Drame : 2 oeuvres, note moyenne 5,0 étoiles"])
            // The best rated, newest first, the covered one drawn.
            const favourites = findAll(view, "bilanFavourite")
            compare(favourites.map(f => f.modelData.name), ["Beta", "Alpha"])
            compare(findAll(view, "bilanStatusRow").length, 2)
            // March holds three works: its column is the tallest, the films
            // stacked over the book.
            const march = findAll(view, "bilanColumn")[2]
            const segments = findAll(march, "bilanSegment")
            compare(segments.length, 2)
            compare(segments.reduce((h, s) => h + s.height, 0), 160)
            verify(find(view, "bilanBusiestDay").text.startsWith("Jour le plus rempli : mardi 5 mars"))

            // Another year, then every year: months give way to years and
            // the calendar goes.
            mouseClick(findAll(view, "bilanPeriod")[2])
            compare(BilanProvider.year, 2023)
            compare(find(view, "bilanLibraryCount").text, "1 oeuvre dans la bibliothèque")
            mouseClick(findAll(view, "bilanPeriod")[0])
            compare(BilanProvider.year, 0)
            compare(findAll(view, "bilanColumn").map(c => c.Accessible.name),
                    ["2023 : 1 oeuvre", "2024 : 3 oeuvres"])
            verify(!find(view, "bilanCalendarPart").visible)
        }

        function test_aTapOpensTheListWithThatCriterion_data() {
            return [
                { tag: "genre", name: "bilanGenre", label: "Action : 2 oeuvres, note moyenne 4,5 étoiles",
                  menu: 0, type: 0, genres: [1], status: -1 },
                { tag: "media type", name: "bilanType", label: "Films : 2 oeuvres · 1 envie",
                  menu: 0, type: 2, genres: [], status: -1 },
                { tag: "status", name: "bilanStatusCount", label: "En cours : 1 oeuvre",
                  menu: 0, type: 0, genres: [], status: 1 },
                { tag: "type and status", name: "bilanStatusCell", label: "Films, Abandonnee : 1 oeuvre",
                  menu: 0, type: 2, genres: [], status: 2 },
                { tag: "wished for", name: "bilanStatusCell", label: "Films, Envie : 1 oeuvre",
                  menu: 1, type: 2, genres: [], status: 3 },
            ]
        }

        function test_aTapOpensTheListWithThatCriterion(data) {
            // Criteria set before are not kept.
            MediaProvider.filterMediaByGenres([2])
            const view = openBilan()
            const target = findAll(view, data.name).find(b => b.text === data.label)
            verify(target, data.label)
            view.reveal(target)
            mouseClick(target)
            tryCompare(stack, "depth", 1)
            compare(GlobalProvider.menuIndex, data.menu)
            const filter = data.menu === 0 ? MediaProvider.mediaFilter : MediaProvider.wishlistFilter
            compare(filter.mediaTypeId, data.type)
            compare(filter.categoryIds, data.genres)
            if (data.menu === 0) {
                compare(filter.hasStatus, data.status >= 0)
                if (data.status >= 0)
                    compare(filter.status, data.status)
                verify(MediaProvider.medias.count > 0, "the filtered library shows works")
            }
        }

        function test_aBestRatedWorkOpensItsScreen() {
            const view = openBilan()
            const alpha = findAll(view, "bilanFavourite").find(f => f.modelData.name === "Alpha")
            compare(alpha.text, "Alpha, 5 étoiles")
            view.reveal(alpha)
            mouseClick(alpha)
            tryVerify(() => stack.currentItem.objectName === "MediaView")
            compare(MediaProvider.mediaSelected.name, "Alpha")
            // Escape goes back to the Bilan, which keeps its year.
            tryCompare(stack, "busy", false)
            Navigator.keyBack()
            tryVerify(() => stack.currentItem.objectName === "BilanView")
            tryVerify(() => !BilanProvider.loading)
            compare(BilanProvider.year, 2024)
            Navigator.keyBack()
            tryCompare(stack, "depth", 1)
        }

        // Every bar, cell and figure has its French name.
        function test_accessibleNames() {
            const view = openBilan()
            const columns = findAll(view, "bilanColumn")
            compare(columns[2].Accessible.name, "2024, mars : 3 oeuvres")
            compare(columns[2].Accessible.description, "1 Livres, 2 Films")
            compare(columns[5].Accessible.name, "2024, juin : 0 oeuvre")
            const days = findAll(view, "bilanDay")
            compare(days[64].Accessible.name, "5 mars 2024 : 2 oeuvres")
            compare(days[65].Accessible.name, "6 mars 2024 : 1 oeuvre")
            compare(days[0].Accessible.name, "1 janvier 2024 : 0 oeuvre")
            compare(findAll(view, "bilanRating").map(r => r.Accessible.name),
                    ["5 étoiles : 1 oeuvre", "4 étoiles : 1 oeuvre", "3 étoiles : 0 oeuvre", "2 étoiles : 0 oeuvre",
                     "1 étoile : 0 oeuvre", "Sans note : 1 oeuvre"])
            compare(find(view, "bilanLibraryCount").Accessible.name, "3 oeuvres dans la bibliothèque")
            compare(find(view, "bilanAverage").Accessible.name, "Note moyenne : 4,5 étoiles (2 oeuvres notées)")
            compare(findAll(view, "bilanStatusCell")[0].Accessible.name, "Livres, Terminée : 1 oeuvre")
            for (const name of ["bilanCounts", "bilanRatings", "bilanGenres"])
                verify(find(view, name).Accessible.name.length > 0, name)
        }

        function test_theKeyboardAlone() {
            const view = openBilan()
            const chips = findAll(view, "bilanPeriod")
            chips[1].forceActiveFocus(Qt.TabFocusReason)
            verify(chips[1].visualFocus)
            keyClick(Qt.Key_Right)
            compare(BilanProvider.year, 2023)
            verify(chips[2].activeFocus, "the focus follows the chosen period")
            keyClick(Qt.Key_Left)
            compare(BilanProvider.year, 2024)

            // Tab reaches the chart, whose arrows walk the months.
            const chart = find(view, "bilanTimeChart")
            let guard = 0
            while (!chart.activeFocus && guard++ < 30)
                keyClick(Qt.Key_Tab)
            verify(chart.activeFocus, "Tab reaches the chart")
            // Read as a whole, then each month as the focus reaches it.
            compare(chart.Accessible.name, "Graphique : 3 oeuvres en tout, le plus en mars (3 oeuvres)")
            const columns = findAll(view, "bilanColumn")
            verify(columns[0].activeFocus, "the first month holds the focus")
            keyClick(Qt.Key_Right)
            keyClick(Qt.Key_Right)
            verify(columns[2].activeFocus && chart.activeFocus, "the focus follows the arrows inside the chart")
            compare(columns[2].Accessible.name, "2024, mars : 3 oeuvres")
            compare(chart.Accessible.name, "Graphique : 3 oeuvres en tout, le plus en mars (3 oeuvres)")
            verify(findAll(view, "bilanColumnFocus")[2].visible, "the month is marked")

            keyClick(Qt.Key_Tab)
            const calendar = find(view, "bilanCalendar")
            verify(calendar.activeFocus, "then the calendar")
            compare(calendar.Accessible.name, "Calendrier : 3 oeuvres sur 2 jours")
            for (let i = 0; i < 9; ++i)
                keyClick(Qt.Key_Right)
            const days = findAll(view, "bilanDay")
            verify(days[63].activeFocus, "the day reached holds the focus")
            compare(days[63].Accessible.name, "4 mars 2024 : 0 oeuvre")
            keyClick(Qt.Key_Down)
            verify(days[64].activeFocus && calendar.activeFocus)
            compare(days[64].Accessible.name, "5 mars 2024 : 2 oeuvres")
            verify(days[64].border.width > 0, "the day is marked")
            // The page scrolled to keep it in view.
            const top = calendar.mapToItem(view.scroller, 0, 0).y
            verify(top >= 0 && top + calendar.height <= view.scroller.height, "the calendar is in view")

            Navigator.keyBack()
            tryCompare(stack, "depth", 1)
        }

        function test_aPeriodWithoutWorksSaysSo() {
            Harness.clearWorks()
            const view = openBilan()
            compare(findAll(view, "bilanPeriod").map(c => c.text), ["Tout"])
            const empty = find(view, "bilanEmpty")
            verify(empty.visible)
            compare(empty.text, "Aucune oeuvre pour l'instant : le bilan se remplira avec les oeuvres ajoutées.")
            for (const part of ["bilanCounts", "bilanOverTime", "bilanCalendarPart", "bilanRatings", "bilanGenres",
                                "bilanFavourites", "bilanStatuses", "bilanSaveImage"])
                verify(findAll(view, part).every(item => !item.visible), part)
        }

        function test_saveTheImage() {
            const view = openBilan()
            mouseClick(view.saveButton)
            const path = Harness.downloadsDir + "/bilan_2024.png"
            tryVerify(() => !BilanProvider.savingImage && messages.text !== "", 10000)
            compare(messages.text, "Export réussi : " + path)
            verify(Harness.removeFile(path), "the picture is in Downloads")
        }
    }
}
