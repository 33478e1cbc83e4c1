import QtQuick
import QtQuick.Controls
import QtTest
import Talvo
import TalvoTest

DetailRoot {
    id: root

    TestCase {
        name: "UpdateWishlist"
        when: windowShown

        property string coverPath: ""

        function initTestCase() {
            tryVerify(() => MediaProvider.categories.length >= 14, 5000, "genres loaded")
            coverPath = Harness.writePng("wish-cover.png", 60, 90, "#aa3366")
        }

        function init() {
            Harness.clearWorks()
            root.reset()
        }

        function cleanup() {
            root.repairDatabase()
        }

        // The work is written on the database's writer thread: wait for it.
        function confirm(page) {
            mouseClick(page.confirmButton)
            tryCompare(MediaProvider, "savingSelected", false)
        }

        // A wished-for work that already has a rating and a review, opened
        // on the review screen as the wishlist row's eye button does.
        function openReview(name, cover) {
            const id = Harness.addWork(name, 3, 4, [3], 1, 0, cover ? coverPath : "")
            Harness.exec("UPDATE media SET review = 'Ancien avis' WHERE id = " + id)
            const m = root.select(id)
            verify(m && m.isDesired)
            Navigator.pushNamed("/update_wishlist")
            tryCompare(root.stack, "busy", false)
            const page = root.stack.currentItem
            compare(page.objectName, "UpdateWishlist")
            return { id: id, page: page }
        }

        function chips(page) {
            return root.findAll(page, "statusChip")
        }

        function test_defaults() {
            const { page } = openReview("Défauts", false)
            compare(root.findOne(page, "appBarTitle").text, "Ajouter un avis")
            compare(chips(page).map(c => c.text), ["Terminée", "En cours", "Abandonnee"])
            compare(chips(page).map(c => c.selected), [true, false, false])
            compare(page.rate.rating, 1)
            compare(page.reviewField.text, "")
            compare(page.reviewField.placeholderText, "Rediriger l'avis sur l'oeuvre ")
            compare(page.reviewField.maxLines, 8)
            compare(root.findOne(page.confirmButton, "primaryButtonLabel").text, "Confirmer l'avis")
        }

        function test_confirm_at_once_data() {
            return [
                { tag: "with cover", cover: true },
                { tag: "without cover", cover: false },
            ]
        }

        function test_confirm_at_once(data) {
            const { id, page } = openReview("Confirmée " + data.tag, data.cover)
            verify(root.listHas(MediaProvider.wishlist, id))
            verify(!root.listHas(MediaProvider.medias, id))
            confirm(page)
            tryCompare(root.stack, "busy", false)
            compare(root.stack.currentItem.objectName, "basePage")
            compare(Number(root.stored("status", id)), 0)
            compare(Number(root.stored("rating", id)), 1)
            compare(String(root.stored("coalesce(review, '')", id)), "")
            // Title, type, genres and cover are written back as they were.
            compare(Number(root.stored("media_type_id", id)), 1)
            compare(Number(Harness.scalar("SELECT COUNT(*) FROM media_category WHERE media_id = " + id + " AND category_id = 3")), 1)
            compare(Number(root.stored("image IS NOT NULL", id)), data.cover ? 1 : 0)
            verify(!root.listHas(MediaProvider.wishlist, id))
            verify(root.listHas(MediaProvider.medias, id))
            verify(root.snackbar.shown)
            compare(root.snackbar.message, "Modification enregistrée")
            if (data.cover) {
                compare(root.snackbar.bubble.imageSource, MediaProvider.mediaSelected.coverSource)
                verify(root.snackbar.bubble.imageSource.startsWith("image://cover/"))
            } else {
                compare(root.snackbar.bubble.imageSource, "")
            }
        }

        function test_chosen_values_are_saved() {
            const { id, page } = openReview("Choisie", false)
            mouseClick(chips(page)[1])
            compare(chips(page).map(c => c.selected), [false, true, false])
            const plus = root.findOne(page.rate, "ratePlus")
            mouseClick(plus)
            mouseClick(plus)
            mouseClick(plus)
            compare(page.rate.rating, 4)
            page.reviewField.textArea.forceActiveFocus()
            keyClick(Qt.Key_B)
            keyClick(Qt.Key_O)
            keyClick(Qt.Key_N)
            confirm(page)
            tryCompare(root.stack, "busy", false)
            compare(Number(root.stored("status", id)), 1)
            compare(Number(root.stored("rating", id)), 4)
            compare(root.stored("review", id), "bon")
            compare(MediaProvider.mediaSelected.statusLabel, "En cours")
        }

        // A book of a megabyte pasted into the empty review: taken in
        // pieces (only those near the view are made) and saved whole.
        function test_a_pasted_megabyte_review_is_saved_whole() {
            const line = "Une phrase de critique assez longue pour remplir une ligne entière. "
            let book = ""
            for (let i = 0; book.length < 1000000; ++i)
                book += (i % 7 === 6) ? line + "\n" : line
            book += "\u{1F600} FIN"
            const { id, page } = openReview("Collée", false)
            Harness.setClipboardText(book)
            page.reviewField.textArea.forceActiveFocus()
            keyClick(Qt.Key_D)
            keySequence(StandardKey.Paste)
            keyClick(Qt.Key_F)
            compare(page.reviewField.currentText(), "d" + book + "f")
            const pieces = root.findAll(page, "textArea")
            verify(pieces.length > 0 && pieces.length < 40, "only the pieces near the view are made: " + pieces.length)
            verify(pieces.some(p => p.activeFocus && p.text.endsWith("\u{1F600} FINf")), "the cursor follows the paste")
            confirm(page)
            tryCompare(root.stack, "busy", false)
            compare(root.stored("review", id), "d" + book + "f")
        }

        function test_back_arrow_leaves_everything() {
            const { id, page } = openReview("Abandon du formulaire", false)
            mouseClick(chips(page)[2])
            page.reviewField.text = "Pas gardé"
            mouseClick(root.findOne(page, "backButton"))
            tryCompare(root.stack, "busy", false)
            compare(root.stack.currentItem.objectName, "basePage")
            compare(MediaProvider.mediaSelected.status, StatusEnum.Desired)
            compare(MediaProvider.mediaSelected.review, "Ancien avis")
            compare(Number(root.stored("status", id)), 3)
            compare(root.stored("updated_at", id), undefined)
            verify(root.listHas(MediaProvider.wishlist, id))
        }

        function test_failed_save_stays_and_says_why() {
            const { id, page } = openReview("Sauvegarde refusée", false)
            root.breakSaves()
            confirm(page)
            compare(root.stack.currentItem, page)
            // The refusal is told, never the success message.
            tryCompare(root.snackbar, "message",
                       "La base de données a refusé ces valeurs : la modification n'a pas été enregistrée.")
            compare(Number(root.stored("status", id)), 3)
            verify(root.listHas(MediaProvider.wishlist, id))
            // Pressing again once the database accepts it goes through.
            root.repairDatabase()
            confirm(page)
            tryCompare(root.stack, "busy", false)
            compare(root.stack.currentItem.objectName, "basePage")
            compare(Number(root.stored("status", id)), 0)
        }
    }
}
