import QtQuick
import QtQuick.Controls
import QtTest
import Talvo
import TalvoTest

BrowseTestRoot {
    id: root
    filters: view.filters
    testCase: test

    WishlistView {
        id: view
        width: 1000
        height: 700
    }

    TestCase {
        id: test
        name: "Wishlist"
        when: windowShown

        readonly property int baseTime: 1700000000
        property string coverPath: ""

        // The rows made for the current list, top to bottom.
        function rows() {
            view.list.forceLayout()
            return root.findAll(view.list, "wishlistItem").filter(r => r.visible && r.media)
                       .sort((a, b) => a.y - b.y)
        }

        function row(name) {
            return rows().find(r => r.media.name === name) || null
        }

        // Three wished-for works ("Envie A" oldest … "Envie C" newest) and
        // one library work that must never show here.
        function seed() {
            Harness.clearWorks()
            Harness.addWork("Envie A", 3, 0, [1, 2], 2, baseTime + 1, coverPath)
            Harness.addWork("Envie B", 3, 0, [], 3, baseTime + 2)
            Harness.addWork("Envie C", 3, 0, [2], 2, baseTime + 3)
            Harness.addWork("Déjà vu", 0, 4, [1], 2, baseTime + 4)
            MediaProvider.setWishlistOrder(OrderEnum.Recent, false)
            MediaProvider.clearWishlistFilters()
        }

        function initTestCase() {
            coverPath = Harness.writePng("wishlist-cover.png", 200, 200, "#336699")
            root.waitForChoices()
        }

        function init() {
            root.closeAll(view.orderBySheet)
            seed()
            root.providerSpy.clear()
        }

        function test_rowsShowTheWishedForWorks() {
            compare(rows().map(r => r.media.name), ["Envie C", "Envie B", "Envie A"])
            const a = row("Envie A")
            compare(a.height, 105 + 16)
            const card = root.findAll(a, "wishlistItemCard")[0]
            compare([card.y, card.height, card.radius], [8, 105, 16])
            compare(root.findAll(a, "wishlistItemName")[0].text, "Envie A")
            compare(root.findAll(a, "wishlistItemGenres")[0].text, "Action, Drame")
            const box = root.findAll(a, "wishlistItemCoverBox")[0]
            compare([box.width, box.height, box.x], [72, 72, 16])
            const cover = root.findAll(a, "wishlistItemCover")[0]
            verify(cover.visible)
            compare(cover.source.toString(), a.media.coverSource)
            tryCompare(cover, "status", Image.Ready)

            // No genres: an empty line; no cover: the grey square alone.
            const b = row("Envie B")
            compare(root.findAll(b, "wishlistItemGenres")[0].text, "")
            verify(!root.findAll(b, "wishlistItemCover")[0].visible)

            compare(a.reviewButton.width, 32)
            compare(a.moreButton.height, 32)
            compare(view.list.footerItem.height, 60)
            // The column is at most 800 wide and centred.
            compare(a.width, 800)
            compare(a.mapToItem(view, 0, 0).x, 100)
        }

        function test_eyeOpensTheReview() {
            const r = row("Envie B")
            mouseClick(r.reviewButton)
            compare(MediaProvider.mediaSelected, r.media)
            tryCompare(root.stack, "depth", 2)
            tryCompare(root.stack, "busy", false)
            compare(root.stack.currentItem.objectName, "UpdateWishlist", "the review screen opened")
            // The item is declared as Item; which page it is shows only at run time.
            compare(root.stack.currentItem.media, r.media) // qmllint disable type
        }

        function test_moreOpensTheActionSheet() {
            const r = row("Envie C")
            mouseClick(r.moreButton)
            compare(MediaProvider.mediaSelected, r.media)
            tryCompare(Navigator.mediaSheet, "opened", true)
            compare(Navigator.mediaSheet.isDesired, true)
            compare(Navigator.mediaSheet.detailPage, null)
            compare(root.stack.depth, 1)
        }

        function test_chips() {
            const typeChip = view.filters.mediaTypeChip
            const genreChip = view.filters.genreChip
            compare(root.findAll(view.filters, "wishlistMediaTypeChip").length, 1)
            compare(typeChip.text, "Tout")
            compare(genreChip.text, "Genres")
            waitForItemPolished(view.filters)
            compare(genreChip.x - (typeChip.x + typeChip.width), 8)
            // No status chip: the row starts with the media type.
            compare(typeChip.x, 0)
            compare(root.findAll(view.filters, "statusChip").length, 0)

            let page = root.openFilter(typeChip)
            mouseClick(root.findText(page, "filterChoice", "Séries"))
            mouseClick(root.findAll(page, "filterSave")[0])
            tryCompare(root.stack, "depth", 1)
            compare(typeChip.text, "Séries")
            verify(typeChip.isSet)
            compare(rows().map(r => r.media.name), ["Envie B"])

            root.clickChip(typeChip.deleteMark)
            verify(!MediaProvider.wishlistFilter.hasMediaType)
            compare(rows().length, 3)
            compare(root.stack.depth, 1)

            page = root.openFilter(genreChip)
            mouseClick(root.findText(page, "filterChoice", "Drame"))
            mouseClick(root.findText(page, "filterChoice", "Action"))
            compare(root.findAll(page, "filterSave")[0].text, "Enregistrer (2)")
            mouseClick(root.findAll(page, "filterSave")[0])
            tryCompare(root.stack, "depth", 1)
            compare(genreChip.text, "Drame, Act...")
            compare(MediaProvider.wishlistFilter.status, StatusEnum.Desired)
        }

        function test_genreSaveWithNothingSelectedKeepsTheCriterion() {
            MediaProvider.filterWishlistByGenres([root.genre("Drame").id])
            compare(rows().length, 2)
            const page = root.openFilter(view.filters.genreChip)
            mouseClick(root.findText(page, "filterChoice", "Drame"))
            compare(page.itemsSelected.length, 0)
            root.providerSpy.clear()
            mouseClick(root.findAll(page, "filterSave")[0])
            tryCompare(root.stack, "depth", 1)
            compare(root.providerSpy.count, 0)
            compare(MediaProvider.wishlistFilter.categoryIds, [root.genre("Drame").id])
        }

        function test_emptyStateResetKeepsTheDesiredStatus() {
            MediaProvider.filterWishlistByType(MediaProvider.mediaTypes[6].id)
            MediaProvider.filterWishlistByGenres([root.genre("Action").id])
            verify(view.noData.visible)
            verify(!view.list.visible)
            compare(root.findAll(view.noData, "noDataMessage")[0].text, "Ajouter une oeuvre à ta liste d'envie ?")
            compare(view.noData.y, 0, "not centred vertically")
            mouseClick(root.findAll(view.noData, "noDataReset")[0])
            verify(!MediaProvider.wishlistFilter.hasMediaType)
            compare(MediaProvider.wishlistFilter.categoryIds.length, 0)
            compare(MediaProvider.wishlistFilter.status, StatusEnum.Desired)
            compare(rows().length, 3)

            MediaProvider.filterWishlistByType(MediaProvider.mediaTypes[6].id)
            mouseClick(root.findAll(view.noData, "noDataAdd")[0])
            tryCompare(Navigator.addMediaSheet, "opened", true)
        }

        function test_sortSheet() {
            const sheet = view.orderBySheet
            mouseClick(root.findAll(view, "sortControl")[0])
            tryCompare(sheet, "opened", true)
            const entries = root.findAll(sheet.contentItem, "orderByEntry")
            compare(entries.map(e => e.text), ["Récent", "Alphabétique"])
            mouseClick(entries[1])
            compare(MediaProvider.wishlistFilter.order, OrderEnum.Alphabetical)
            compare(MediaProvider.wishlistFilter.isAscending, false)
            compare(rows().map(r => r.media.name), ["Envie C", "Envie B", "Envie A"])
            compare(MediaProvider.mediaFilter.order, OrderEnum.Recent, "the library's order is not touched")
            mouseClick(entries[1])
            compare(MediaProvider.wishlistFilter.isAscending, true)
            tryCompare(entries[1].arrow, "rotation", 180)
            compare(rows().map(r => r.media.name), ["Envie A", "Envie B", "Envie C"])
            mouseClick(entries[0])
            compare(MediaProvider.wishlistFilter.order, OrderEnum.Recent)
            compare(MediaProvider.wishlistFilter.isAscending, true)
            compare(rows().map(r => r.media.name), ["Envie A", "Envie B", "Envie C"])
            verify(sheet.opened)
            compare(MediaProvider.wishlistFilter.status, StatusEnum.Desired)
        }

        function test_placeholdersWhileALoadRuns() {
            view.loading = true
            verify(view.placeholder.visible)
            verify(!view.list.visible)
            const blocks = root.findAll(view.placeholder, "wishlistPlaceholderRow")
            compare(blocks.length, 5)
            compare([blocks[0].x, blocks[0].y, blocks[0].width, blocks[0].height, blocks[0].radius],
                    [16, 8, 800 - 32, 100, 8])
            view.loading = Qt.binding(() => MediaProvider.isLoadingWishlist)
            verify(!view.placeholder.visible)
        }

        function test_failedLoadShowsAnErrorStateThenRecovers() {
            Harness.exec("ALTER TABLE media RENAME TO media_away")
            const ok = MediaProvider.loadWishlist()
            Harness.exec("ALTER TABLE media_away RENAME TO media")
            verify(!ok)
            compare(MediaProvider.isLoadingWishlist, false)
            verify(!view.placeholder.visible)
            verify(!view.list.visible)
            const error = root.findAll(view, "wishlistLoadError")[0]
            verify(error.visible)
            verify(!root.findAll(view, "noDataWidget")[0].visible, "a failure is not an empty wishlist")
            compare(root.findAll(error, "loadErrorMessage")[0].text, MediaProvider.wishlistLoadError)
            verify(MediaProvider.wishlistLoadError.endsWith("la liste des envies n'a pas pu être chargée."))
            mouseClick(root.findAll(error, "loadErrorRetry")[0])
            verify(!error.visible)
            verify(view.list.visible)
        }

        function test_onlyTheFirstPageShows() {
            Harness.clearWorks()
            Harness.exec("BEGIN")
            for (let i = 0; i < 30; ++i)
                Harness.addWork("Souhait " + i, 3, 0, [], 2, baseTime + i)
            Harness.exec("COMMIT")
            MediaProvider.loadWishlist()
            compare(MediaProvider.wishlist.count, 20)
            view.list.positionViewAtEnd()
            tryVerify(() => view.list.atYEnd)
            let turned = false
            Qt.callLater(() => turned = true)
            tryVerify(() => turned)
            compare(MediaProvider.wishlist.count, 20)
        }
    }
}
