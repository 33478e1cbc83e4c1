import QtQuick
import QtQuick.Controls
import QtTest
import Talvo
import TalvoTest

DetailRoot {
    id: root

    TestCase {
        name: "MediaActionSheet"
        when: windowShown

        property string coverPath: ""
        readonly property var sheet: root.mediaSheet
        readonly property var dialog: root.mediaSheet.deleteDialog

        function initTestCase() {
            tryVerify(() => MediaProvider.categories.length >= 14, 5000, "genres loaded")
            coverPath = Harness.writePng("sheet-cover.png", 60, 90, "#225588")
        }

        function init() {
            Harness.clearWorks()
            root.reset()
            tryCompare(sheet, "visible", false)
        }

        function cleanup() {
            root.repairDatabase()
            GlobalProvider.setDockSize(0)
        }

        function openDetail(id) {
            root.select(id)
            Navigator.pushNamed("/media")
            tryCompare(root.stack, "busy", false)
            const page = root.stack.currentItem
            compare(page.objectName, "MediaView")
            return page
        }

        // Opens the sheet with the more button of the detail screen.
        function openFromDetail(id) {
            const page = openDetail(id)
            mouseClick(root.findOne(page, "moreButton"))
            tryCompare(sheet, "opened", true)
            return page
        }

        // Opens the sheet as a wishlist row does: no detail screen.
        function openAsWishlistRow(id) {
            const m = root.select(id)
            Navigator.showBottomSheetMedia(m.isDesired, null)
            tryCompare(sheet, "opened", true)
        }

        function actions() {
            return root.findAll(sheet.contentItem, "sheetAction")
        }

        function action(label) {
            const found = actions().filter(a => a.text === label)
            compare(found.length, 1, label)
            return found[0]
        }

        function test_actions_data() {
            return [
                { tag: "library", status: 0, labels: ["Modifier le titre", "Modifier le statut", "Modifier le/les genre(s)",
                                                      "Modifier l'image", "Modifier l'évaluation", "Supprimer cette évaluation"],
                  icons: ["text", "system-restart", "compact-disc", "media-image", "edit-pencil", "xmark"] },
                { tag: "wished", status: 3, labels: ["Modifier le titre", "Modifier le statut", "Modifier le/les genre(s)",
                                                     "Modifier l'image", "Supprimer cette évaluation"],
                  icons: ["text", "system-restart", "compact-disc", "media-image", "xmark"] },
            ]
        }

        function test_actions(data) {
            const id = Harness.addWork("Actions " + data.tag, data.status, 3)
            openAsWishlistRow(id)
            const rows = actions()
            compare(rows.map(r => r.text), data.labels)
            const icons = rows.map(r => root.findOne(r, "internalIconImage").source.toString())
            for (let i = 0; i < rows.length; ++i)
                verify(icons[i].startsWith("image://icon/" + data.icons[i] + "?"), icons[i])
            // Rows are stacked one under the other, in that order.
            for (let i = 1; i < rows.length; ++i)
                verify(rows[i].y >= rows[i - 1].y + rows[i - 1].height)
        }

        function test_header_data() {
            return [
                { tag: "with cover", cover: true },
                { tag: "without cover", cover: false },
            ]
        }

        function test_header(data) {
            const created = new Date(2024, 0, 7, 15, 30).getTime() / 1000
            const id = Harness.addWork("En-tête", 0, 3, [], 2, created, data.cover ? coverPath : "")
            openAsWishlistRow(id)
            compare(root.findOne(sheet.contentItem, "sheetTitle").text, "En-tête")
            compare(root.findOne(sheet.contentItem, "sheetDate").text, "Dernière modification le : 07 janv. 2024")
            const thumb = root.findOne(sheet.contentItem, "sheetThumbnail")
            compare(thumb.width, 56)
            compare(thumb.height, 56)
            const image = root.findOne(thumb, "sheetThumbnailImage")
            compare(image.visible, data.cover)
            if (data.cover)
                tryCompare(image, "status", Image.Ready)
            // The header lies above the thin line, the actions below it.
            const line = root.findOne(sheet.contentItem, "sheetSeparator")
            compare(line.height, 1)
            verify(actions()[0].mapToItem(null, 0, 0).y >= line.mapToItem(null, 0, 1).y)
            verify(thumb.mapToItem(null, 0, 56).y <= line.mapToItem(null, 0, 0).y)
        }

        // The date is the last save's; a work never changed shows its creation.
        function test_header_date_is_the_last_change() {
            const created = new Date(2024, 0, 7, 15, 30).getTime() / 1000
            const changed = new Date(2025, 2, 2, 9, 0).getTime() / 1000
            const id = Harness.addWork("Retouchée", 0, 3, [], 2, created, "")
            Harness.exec("UPDATE media SET updated_at = " + changed + " WHERE id = " + id)
            openAsWishlistRow(id)
            compare(root.findOne(sheet.contentItem, "sheetDate").text, "Dernière modification le : 02 mars 2025")
        }

        function test_reads_the_work_when_opened() {
            const id = Harness.addWork("Figé", 0, 3)
            openAsWishlistRow(id)
            MediaProvider.setSelectedName("Changé")
            MediaProvider.setSelectedStatus(StatusEnum.Desired)
            compare(root.findOne(sheet.contentItem, "sheetTitle").text, "Figé")
            compare(actions().length, 6)
        }

        function test_bottom_lifted_by_dock_size() {
            const id = Harness.addWork("Dock", 0, 3)
            GlobalProvider.setDockSize(34)
            openAsWishlistRow(id)
            compare(sheet.bottomPadding, 34)
            compare(sheet.y + sheet.height, root.height)
            const last = actions()[5]
            verify(last.mapToItem(null, 0, last.height).y <= root.height - 34)
        }

        function test_edit_action_closes_the_sheet_first_data() {
            return [
                { tag: "title", label: "Modifier le titre", screen: "UpdateTitleView" },
                { tag: "status", label: "Modifier le statut", screen: "UpdateStatusView" },
                { tag: "genres", label: "Modifier le/les genre(s)", screen: "UpdateCategoryView" },
                { tag: "image", label: "Modifier l'image", screen: "UpdateImage" },
                { tag: "review", label: "Modifier l'évaluation", screen: "UpdateReview" },
            ]
        }

        function test_edit_action_closes_the_sheet_first(data) {
            const id = Harness.addWork("Édition " + data.tag, 0, 3)
            const detail = openFromDetail(id)
            let sheetOpenAtPush = null
            const onPush = () => {
                if (sheetOpenAtPush === null && root.stack.currentItem.objectName === data.screen)
                    sheetOpenAtPush = sheet.opened
            }
            root.stack.currentItemChanged.connect(onPush)
            try {
                mouseClick(action(data.label))
                tryCompare(root.stack, "busy", false)
                compare(root.stack.currentItem.objectName, data.screen)
                compare(sheetOpenAtPush, false)
                tryCompare(sheet, "visible", false)
            } finally {
                root.stack.currentItemChanged.disconnect(onPush)
            }
            // Leaving the edit screen leads back to the detail screen alone.
            Navigator.pop()
            tryCompare(root.stack, "busy", false)
            compare(root.stack.currentItem, detail)
            verify(!sheet.visible)
        }

        function openDeleteDialog() {
            mouseClick(action("Supprimer cette évaluation"))
            tryCompare(dialog, "opened", true)
            verify(sheet.opened, "the sheet stays beneath")
            verify(dialog.z > sheet.z)
            compare(root.findOne(dialog.contentItem, "deleteDialogTitle").text, "Supprimer cette évaluation ?")
            compare(root.findOne(dialog.contentItem, "deleteDialogMessage").text, "Voulez-vous vraiment supprimer ?")
        }

        function test_delete_from_the_detail_screen() {
            const keep = Harness.addWork("Gardée", 0, 3)
            const id = Harness.addWork("Supprimée", 0, 3, [1])
            openFromDetail(id)
            const countBefore = MediaProvider.mediaCount
            verify(root.listHas(MediaProvider.medias, id))
            openDeleteDialog()
            mouseClick(root.findOne(dialog.contentItem, "deleteDialogConfirm"))
            tryCompare(dialog, "visible", false)
            tryCompare(sheet, "visible", false)
            tryCompare(root.stack, "busy", false)
            compare(root.stack.depth, 1)
            compare(root.stack.currentItem.objectName, "basePage")
            verify(!root.listHas(MediaProvider.medias, id))
            verify(root.listHas(MediaProvider.medias, keep))
            compare(MediaProvider.mediaCount, countBefore - 1)
            compare(Number(Harness.scalar("SELECT COUNT(*) FROM media WHERE id = " + id)), 0)
            compare(Number(Harness.scalar("SELECT COUNT(*) FROM media WHERE id = " + keep)), 1)
            compare(root.snackbar.shown, false, "no message after a deletion")
        }

        function test_delete_from_a_wishlist_row() {
            const id = Harness.addWork("Envie supprimée", 3, 1)
            openAsWishlistRow(id)
            openDeleteDialog()
            mouseClick(root.findOne(dialog.contentItem, "deleteDialogConfirm"))
            tryCompare(dialog, "visible", false)
            tryCompare(sheet, "visible", false)
            compare(root.stack.depth, 1)
            compare(root.stack.currentItem.objectName, "basePage")
            compare(Number(Harness.scalar("SELECT COUNT(*) FROM media WHERE id = " + id)), 0)
        }

        // The first entry takes the focus as the sheet rises; a Down pressed
        // before it is up moves on from there and is not undone once it is.
        function test_a_down_pressed_while_the_sheet_rises_is_kept() {
            const id = Harness.addWork("Vite", 0, 3)
            openAsWishlistRow(id)
            sheet.close()
            tryCompare(sheet, "visible", false)
            AppThemeLight.instantAnimations = false
            try {
                Navigator.showBottomSheetMedia(false, null)
                tryVerify(() => sheet.opened || (actions().length > 1 && actions()[0].activeFocus), 2000)
                if (sheet.opened)
                    skip("the sheet was up before a key could be pressed")
                keyClick(Qt.Key_Down)
                tryCompare(sheet, "opened", true)
                waitForRendering(sheet.contentItem)
                verify(actions()[1].activeFocus, "the Down was undone")
            } finally {
                AppThemeLight.instantAnimations = true
            }
        }

        function test_cancel_keeps_the_sheet() {
            const id = Harness.addWork("Annulée", 0, 3)
            const detail = openFromDetail(id)
            openDeleteDialog()
            mouseClick(root.findOne(dialog.contentItem, "deleteDialogCancel"))
            tryCompare(dialog, "visible", false)
            verify(sheet.opened)
            compare(root.stack.currentItem, detail)
            compare(Number(Harness.scalar("SELECT COUNT(*) FROM media WHERE id = " + id)), 1)
            verify(root.listHas(MediaProvider.medias, id))
        }

        function test_failed_delete_keeps_everything_open() {
            const id = Harness.addWork("Indélébile", 0, 3)
            const detail = openFromDetail(id)
            openDeleteDialog()
            root.breakDeletes()
            mouseClick(root.findOne(dialog.contentItem, "deleteDialogConfirm"))
            // The work is deleted on the writer thread: wait for the outcome.
            tryCompare(MediaProvider, "removingMedia", false)
            tryCompare(root.snackbar, "message",
                       "La base de données a refusé ces valeurs : l'oeuvre n'a pas été supprimée.")
            verify(dialog.opened)
            verify(sheet.opened)
            compare(root.stack.currentItem, detail)
            verify(root.listHas(MediaProvider.medias, id))
            compare(Number(Harness.scalar("SELECT COUNT(*) FROM media WHERE id = " + id)), 1)
        }
    }
}
