import QtQuick
import QtQuick.Controls
import QtTest
import Talvo
import TalvoTest

BrowseTestRoot {
    id: root
    filters: view.filters
    testCase: test

    MediasView {
        id: view
        width: 1000
        height: 700
    }

    TestCase {
        id: test
        name: "Library"
        when: windowShown

        readonly property int baseTime: 1700000000
        property string coverPath: ""

        function pad(i) {
            return ("00" + i).slice(-3)
        }

        // n works "Oeuvre 000" … created one second apart (the last one is
        // the newest); even ones have Action, every third Drame; odd ones
        // are series, even ones films; every fourth has a cover.
        function seed(n) {
            Harness.clearWorks()
            Harness.exec("BEGIN")
            for (let i = 0; i < n; ++i) {
                const genres = []
                if (i % 2 === 0)
                    genres.push(1)
                if (i % 3 === 0)
                    genres.push(2)
                Harness.addWork("Oeuvre " + pad(i), i % 3, (i % 5) + 1, genres, i % 2 === 0 ? 2 : 3,
                                baseTime + i, i % 4 === 0 ? coverPath : "")
            }
            Harness.exec("COMMIT")
            MediaProvider.setMediaOrder(OrderEnum.Recent, false)
            MediaProvider.clearMediaFilters()
        }

        function tiles() {
            return root.findAll(view.grid, "mediaTile")
        }

        function tileAt(cell) {
            return tiles().find(t => t.cellIndex === cell) || null
        }

        function choice(page, label) {
            const c = root.findText(page, "filterChoice", label)
            verify(c, "a choice labelled " + label)
            return c
        }

        function initTestCase() {
            coverPath = Harness.writePng("library-cover.png", 300, 450, "#aa3366")
            root.waitForChoices()
        }

        function init() {
            root.closeAll(view.orderBySheet)
            view.width = 1000
            view.grid.contentY = 0
            seed(12)
            MediaProvider.clearWishlistFilters()
            root.providerSpy.clear()
        }

        function test_columnsFollowTheListWidth_data() {
            return [
                { tag: "1000", width: 1000, columns: 5 },
                { tag: "991", width: 991, columns: 4 },
                { tag: "575", width: 575, columns: 2 },
                { tag: "1200", width: 1200, columns: 6 },
                { tag: "768", width: 768, columns: 4 },
                { tag: "576", width: 576, columns: 3 },
            ]
        }

        function test_columnsFollowTheListWidth(data) {
            view.width = data.width
            compare(view.listArea.width, data.width)
            compare(view.cells.columns, data.columns)
            // The tiles on screen stand in exactly that many columns, 160
            // wide and 16 apart, the block centred in the list area.
            const xs = [...new Set(tiles().map(t => t.x))].sort((a, b) => a - b)
            compare(xs.length, data.columns)
            for (let c = 0; c < xs.length; ++c)
                compare(xs[c], c * 176)
            const blockWidth = data.columns * 160 + (data.columns - 1) * 16
            const first = tileAt(0)
            compare(first.mapToItem(view.listArea, 0, 0).x, (data.width - blockWidth) / 2)
            compare(first.width, 160)
        }

        function test_masonryPlacesEachTileInTheShortestColumn() {
            view.width = 575
            // 160, 240, 240, 160, 160, 240 in two columns; a tie goes left.
            const expected = [[0, 0, 160], [176, 0, 240], [0, 176, 240], [176, 256, 160], [0, 432, 160],
                              [176, 432, 240]]
            for (let i = 0; i < expected.length; ++i) {
                const t = tileAt(i)
                verify(t, "tile " + i)
                compare([t.x, t.y, t.height], expected[i], "tile " + i)
                compare(t.media, MediaProvider.medias.get(i))
                compare(root.findAll(t, "mediaTileTitle")[0].text, MediaProvider.medias.get(i).name)
            }
            compare(MediaProvider.medias.get(0).name, "Oeuvre 011", "newest first")
            // Twelve tiles and the six 60-high trailing blocks.
            const heights = []
            for (let i = 0; i < 12; ++i)
                heights.push(ViewMath.tileHeight(i))
            for (let k = 0; k < 6; ++k)
                heights.push(60)
            compare(view.grid.contentHeight, ViewMath.masonryHeight(heights, 2, 160, 16))
            const places = ViewMath.masonry(heights, 2, 160, 16)
            for (let k = 0; k < 6; ++k) {
                const r = view.cells.cellRect(12 + k)
                compare([r.x, r.y, r.width, r.height], [places[12 + k].x, places[12 + k].y, 160, 60])
            }
        }

        function test_tileShowsTheWork() {
            // "Oeuvre 008" has a cover, "Oeuvre 011" has none.
            const withCover = tiles().find(t => t.media.name === "Oeuvre 008")
            const without = tiles().find(t => t.media.name === "Oeuvre 011")
            verify(withCover && without)

            const cover = withCover.cover
            verify(cover.visible)
            compare(cover.source.toString(), withCover.media.coverSource)
            verify(cover.asynchronous)
            compare(cover.image.sourceSize.width, 160)
            compare(cover.image.sourceSize.height, withCover.height)
            tryCompare(cover, "status", Image.Ready)
            compare(root.findAll(withCover, "mediaTileTitle")[0].text, "Oeuvre 008")
            compare(root.findAll(withCover, "mediaTileSubtitle")[0].text, withCover.media.createdAtText)
            verify(withCover.media.createdAtText.startsWith("Le "))
            compare(root.findAll(withCover, "mediaTileRating")[0].rating, withCover.media.rating)

            verify(!without.cover.visible)
            compare(root.findAll(without, "mediaTileBackground")[0].radius, 8)
        }

        // A work without a rating (as an import may bring) shows no badge;
        // a rated one shows its whole stars.
        function test_ratingBadgeOnlyForARatedWork() {
            Harness.addWork("Sans note", 0, 0, [], 2, baseTime + 100, "")
            Harness.addWork("Quatre étoiles", 0, 4, [], 2, baseTime + 101, "")
            verify(MediaProvider.loadMedia())
            const unrated = tiles().find(t => t.media.name === "Sans note")
            const rated = tiles().find(t => t.media.name === "Quatre étoiles")
            verify(unrated && rated)
            compare(root.findAll(unrated, "mediaTileRating").filter(b => b.visible).length, 0, "no \u2605 0 badge")
            const badge = root.findAll(rated, "mediaTileRating").filter(b => b.visible)
            compare(badge.length, 1)
            compare(root.findAll(badge[0], "rateWidgetText")[0].text, "4")
        }

        function test_tapOnATileOpensTheWork() {
            const t = tileAt(3)
            const media = t.media
            mouseClick(t)
            compare(MediaProvider.mediaSelected, media)
            tryCompare(root.stack, "depth", 2)
            tryCompare(root.stack, "busy", false)
            compare(root.stack.currentItem.objectName, "MediaView", "the detail screen opened")
            // The item is declared as Item; which page it is shows only at run time.
            compare(root.stack.currentItem.media, media) // qmllint disable type
        }

        function test_statusChip_data() {
            return [
                { tag: "finished", status: StatusEnum.Finished, label: "Terminée" },
                { tag: "inProgress", status: StatusEnum.InProgress, label: "En cours" },
                { tag: "abandoned", status: StatusEnum.Abandoned, label: "Abandonnee" },
            ]
        }

        function test_statusChip(data) {
            const chip = view.filters.statusChip
            compare(chip.text, "Status")
            verify(!chip.isSet)
            verify(!chip.deleteMark.visible)
            compare(root.findAll(chip, "criterionChipBackground")[0].color, Qt.color("#EEEEEE"))
            compare(root.findAll(chip, "criterionChipLabel")[0].color, Qt.color("black"))

            MediaProvider.filterMediaByStatus(data.status)
            compare(chip.text, data.label)
            verify(chip.deleteMark.visible)
            compare(root.findAll(chip, "criterionChipBackground")[0].color, Qt.color("black"))
            compare(root.findAll(chip, "criterionChipLabel")[0].color, Qt.color("white"))
            for (let i = 0; i < MediaProvider.medias.count; ++i)
                compare(MediaProvider.medias.get(i).status, data.status)

            // The delete mark clears and reloads without opening the page.
            root.clickChip(chip.deleteMark)
            verify(!MediaProvider.mediaFilter.hasStatus)
            compare(MediaProvider.medias.count, 12)
            compare(root.stack.depth, 1)
            compare(chip.text, "Status")
        }

        function test_mediaTypeChoicePage() {
            const chip = view.filters.mediaTypeChip
            compare(chip.text, "Tout")
            const page = root.openFilter(chip)
            compare(root.findAll(page, "filterChoice").map(c => c.text),
                    ["Livres", "Films", "Séries", "Mangas", "Jeux", "Animes", "Albums"])
            compare(root.findAll(page, "filterEdit")[0].visible, false, "no pencil")
            const save = root.findAll(page, "filterSave")[0]
            compare(save.text, "Enregistrer")

            mouseClick(choice(page, "Séries"))
            mouseClick(choice(page, "Films"))
            compare(page.itemsSelected.length, 1, "a single choice")
            verify(choice(page, "Films").selected)
            verify(!choice(page, "Séries").selected)
            compare(save.text, "Enregistrer")
            mouseClick(save)

            tryCompare(root.stack, "depth", 1)
            // The linter does not know qlonglong, the type this id reaches QML as.
            compare(MediaProvider.mediaFilter.mediaTypeId, MediaProvider.mediaTypes[1].id) // qmllint disable type
            compare(chip.text, "Films")
            verify(chip.isSet)
            compare(MediaProvider.medias.count, 6)
            for (let i = 0; i < MediaProvider.medias.count; ++i)
                compare(MediaProvider.medias.get(i).mediaTypeName, "Films")

            // The page opens on the current choice, the same record.
            const again = root.openFilter(chip)
            compare(again.itemsSelected, [MediaProvider.mediaTypes[1]])
            verify(choice(again, "Films").selected)
        }

        function test_genreChipLabels() {
            const chip = view.filters.genreChip
            compare(chip.text, "Genres")
            let page = root.openFilter(chip)
            const save = root.findAll(page, "filterSave")[0]
            compare(save.text, "Enregistrer (0)")
            verify(root.findAll(page, "filterEdit")[0].visible, "the pencil")
            mouseClick(choice(page, "Action"))
            compare(save.text, "Enregistrer (1)")
            mouseClick(save)
            tryCompare(root.stack, "depth", 1)
            compare(chip.text, "Action")
            compare(MediaProvider.mediaFilter.categoryIds, [root.genre("Action").id])
            compare(MediaProvider.medias.count, 6)

            page = root.openFilter(chip)
            verify(choice(page, "Action").selected, "the current genres, by record")
            mouseClick(choice(page, "Drame"))
            compare(root.findAll(page, "filterSave")[0].text, "Enregistrer (2)")
            mouseClick(root.findAll(page, "filterSave")[0])
            tryCompare(root.stack, "depth", 1)
            compare(chip.text, "Action, Dr...")
            compare(MediaProvider.mediaFilter.categoryIds, [root.genre("Action").id, root.genre("Drame").id])
        }

        // The genre chip names its genres from their ids: deleting one of
        // them shortens the label, and the list still loads.
        function test_genreChipAfterAGenreIsDeleted() {
            verify(MediaProvider.createCategory("Polar"))
            // Genres are written away from the window.
            tryVerify(() => root.genre("Polar") !== undefined)
            const polarId = root.genre("Polar").id
            MediaProvider.filterMediaByGenres([root.genre("Action").id, polarId])
            const chip = view.filters.genreChip
            compare(chip.text, "Action, Po...")
            verify(MediaProvider.removeCategory(polarId))
            tryCompare(chip, "text", "Action")
            verify(chip.isSet)
            verify(MediaProvider.loadMedia())
            compare(MediaProvider.medias.count, 6)
            const page = root.openFilter(chip)
            compare(page.itemsSelected, [root.genre("Action")])
            mouseClick(root.findAll(page, "filterClose")[0])
            tryCompare(root.stack, "depth", 1)
        }

        function test_genreSaveWithNothingSelectedClearsAndReloads() {
            MediaProvider.filterMediaByGenres([root.genre("Action").id])
            compare(MediaProvider.medias.count, 6)
            const page = root.openFilter(view.filters.genreChip)
            mouseClick(choice(page, "Action"))
            compare(page.itemsSelected.length, 0)
            root.providerSpy.clear()
            mouseClick(root.findAll(page, "filterSave")[0])
            tryCompare(root.stack, "depth", 1)
            compare(MediaProvider.mediaFilter.categoryIds.length, 0)
            compare(MediaProvider.medias.count, 12)
            verify(root.providerSpy.count > 0)
            compare(view.filters.genreChip.text, "Genres")
        }

        function test_singleChoiceSaveWithNothingChangesNothing_data() {
            return [
                { tag: "status", chip: "statusChip", set: () => MediaProvider.filterMediaByStatus(StatusEnum.InProgress),
                  label: "En cours", read: () => MediaProvider.mediaFilter.status, value: StatusEnum.InProgress },
                { tag: "mediaType", chip: "mediaTypeChip",
                  set: () => MediaProvider.filterMediaByType(MediaProvider.mediaTypes[2].id),
                  label: "Séries", read: () => MediaProvider.mediaFilter.mediaTypeId,
                  value: () => MediaProvider.mediaTypes[2].id },
            ]
        }

        function test_singleChoiceSaveWithNothingChangesNothing(data) {
            data.set()
            const before = MediaProvider.medias.count
            const page = root.openFilter(view.filters[data.chip])
            mouseClick(choice(page, data.label))
            compare(page.itemsSelected.length, 0)
            root.providerSpy.clear()
            mouseClick(root.findAll(page, "filterSave")[0])
            tryCompare(root.stack, "depth", 1)
            compare(root.providerSpy.count, 0, "no reload")
            compare(data.read(), typeof data.value === "function" ? data.value() : data.value)
            compare(MediaProvider.medias.count, before)
        }

        function test_closeButtonChangesNothing() {
            const page = root.openFilter(view.filters.statusChip)
            mouseClick(choice(page, "En cours"))
            root.providerSpy.clear()
            mouseClick(root.findAll(page, "filterClose")[0])
            tryCompare(root.stack, "depth", 1)
            compare(root.providerSpy.count, 0)
            verify(!MediaProvider.mediaFilter.hasStatus)
        }

        function test_resetOnTheStatusPageAlsoClearsTheWishlistGenres() {
            MediaProvider.filterMediaByStatus(StatusEnum.Finished)
            MediaProvider.filterWishlistByGenres([root.genre("Action").id])
            compare(MediaProvider.wishlistFilter.categoryIds.length, 1)
            const page = root.openFilter(view.filters.statusChip)
            verify(choice(page, "Terminée").selected)
            mouseClick(root.findAll(page, "filterReset")[0])
            tryCompare(root.stack, "depth", 1)
            verify(!MediaProvider.mediaFilter.hasStatus)
            compare(MediaProvider.medias.count, 12)
            compare(MediaProvider.wishlistFilter.categoryIds.length, 0)
            compare(MediaProvider.wishlistFilter.status, StatusEnum.Desired)
        }

        function test_choicePageLooks() {
            const page = root.openFilter(view.filters.statusChip)
            compare(page.color, Qt.rgba(0, 0, 0, 0.9))
            verify(root.base.visible, "the screen below still shows through")
            const chips = root.findAll(page, "filterChoice")
            compare(chips.map(c => c.text), ["Terminée", "En cours", "Abandonnee"])
            // One centred line, 8 apart.
            compare(chips[1].x - (chips[0].x + chips[0].width), 8)
            const line = chips[2].x + chips[2].width - chips[0].x
            const area = root.findAll(page, "filterChoices")[0]
            fuzzyCompare(chips[0].x, (area.width - line) / 2, 1)
            mouseClick(chips[1])
            compare(root.findAll(chips[1], "choiceChipBackground")[0].color, Qt.color("white"))
            compare(root.findAll(chips[1], "choiceChipLabel")[0].color, Qt.color("black"))
            verify(root.findAll(chips[1], "choiceChipCheckmark")[0].visible)
            compare(root.findAll(chips[0], "choiceChipBackground")[0].color, Qt.color("black"))
            compare(root.findAll(chips[0], "choiceChipLabel")[0].color, Qt.color("white"))
        }

        function test_sortSheet() {
            const sheet = view.orderBySheet
            mouseClick(root.findAll(view, "sortControl")[0])
            tryCompare(sheet, "opened", true)
            compare(root.findAll(sheet.contentItem, "orderBySheetTitle")[0].text, "Trier par")
            const handle = root.findAll(sheet.contentItem, "orderBySheetHandle")[0]
            fuzzyCompare(handle.mapToItem(null, handle.width / 2, 0).x,
                         sheet.contentItem.mapToItem(null, sheet.contentItem.width / 2, 0).x, 0.5)
            compare(String(handle.color), "#798085", "a light grey handle")
            const entries = root.findAll(sheet.contentItem, "orderByEntry")
            compare(entries.map(e => e.text), ["Récent", "Notation", "Alphabétique"])
            const byLabel = label => entries.find(e => e.text === label)
            compare(entries.map(e => e.arrow.visible), [true, false, false])
            compare(byLabel("Récent").arrow.rotation, 0)

            // The current entry again: ascending, arrow up, oldest first.
            mouseClick(byLabel("Récent"))
            compare(MediaProvider.mediaFilter.order, OrderEnum.Recent)
            compare(MediaProvider.mediaFilter.isAscending, true)
            tryCompare(byLabel("Récent").arrow, "rotation", 180)
            compare(MediaProvider.medias.get(0).name, "Oeuvre 000")
            verify(sheet.opened, "stays open")

            // And back.
            mouseClick(byLabel("Récent"))
            compare(MediaProvider.mediaFilter.isAscending, false)
            tryCompare(byLabel("Récent").arrow, "rotation", 0)
            compare(MediaProvider.medias.get(0).name, "Oeuvre 011")

            // Another entry keeps the direction.
            mouseClick(byLabel("Alphabétique"))
            compare(MediaProvider.mediaFilter.order, OrderEnum.Alphabetical)
            compare(MediaProvider.mediaFilter.isAscending, false)
            compare(entries.map(e => e.arrow.visible), [false, false, true])
            compare(MediaProvider.medias.get(0).name, "Oeuvre 011")
            mouseClick(byLabel("Alphabétique"))
            compare(MediaProvider.mediaFilter.isAscending, true)
            compare(MediaProvider.medias.get(0).name, "Oeuvre 000")
            mouseClick(byLabel("Notation"))
            compare(MediaProvider.mediaFilter.order, OrderEnum.Rating)
            compare(MediaProvider.mediaFilter.isAscending, true)
            tryCompare(byLabel("Notation").arrow, "rotation", 180)
            compare(MediaProvider.medias.get(0).rating, 1)
            compare(root.findAll(view, "sortControlLabel")[0].text, "Récent", "the control always reads Récent")

            // Opened again on an ascending order, the arrow turns up.
            sheet.close()
            tryCompare(sheet, "visible", false)
            sheet.open()
            compare(sheet.progress, 0)
            tryCompare(sheet, "progress", 1)
        }

        function test_emptyState() {
            Harness.clearWorks()
            MediaProvider.filterMediaByStatus(StatusEnum.InProgress)
            MediaProvider.filterMediaByType(MediaProvider.mediaTypes[0].id)
            MediaProvider.filterMediaByGenres([root.genre("Action").id])
            const noData = view.noData
            verify(noData.visible)
            verify(!view.grid.visible)
            verify(!view.placeholder.visible)
            compare(root.findAll(noData, "noDataTitle")[0].text, "Aucune œuvre n’a été trouvé")
            compare(root.findAll(noData, "noDataMessage")[0].text,
                    "Ajouter une oeuvre à ta liste d'oeuvre terminées ?")
            const reset = root.findAll(noData, "noDataReset")[0]
            const add = root.findAll(noData, "noDataAdd")[0]
            compare(reset.text, "Réinitialiser")
            compare(add.text, "Ajouter à la liste")

            mouseClick(reset)
            verify(!MediaProvider.mediaFilter.hasStatus)
            verify(!MediaProvider.mediaFilter.hasMediaType)
            compare(MediaProvider.mediaFilter.categoryIds.length, 0)
            verify(noData.visible, "still nothing to show")

            mouseClick(add)
            tryCompare(Navigator.addMediaSheet, "opened", true)
        }

        function test_placeholdersWhileALoadRuns() {
            view.loading = true
            verify(view.placeholder.visible)
            verify(!view.grid.visible)
            verify(!view.noData.visible)
            const blocks = root.findAll(view.placeholder, "placeholderTile")
            compare(blocks.length, 6)
            const expected = [[0, 0, 160], [176, 0, 240], [0, 176, 240], [176, 256, 160], [0, 432, 160],
                              [176, 432, 240]]
            for (let i = 0; i < 6; ++i) {
                compare([blocks[i].x, blocks[i].y, blocks[i].height], expected[i])
                compare(blocks[i].width, 160)
                compare(blocks[i].radius, 16)
            }
            // The sheen moves while shown.
            const sheen = view.placeholder.sheen
            tryVerify(() => view.placeholder.sheen !== sheen)
            view.loading = Qt.binding(() => MediaProvider.isLoadingMedia)
            verify(!view.placeholder.visible)
        }

        // A failed load is told, never shown as loading forever or as an
        // empty library; trying again, or the next filter change, recovers.
        function test_failedLoadShowsAnErrorStateThenRecovers_data() {
            return [
                { tag: "retry button", recover: () => mouseClick(root.findAll(view.loadErrorState, "loadErrorRetry")[0]) },
                { tag: "filter change", recover: () => MediaProvider.clearMediaStatus() },
            ]
        }

        function test_failedLoadShowsAnErrorStateThenRecovers(data) {
            // A cover still being read while the table is away would fail
            // too, and say so in a bubble of its own.
            tryVerify(() => root.findAll(view, "mediaTileCover").every(c => c.status !== Image.Loading), 5000,
                      "the covers shown are read")
            Harness.exec("ALTER TABLE media RENAME TO media_away")
            const ok = MediaProvider.loadMedia()
            Harness.exec("ALTER TABLE media_away RENAME TO media")
            verify(!ok)
            compare(MediaProvider.isLoadingMedia, false)
            verify(!view.placeholder.visible)
            verify(view.loadErrorState.visible)
            verify(!view.grid.visible, "no works of the load before under the error")
            compare(root.findAll(view.loadErrorState, "loadErrorMessage")[0].text, MediaProvider.mediaLoadError)
            verify(MediaProvider.mediaLoadError.endsWith("la liste des oeuvres n'a pas pu être chargée."),
                   MediaProvider.mediaLoadError)
            compare(root.findAll(view.loadErrorState, "loadErrorRetry")[0].text, "Réessayer")
            compare(root.snackbar.shown, false, "the list says it: no bubble on top")

            data.recover()
            compare(MediaProvider.mediaLoadError, "")
            verify(!view.loadErrorState.visible)
            verify(view.grid.visible)
            compare(MediaProvider.medias.count, 12)
        }

        function test_emptyResultAndFailureLookDifferent() {
            Harness.clearWorks()
            verify(MediaProvider.loadMedia())
            verify(view.noData.visible)
            verify(!view.loadErrorState.visible)
            Harness.exec("ALTER TABLE media RENAME TO media_away")
            verify(!MediaProvider.loadMedia())
            Harness.exec("ALTER TABLE media_away RENAME TO media")
            verify(!view.noData.visible, "a failure is not an empty library")
            verify(view.loadErrorState.visible)
            verify(MediaProvider.retryMedia())
            verify(view.noData.visible)
        }

        // Seeds `n` works and loads every page of them.
        function seedAndLoadAll(n) {
            seed(n)
            while (MediaProvider.medias.count < n) {
                const before = MediaProvider.medias.count
                MediaProvider.loadNextMedia()
                verify(MediaProvider.medias.count > before)
            }
        }

        function test_onlyTilesNearTheViewportExist() {
            seedAndLoadAll(500)
            compare(MediaProvider.medias.count, 500)
            const heights = []
            for (let i = 0; i < 500; ++i)
                heights.push(ViewMath.tileHeight(i))
            const places = ViewMath.masonry(heights, 5, 160, 16)
            const grid = view.grid
            for (const y of [0, 1234, 9000, grid.maxContentY - 10]) {
                grid.contentY = y
                const top = y - view.overscan
                const bottom = y + grid.height + view.overscan
                const expected = []
                for (let i = 0; i < 500; ++i) {
                    if (places[i].y < bottom && places[i].y + heights[i] > top)
                        expected.push(i)
                }
                const made = tiles().map(t => t.cellIndex).sort((a, b) => a - b)
                compare(made, expected, "at " + y)
                verify(made.length < 60, made.length + " tiles for one screen")
                for (const t of tiles())
                    compare(t.media, MediaProvider.medias.get(t.cellIndex))
            }
        }

        // Without a read-ahead margin the next page comes at the exact end
        // only; with one it comes while works loaded remain below the view.
        function test_nextPageAheadOfTheViewOrAtTheExactEnd() {
            const margin = view.readAhead
            view.readAhead = 0
            // A page asked for ahead of init's list comes first.
            let flushed = false
            Qt.callLater(() => flushed = true)
            tryVerify(() => flushed)
            seed(60)
            compare(MediaProvider.medias.count, 20)
            compare(MediaProvider.mediaPage, 1)
            const grid = view.grid
            const end = grid.maxContentY
            verify(end > 0)

            grid.contentY = end - 1
            let turned = false
            Qt.callLater(() => turned = true)
            tryVerify(() => turned)
            compare(MediaProvider.mediaPage, 1, "one unit short is not the end")

            grid.contentY = end
            tryCompare(MediaProvider.medias, "count", 40)
            compare(MediaProvider.mediaPage, 2)
            compare(grid.contentY, end, "the place is kept")
            verify(grid.maxContentY > end)

            // The new page's tiles come as the grid scrolls on.
            grid.contentY = grid.maxContentY - 1
            verify(tiles().some(t => t.cellIndex >= 20))
            compare(MediaProvider.mediaPage, 2)

            // A screen's height ahead: the third page comes one unit short
            // of the end, and the view stays where it was.
            const before = grid.contentY
            view.readAhead = grid.height
            tryCompare(MediaProvider.medias, "count", 60)
            compare(grid.contentY, before)
            verify(grid.contentY < grid.maxContentY, "read before the view reached the end")
            view.readAhead = margin
        }

        function test_newFirstPageStartsAtTheTop() {
            seedAndLoadAll(60)
            view.grid.contentY = 500
            MediaProvider.filterMediaByStatus(StatusEnum.Finished)
            compare(view.grid.contentY, 0)
            compare(MediaProvider.mediaPage, 1)
        }
    }
}
