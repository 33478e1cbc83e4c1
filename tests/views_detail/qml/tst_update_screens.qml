import QtQuick
import QtQuick.Controls
import QtTest
import Talvo
import TalvoTest

DetailRoot {
    id: root

    TestCase {
        name: "UpdateScreens"
        when: windowShown

        property string coverPath: ""

        function initTestCase() {
            tryVerify(() => MediaProvider.categories.length >= 14, 5000, "genres loaded")
            coverPath = Harness.writePng("update-cover.png", 60, 90, "#336699")
        }

        function init() {
            Harness.clearWorks()
            root.reset()
            MediaFormProvider.clearImage()
        }

        function cleanup() {
            root.repairDatabase()
            Harness.setNextPickedFile("")
        }

        // A work with a cover, two genres and a review, opened on its
        // detail screen.
        function addFullWork(name) {
            const id = Harness.addWork(name, 1, 3, [2, 5], 2, 0, coverPath)
            Harness.exec("UPDATE media SET review = 'Mon avis' WHERE id = " + id)
            return id
        }

        function openDetail(id) {
            root.select(id)
            Navigator.pushNamed("/media")
            tryCompare(root.stack, "busy", false)
            compare(root.stack.currentItem.objectName, "MediaView")
            return root.stack.currentItem
        }

        function openEdit(route, screen) {
            Navigator.pushNamed(route)
            tryCompare(root.stack, "busy", false)
            const page = root.stack.currentItem
            compare(page.objectName, screen)
            return page
        }

        function chip(page, name, label) {
            const found = root.findAll(page, name).filter(c => c.text === label)
            compare(found.length, 1, label)
            return found[0]
        }

        // Presses the control's plus or minus button up to `value`.
        function rateTo(rate, value) {
            const plus = root.findOne(rate, "ratePlus")
            const minus = root.findOne(rate, "rateMinus")
            for (let i = 0; i < 5 && rate.rating !== value; ++i)
                mouseClick(rate.rating < value ? plus : minus)
            compare(rate.rating, value)
        }

        function confirm(page) {
            mouseClick(page.confirmButton)
            // A new cover is read on a worker before the work is written.
            tryCompare(MediaProvider, "savingSelected", false)
        }

        function storedState(id) {
            return {
                name: root.stored("name", id),
                status: Number(root.stored("status", id)),
                rating: Number(root.stored("rating", id)),
                review: root.stored("review", id),
                image: root.stored("hex(image)", id),
                genres: String(Harness.scalar("SELECT group_concat(category_id) FROM (SELECT category_id FROM media_category WHERE media_id = "
                                              + id + " ORDER BY category_id)")),
            }
        }

        function memoryState() {
            const m = MediaProvider.mediaSelected
            return { name: m.name, status: m.status, rating: m.rating, review: m.review, genres: m.categoriesText }
        }

        // Leaves through the close button and "Annuler l'ajout".
        function cancelEdit(page) {
            mouseClick(root.findOne(page, "closeButton"))
            tryCompare(page.closeDialog, "opened", true)
            let confirmButton = null
            const walk = it => {
                if (!it || confirmButton)
                    return
                if (it.text === "Annuler l'ajout" && it.clicked !== undefined)
                    confirmButton = it
                const kids = it.children || []
                for (let i = 0; i < kids.length; ++i)
                    walk(kids[i])
                if (it.contentItem)
                    walk(it.contentItem)
                if (it.footer)
                    walk(it.footer)
            }
            walk(page.closeDialog)
            verify(confirmButton, "the dialog offers \"Annuler l'ajout\"")
            mouseClick(confirmButton)
            tryCompare(root.stack, "busy", false)
            compare(root.stack.currentItem.objectName, "MediaView")
        }

        // Each screen with a change made on it that must not survive a
        // cancelled edit.
        function test_cancel_leaves_the_work_unchanged_data() {
            return [
                { tag: "title", route: "/update_title", screen: "UpdateTitleView",
                  change: page => { page.titleField.text = "Autre titre" } },
                { tag: "status", route: "/update_status", screen: "UpdateStatusView",
                  change: page => mouseClick(chip(page, "statusChip", "Abandonnee")) },
                { tag: "genres", route: "/update_category", screen: "UpdateCategoryView",
                  change: page => { mouseClick(chip(page, "categoryChip", "Drame")); mouseClick(chip(page, "categoryChip", "Action")) } },
                { tag: "review", route: "/update_review", screen: "UpdateReview",
                  change: page => { rateTo(page.rate, 5); page.reviewField.text = "Tout autre chose" } },
            ]
        }

        function test_cancel_leaves_the_work_unchanged(data) {
            const id = addFullWork("Annulation " + data.tag)
            const detail = openDetail(id)
            const before = storedState(id)
            const memory = memoryState()
            const page = openEdit(data.route, data.screen)
            data.change(page)
            cancelEdit(page)
            compare(memoryState(), memory)
            compare(storedState(id), before)
            compare(root.findOne(detail, "appBarTitle").text, "En cours")
            compare(root.findOne(detail, "detailGenres").text, "Drame, Romance")
            // A later confirmation on another screen saves the old values.
            const other = openEdit("/update_image", "UpdateImage")
            confirm(other)
            tryCompare(root.stack, "busy", false)
            compare(root.stack.currentItem, detail)
            const after = storedState(id)
            compare(after, before)
        }

        function test_confirm_without_change_saves_data() {
            return [
                { tag: "title", route: "/update_title", screen: "UpdateTitleView" },
                { tag: "status", route: "/update_status", screen: "UpdateStatusView" },
                { tag: "genres", route: "/update_category", screen: "UpdateCategoryView" },
                { tag: "image", route: "/update_image", screen: "UpdateImage" },
                { tag: "review", route: "/update_review", screen: "UpdateReview" },
            ]
        }

        function test_confirm_without_change_saves(data) {
            const id = addFullWork("Inchangée " + data.tag)
            const detail = openDetail(id)
            const before = storedState(id)
            compare(root.stored("updated_at", id), undefined)
            const page = openEdit(data.route, data.screen)
            // The review is filled in after the first frame.
            if (data.tag === "review")
                tryCompare(page.reviewField, "text", "Mon avis")
            confirm(page)
            tryCompare(root.stack, "busy", false)
            compare(root.stack.currentItem, detail)
            verify(root.stored("updated_at", id) !== undefined, "the work was written")
            compare(storedState(id), before)
            verify(root.snackbar.shown)
            compare(root.snackbar.message, "Modifications enregistrée")
            compare(root.snackbar.bubble.imageSource, "")
        }

        function test_title_change() {
            const id = addFullWork("Ancien titre")
            const detail = openDetail(id)
            const page = openEdit("/update_title", "UpdateTitleView")
            compare(page.titleField.text, "Ancien titre")
            compare(page.titleField.placeholderText, "Title")
            page.titleField.text = ""
            page.titleField.forceActiveFocus()
            keyClick(Qt.Key_N)
            keyClick(Qt.Key_O)
            keyClick(Qt.Key_Space)
            confirm(page)
            tryCompare(root.stack, "busy", false)
            compare(root.stack.currentItem, detail)
            compare(root.stored("name", id), "no ", "kept as typed, not trimmed")
            compare(root.findOne(detail, "detailTitle").text, "no ")
            compare(root.snackbar.message, "Modifications enregistrée")
        }

        function test_title_refused_data() {
            return [
                { tag: "empty", text: "", message: "Veuillez entrer un titre" },
                { tag: "101 units", text: "x".repeat(101), message: "" },
                { tag: "another work's title", text: "Déjà prise", message: "" },
            ]
        }

        function test_title_refused(data) {
            Harness.addWork("Déjà prise", 0, 3)
            const id = addFullWork("Mon titre")
            openDetail(id)
            const page = openEdit("/update_title", "UpdateTitleView")
            page.titleField.text = data.text
            confirm(page)
            compare(root.stack.currentItem, page, "the screen stays")
            const error = page.titleField.errorText
            verify(error !== "")
            if (data.message !== "")
                compare(error, data.message)
            const label = root.findOne(page.titleField, "textFieldError")
            verify(label.visible)
            compare(label.text, error)
            verify(label.mapToItem(page, 0, 0).y > page.titleField.mapToItem(page, 0, 0).y, "under the field")
            compare(root.stored("updated_at", id), undefined, "nothing saved")
            compare(root.stored("name", id), "Mon titre")
            compare(MediaProvider.mediaSelected.name, "Mon titre")
            verify(!root.snackbar.shown)
            // A valid title then goes through and the message goes away.
            page.titleField.text = "Titre libre"
            confirm(page)
            tryCompare(root.stack, "busy", false)
            compare(root.stack.currentItem.objectName, "MediaView")
            compare(root.stored("name", id), "Titre libre")
        }

        function test_title_limits_data() {
            return [
                { tag: "own title", own: true },
                { tag: "100 units", text: "y".repeat(100) },
                { tag: "other case", text: "DÉJÀ PRISE" },
            ]
        }

        function test_title_limits(data) {
            Harness.addWork("Déjà prise", 0, 3)
            const id = addFullWork("Mon titre")
            openDetail(id)
            const page = openEdit("/update_title", "UpdateTitleView")
            const text = data.own ? "Mon titre" : data.text
            page.titleField.text = text
            confirm(page)
            tryCompare(root.stack, "busy", false)
            compare(root.stack.currentItem.objectName, "MediaView")
            compare(root.stored("name", id), text)
            verify(root.stored("updated_at", id) !== undefined)
        }

        function test_status_chips() {
            const id = addFullWork("Statuts")
            openDetail(id)
            const page = openEdit("/update_status", "UpdateStatusView")
            const chips = root.findAll(page, "statusChip")
            compare(chips.map(c => c.text), ["Terminée", "En cours", "Abandonnee", "Envie"])
            compare(chips.map(c => c.selected), [false, true, false, false])
            mouseClick(chips[2])
            compare(chips.map(c => c.selected), [false, false, true, false])
            mouseClick(chips[2])
            compare(chips.map(c => c.selected), [false, false, true, false], "the selected chip stays")
            confirm(page)
            tryCompare(root.stack, "busy", false)
            compare(Number(root.stored("status", id)), 2)
            compare(root.findOne(root.stack.currentItem, "appBarTitle").text, "Abandonnee")
        }

        function test_status_desired_moves_to_the_wishlist() {
            const id = addFullWork("Vers les envies")
            const detail = openDetail(id)
            verify(root.listHas(MediaProvider.medias, id))
            const page = openEdit("/update_status", "UpdateStatusView")
            mouseClick(chip(page, "statusChip", "Envie"))
            confirm(page)
            tryCompare(root.stack, "busy", false)
            compare(root.stack.currentItem, detail)
            compare(Number(root.stored("status", id)), 3)
            tryVerify(() => !root.listHas(MediaProvider.medias, id))
            tryVerify(() => root.listHas(MediaProvider.wishlist, id))
            compare(root.findOne(detail, "appBarTitle").text, "Envie")
            // Its sheet no longer offers the rating.
            mouseClick(root.findOne(detail, "moreButton"))
            tryCompare(root.mediaSheet, "opened", true)
            const labels = root.findAll(root.mediaSheet.contentItem, "sheetAction").map(a => a.text)
            compare(labels.length, 5)
            verify(labels.indexOf("Modifier l'évaluation") < 0)
        }

        function test_genres_toggle_and_order() {
            const id = addFullWork("Genres")
            const detail = openDetail(id)
            const page = openEdit("/update_category", "UpdateCategoryView")
            const chips = root.findAll(page, "categoryChip")
            compare(chips.length, MediaProvider.categories.length)
            // The linter types a list from C++ as QVariantList; at run time it is a JS array.
            compare(chips.map(c => c.text), MediaProvider.categories.map(c => c.name)) // qmllint disable type
            compare(chips.filter(c => c.selected).map(c => c.categoryId), [2, 5])
            // Drame off, Action on: the new genre comes last.
            mouseClick(chip(page, "categoryChip", "Drame"))
            mouseClick(chip(page, "categoryChip", "Action"))
            compare(chips.filter(c => c.selected).map(c => c.categoryId), [1, 5])
            confirm(page)
            tryCompare(root.stack, "busy", false)
            compare(storedState(id).genres, "1,5")
            compare(root.findOne(detail, "detailGenres").text, "Romance, Action")
        }

        function test_genres_all_removed() {
            const id = addFullWork("Plus de genre")
            const detail = openDetail(id)
            const page = openEdit("/update_category", "UpdateCategoryView")
            for (const c of root.findAll(page, "categoryChip").filter(c => c.selected))
                mouseClick(c)
            compare(root.findAll(page, "categoryChip").filter(c => c.selected).length, 0)
            confirm(page)
            tryCompare(root.stack, "busy", false)
            compare(Number(Harness.scalar("SELECT COUNT(*) FROM media_category WHERE media_id = " + id)), 0)
            compare(root.findOne(detail, "detailGenres").text, "")
            compare(root.snackbar.message, "Modifications enregistrée")
        }

        function test_genres_add_button_opens_the_sheet() {
            const id = addFullWork("Nouveau genre")
            openDetail(id)
            const page = openEdit("/update_category", "UpdateCategoryView")
            const button = root.findOne(page, "addCategoryButton")
            compare(button.text, "Ajouter une catégorie")
            mouseClick(button)
            tryCompare(root.addCategorySheet, "opened", true)
            root.addCategorySheet.close()
            tryCompare(root.addCategorySheet, "visible", false)
            // A genre created meanwhile shows among the chips, unselected.
            const genres = MediaProvider.categories.length
            verify(MediaProvider.createCategory("Genre ajouté " + Date.now()))
            // Genres are written away from the window.
            tryVerify(() => MediaProvider.categories.length === genres + 1)
            const chips = root.findAll(page, "categoryChip")
            compare(chips.length, MediaProvider.categories.length)
            verify(!chips[chips.length - 1].selected)
        }

        function test_image_screen_texts() {
            const id = addFullWork("Couverture")
            openDetail(id)
            MediaFormProvider.setImagePath(Harness.writePng("stale.png", 10, 10, "#000000"))
            const page = openEdit("/update_image", "UpdateImage")
            // The wizard's file does not carry over.
            tryCompare(MediaProvider, "selectedHasImage", false)
            compare(page.picker.coverSource, MediaProvider.mediaSelected.coverSource)
            compare(String(page.picker.pickedUrl), "")
            compare(root.findOne(page, "imageCaptionText").text, "Ajouter une photo",
                    "even for a work with a cover")
            // The linter types a map from C++ as QVariantMap; at run time it is a JS object.
            compare(root.findOne(page, "imageCaptionIcon").name, AppIconsWidgets.mediaImage.name) // qmllint disable type
            compare(root.findOne(page, "imageAdvice").text,
                    "Préférez une photo au format portrait, idéalement de taille 720x1080px pour un rendu optimal.")
            const before = Harness.openedUrls().length
            mouseClick(root.findOne(page, "googleImagesButton"))
            compare(Harness.openedUrls().length, before + 1)
            verify(Harness.openedUrls()[before].indexOf("Couverture") >= 0)
        }

        function test_image_confirm_without_picking_keeps_the_cover() {
            const id = addFullWork("Garde sa couverture")
            openDetail(id)
            const before = root.stored("hex(image)", id)
            const page = openEdit("/update_image", "UpdateImage")
            tryCompare(MediaProvider, "selectedHasImage", false)
            confirm(page)
            tryCompare(root.stack, "busy", false)
            compare(root.stack.currentItem.objectName, "MediaView")
            compare(root.stored("hex(image)", id), before)
            verify(root.stored("updated_at", id) !== undefined)
        }

        function pickFile(page, path) {
            Harness.setNextPickedFile(path)
            const opened = Harness.dialogOpenCount
            mouseClick(page.picker)
            compare(Harness.dialogOpenCount, opened + 1)
            tryCompare(MediaProvider, "selectedHasImage", true)
        }

        function test_image_picked_replaces_the_cover() {
            const picked = Harness.writePng("picked.png", 40, 70, "#ff0000")
            // A twin holding the same bytes, to compare with in SQL.
            const twin = Harness.addWork("Jumelle", 0, 3, [], 2, 0, picked)
            const id = addFullWork("Nouvelle couverture")
            const detail = openDetail(id)
            const page = openEdit("/update_image", "UpdateImage")
            tryCompare(MediaProvider, "selectedHasImage", false)
            pickFile(page, picked)
            compare(String(page.picker.pickedUrl), String(MediaProvider.selectedImageUrl))
            compare(root.findOne(page, "imageCaptionText").text, "Modifier la photo")
            compare(root.findOne(page, "imageCaptionIcon").name, AppIconsWidgets.edit.name)
            const oldSource = MediaProvider.mediaSelected.coverSource
            confirm(page)
            tryCompare(root.stack, "busy", false)
            compare(root.stack.currentItem, detail)
            compare(Number(Harness.scalar("SELECT (SELECT image FROM media WHERE id = " + id
                                          + ") = (SELECT image FROM media WHERE id = " + twin + ")")), 1)
            compare(root.snackbar.message, "Modifications enregistrée")
            compare(storedState(id).genres, "2,5")
            compare(root.stored("review", id), "Mon avis")
            // The detail screen draws the new cover, not the old one.
            const cover = root.findOne(detail, "detailCover")
            verify(MediaProvider.mediaSelected.coverSource !== oldSource)
            compare(String(cover.source), MediaProvider.mediaSelected.coverSource)
            tryCompare(cover, "status", Image.Ready)
            const grid = MediaProvider.medias
            tryVerify(() => { for (let i = 0; i < grid.count; ++i)
                                  if (grid.get(i).id === id) return grid.get(i).coverSource === cover.source.toString()
                              return false }, 2000, "the grid and the detail screen agree")
            // The picked file does not linger for the next wizard.
            compare(MediaProvider.selectedHasImage, false)
            compare(MediaFormProvider.hasImage, false, "nor in the wizard")
        }

        // The top bars' back and close actions are plain icon buttons.
        function test_back_and_close_buttons_have_no_ring() {
            const id = addFullWork("Sans anneau")
            const detail = openDetail(id)
            const back = root.findOne(detail, "backButton")
            compare(root.findOne(back, "iconButtonBackground").border.width, 0)
            const page = openEdit("/update_title", "UpdateTitleView")
            const close = root.findOne(page, "closeButton")
            compare(root.findOne(close, "iconButtonBackground").border.width, 0)
            compare(close.width, 40)
        }

        function test_closing_an_edit_screen_empties_the_picked_picture_data() {
            return [
                { tag: "cancelled", leave: page => cancelEdit(page) },
                { tag: "saved", leave: page => confirm(page) },
            ]
        }

        function test_closing_an_edit_screen_empties_the_picked_picture(data) {
            const id = addFullWork("Photo oubliée " + data.tag)
            openDetail(id)
            const page = openEdit("/update_image", "UpdateImage")
            tryCompare(MediaProvider, "selectedHasImage", false)
            pickFile(page, Harness.writePng("oubliee.png", 30, 30, "#123456"))
            data.leave(page)
            tryCompare(root.stack, "busy", false)
            compare(root.stack.currentItem.objectName, "MediaView")
            tryCompare(MediaProvider, "selectedHasImage", false)
        }

        function test_image_cancelled_dialog_changes_nothing() {
            const id = addFullWork("Dialogue annulé")
            openDetail(id)
            const page = openEdit("/update_image", "UpdateImage")
            tryCompare(MediaProvider, "selectedHasImage", false)
            Harness.setNextPickedFile("")
            const opened = Harness.dialogOpenCount
            mouseClick(page.picker)
            compare(Harness.dialogOpenCount, opened + 1)
            wait(0)
            compare(MediaProvider.selectedHasImage, false)
            compare(root.findOne(page, "imageCaptionText").text, "Ajouter une photo")
        }

        function test_failed_save_keeps_the_screen_open() {
            const picked = Harness.writePng("vanishing.png", 40, 70, "#00ff00")
            const id = addFullWork("Fichier disparu")
            openDetail(id)
            const before = storedState(id)
            const page = openEdit("/update_image", "UpdateImage")
            tryCompare(MediaProvider, "selectedHasImage", false)
            pickFile(page, picked)
            verify(Harness.removeFile(picked))
            confirm(page)
            compare(root.stack.currentItem, page, "the screen stays")
            tryVerify(() => root.snackbar.shown)
            compare(root.snackbar.message,
                    "L'image choisie ne peut pas être lue : la modification n'a pas été enregistrée.")
            compare(storedState(id), before)
            compare(root.stored("updated_at", id), undefined)
        }

        function test_failed_save_puts_the_stored_value_back_data() {
            return [
                { tag: "status", route: "/update_status", screen: "UpdateStatusView",
                  change: page => mouseClick(chip(page, "statusChip", "Terminée")) },
                { tag: "review", route: "/update_review", screen: "UpdateReview",
                  change: page => { rateTo(page.rate, 5); page.reviewField.text = "Nouveau" } },
                { tag: "genres", route: "/update_category", screen: "UpdateCategoryView",
                  change: page => mouseClick(chip(page, "categoryChip", "Drame")) },
                { tag: "title", route: "/update_title", screen: "UpdateTitleView",
                  change: page => { page.titleField.text = "Refusé par la base" } },
            ]
        }

        function test_failed_save_puts_the_stored_value_back(data) {
            const id = addFullWork("Base fermée " + data.tag)
            const detail = openDetail(id)
            const memory = memoryState()
            const page = openEdit(data.route, data.screen)
            if (data.tag === "review")
                tryCompare(page.reviewField, "text", "Mon avis")
            data.change(page)
            root.breakSaves()
            confirm(page)
            compare(root.stack.currentItem, page, "the screen stays")
            tryCompare(root.snackbar, "message",
                       "La base de données a refusé ces valeurs : la modification n'a pas été enregistrée.")
            compare(memoryState(), memory)
            compare(root.findOne(detail, "appBarTitle").text, "En cours")
            // Once the database accepts it again the same screen saves.
            root.repairDatabase()
            confirm(page)
            tryCompare(root.stack, "busy", false)
            compare(root.stack.currentItem, detail)
            compare(root.snackbar.message, "Modifications enregistrée")
            verify(root.stored("updated_at", id) !== undefined)
        }

        function test_review_screen() {
            const id = addFullWork("Avis")
            const detail = openDetail(id)
            const page = openEdit("/update_review", "UpdateReview")
            tryCompare(page.reviewField, "text", "Mon avis")
            compare(page.reviewField.placeholderText, "Votre avis")
            compare(page.reviewField.maxLines, 8)
            compare(page.rate.initialRating, 3)
            page.reviewField.text = "Revu et corrigé"
            rateTo(page.rate, 5)
            confirm(page)
            tryCompare(root.stack, "busy", false)
            compare(root.stack.currentItem, detail)
            compare(root.stored("review", id), "Revu et corrigé")
            compare(Number(root.stored("rating", id)), 5)
            compare(root.findOne(detail, "detailReview").text, "Revu et corrigé")
            compare(root.findAll(detail, "detailStar").filter(s => !Qt.colorEqual(s.effectiveColor, AppThemeLight.grey)).length, 5)
        }

        // A pasted book of a megabyte, with an emoji at the end of the
        // first piece: shown whole, edited at both ends and across the
        // joint, and saved whole, every character in its place.
        function test_a_megabyte_review_shows_and_saves_whole() {
            const line = "Une phrase de critique assez longue pour remplir une ligne entière. "
            let book = ""
            for (let i = 0; book.length < 1000000; ++i)
                book += (i % 7 === 6) ? line + "\n" : line
            const k = book.lastIndexOf("\n", 1990)
            const review = book.slice(0, k) + "\u{1F600}" + book.slice(k) + " FIN"
            const id = Harness.addWork("Pavé", 0, 4)
            Harness.exec("UPDATE media SET review = '" + review + "' WHERE id = " + id)
            openDetail(id)
            const page = openEdit("/update_review", "UpdateReview")
            tryCompare(page.reviewField, "text", review)
            compare(page.reviewField.currentText(), review)
            const pieces = root.findAll(page, "textArea")
            verify(pieces.length > 0 && pieces.length < 40, "only the pieces near the view are made: " + pieces.length)
            compare(page.reviewField.pieces.piece(0).length, k + 3, "the first piece ends with the emoji and a line end")

            // Typed at the start and at the end; two Backspaces at the start
            // of the second piece take the line end and the emoji before it.
            page.reviewField.focusPiece(0, 0)
            keyClick(Qt.Key_A)
            page.reviewField.focusPiece(10000, -1)
            keyClick(Qt.Key_Z)
            page.reviewField.focusPiece(0, -1)
            keyClick(Qt.Key_Right)
            keyClick(Qt.Key_Backspace)
            keyClick(Qt.Key_Backspace)
            const expected = "a" + review.slice(0, k) + review.slice(k + 3) + "z"
            compare(page.reviewField.currentText().length, expected.length)
            compare(page.reviewField.currentText(), expected)
            confirm(page)
            tryCompare(root.stack, "busy", false)
            compare(root.stored("review", id), expected)
            compare(MediaProvider.mediaSelected.review, expected)
        }
    }
}
