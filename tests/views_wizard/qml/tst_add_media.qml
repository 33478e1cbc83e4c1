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

    SignalSpy {
        id: formChanges
        target: MediaFormProvider
        signalName: "changed"
    }
    SignalSpy {
        id: mediaChanges
        signalName: "changed"
    }
    SignalSpy {
        id: confirmations
        signalName: "confirmed"
    }

    TestCase {
        id: tc
        name: "AddMedia"
        when: windowShown

        property var wizard: null

        function initTestCase() {
            Navigator.attach(stack, snackbar, messages)
            Navigator.attachSheets(addMediaSheet, mediaSheet, addCategorySheet)
            tryVerify(() => MediaProvider.mediaTypes.length === 7 && MediaProvider.categories.length >= 14)
        }

        function init() {
            snackbar.hide()
            stack.pop(null, StackView.Immediate)
            Harness.clearWorks()
            MediaFormProvider.resetMediaForm()
            GlobalProvider.setMenuIndex(0)
            wizard = null
        }

        function cleanup() {
            mediaChanges.target = null
            confirmations.target = null
            if (wizard && wizard.closeDialog.opened)
                wizard.closeDialog.close()
            addCategorySheet.close()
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

        function sqlText(s) {
            return "'" + String(s).replace(/'/g, "''") + "'"
        }

        // A library with one stored work, opened from the add sheet with
        // the "Films" type, as the home screen does.
        function prepareLibrary() {
            Harness.addWork("Existant", 0, 3, [], 2)
            MediaProvider.refreshMediaCount()
            MediaProvider.loadMedia()
            MediaFormProvider.setMediaType(2)
        }

        function openWizard() {
            wizard = Navigator.pushNamed("/add_media")
            verify(wizard)
            tryCompare(stack, "busy", false)
            // The wizard starts the rating at 1 and the title page sets the
            // status once the screen is up.
            tryCompare(MediaFormProvider, "rating", 1)
            tryVerify(() => page(0).titleField.activeFocus, 2000, "the title field takes the focus")
            return wizard
        }

        function page(i) {
            return wizard.pages[i]
        }

        function chip(pageItem, name) {
            const c = findChild(pageItem, name)
            verify(c, name)
            return c
        }

        function press(button) {
            verify(button.visible, button.objectName + " shown")
            mouseClick(button)
            tryCompare(wizard, "animating", false)
        }

        function next() {
            press(wizard.mainButton)
        }

        function mainLabel() {
            return findChild(wizard.mainButton, "primaryButtonLabel").text
        }

        // Taps the message once it has faded in.
        function tapMessage() {
            tryCompare(snackbar.bubble, "opacity", 1)
            mouseClick(snackbar.bubble)
        }

        function goToTitleNext(title) {
            page(0).titleField.text = title
            next()
            compare(wizard.currentIndex, 1, "left the title page")
        }

        // ----- page count and bottom bar ------------------------------------

        function test_library_has_four_steps_and_rates_on_the_review_page() {
            prepareLibrary()
            openWizard()
            compare(MediaFormProvider.statut, StatusEnum.Finished)
            verify(chip(page(0), "statusChip0").selected, "Terminée preselected")
            verify(!chip(page(0), "statusChip3").selected)
            compare(wizard.pageCount, 4)
            compare(wizard.pageIndex.pageCount, 4)
            verify(wizard.closeButton.visible)
            verify(!page(0).typeSection.visible, "no type choice once works exist")

            page(0).titleField.text = "Le Hobbit"
            const expected = [
                { back: false, label: "Continuer", rate: false },
                { back: true, label: "Continuer", rate: false },
                { back: true, label: "Continuer", rate: false },
                { back: true, label: "Terminer", rate: true },
            ]
            for (let i = 0; i < 4; ++i) {
                compare(wizard.currentIndex, i)
                compare(wizard.pageIndex.currentIndex, i)
                compare(wizard.backButton.visible, expected[i].back, "Retour on page " + i)
                compare(mainLabel(), expected[i].label, "label on page " + i)
                compare(findChild(wizard.mainButton, "finishMark").visible, expected[i].label === "Terminer")
                compare(wizard.rateLoader.active, expected[i].rate, "rating control on page " + i)
                if (i < 3)
                    next()
            }
            compare(wizard.rateLoader.item.initialRating, 1, "the rating starts at one star")
            verify(wizard.backButton.width < wizard.mainButton.width / 1.9, "Retour takes a third")

            press(wizard.backButton)
            compare(wizard.currentIndex, 2)
            verify(!wizard.rateLoader.active)
        }

        function test_wishlist_has_three_steps_and_no_tap_action() {
            prepareLibrary()
            GlobalProvider.setMenuIndex(1)
            openWizard()
            tryCompare(MediaFormProvider, "statut", StatusEnum.Desired)
            verify(chip(page(0), "statusChip3").selected, "Envie preselected")
            compare(wizard.pageCount, 3)
            compare(wizard.pageIndex.pageCount, 3)

            goToTitleNext("Dune")
            compare(mainLabel(), "Continuer")
            next()
            compare(wizard.currentIndex, 2)
            compare(mainLabel(), "Terminer", "the photo page is the last one")
            verify(!wizard.rateLoader.active)

            next()
            tryCompare(stack, "depth", 1)
            compare(snackbar.shown, true)
            compare(snackbar.message, "Ajouté à la liste des envies")
            compare(snackbar._onClick, null, "no tap action")
            compare(snackbar.bubble.imageSource, "", "no picture, no thumbnail")
            compare(Harness.scalar("SELECT status FROM media WHERE name = 'Dune'"), 3)
            compare(Harness.scalar("SELECT rating FROM media WHERE name = 'Dune'"), 1)
            tryVerify(() => MediaProvider.wishlist.count === 1 && MediaProvider.wishlist.get(0).name === "Dune",
                      2000, "the wishlist reloads")

            tapMessage()
            compare(snackbar.shown, false)
            compare(stack.depth, 1, "a tap only dismisses")
        }

        function test_status_chips_switch_the_page_count() {
            prepareLibrary()
            openWizard()
            mouseClick(chip(page(0), "statusChip3"))
            compare(MediaFormProvider.statut, StatusEnum.Desired)
            compare(wizard.pageCount, 3)
            compare(wizard.pageIndex.pageCount, 3)
            mouseClick(chip(page(0), "statusChip1"))
            compare(MediaFormProvider.statut, StatusEnum.InProgress)
            compare(wizard.pageCount, 4)

            formChanges.clear()
            mouseClick(chip(page(0), "statusChip1"))
            compare(formChanges.count, 0, "tapping the selected chip does nothing")
        }

        // ----- title page -----------------------------------------------------

        function test_title_validation_data() {
            return [
                { tag: "empty", title: "", error: "Veuillez entrer un titre" },
                { tag: "spaces only", title: "   ", error: "" },
                { tag: "100 units", title: "a".repeat(100), error: "" },
                { tag: "101 units", title: "a".repeat(101), error: "Le titre ne peut pas dépasser 100 caractères" },
                { tag: "50 emoji", title: "\u{1F600}".repeat(50), error: "" },
                { tag: "51 emoji", title: "\u{1F600}".repeat(51),
                  error: "Le titre ne peut pas dépasser 100 caractères (un emoji ou certains signes en comptent deux)" },
                { tag: "101 emoji", title: "\u{1F600}".repeat(101), error: "Le titre ne peut pas dépasser 100 caractères" },
                { tag: "edge spaces kept", title: " Dune ", error: "" },
            ]
        }

        function test_title_validation(data) {
            prepareLibrary()
            openWizard()
            page(0).titleField.text = data.title
            next()
            compare(page(0).titleField.errorText, data.error)
            if (data.error !== "") {
                compare(wizard.currentIndex, 0, "stays on the title page")
                verify(page(0).titleField.activeFocus, "the focus goes to the field to correct it")
                compare(MediaFormProvider.name, "", "a refused title is not stored")
            } else {
                compare(wizard.currentIndex, 1)
                compare(MediaFormProvider.name, data.title, "stored as typed")
            }
        }

        function test_accepted_long_title_is_saved() {
            // The longest title the page lets through is one the table takes.
            prepareLibrary()
            openWizard()
            const title = "\u{1F600}".repeat(50)
            goToTitleNext(title)
            next()
            next()
            next()
            tryCompare(stack, "depth", 1)
            compare(Harness.scalar("SELECT COUNT(*) FROM media WHERE name = " + sqlText(title)), 1)
        }

        function test_title_must_be_unique_data() {
            return [
                { tag: "same title", title: "Dune", free: false },
                { tag: "other case", title: "dune", free: true },
                { tag: "trailing space", title: "Dune ", free: true },
            ]
        }

        function test_title_must_be_unique(data) {
            prepareLibrary()
            Harness.addWork("Dune", 0, 4, [], 1)
            openWizard()
            page(0).titleField.text = data.title
            next()
            if (data.free) {
                compare(wizard.currentIndex, 1)
                compare(snackbar.shown, false)
            } else {
                compare(wizard.currentIndex, 0, "stays on the title page")
                compare(snackbar.shown, true)
                compare(snackbar.message, "Le nom du média doit être unique.")
                compare(snackbar._onClick, null)
                compare(page(0).titleField.errorText, "")
                // The bubble leaves "Continuer" in sight.
                tryVerify(() => snackbar.bubble.opacity === 1
                          && snackbar.bubble.mapToItem(root, 0, snackbar.bubble.height).y + 8
                             <= wizard.mainButton.mapToItem(root, 0, 0).y,
                          2000, "bubble above the button")
                verify(wizard.mainButton.mapToItem(root, 0, wizard.mainButton.height).y <= root.height)
            }
        }

        // "Terminer" on a file that refuses the write: the wizard stays as
        // typed and says why, in words of the user.
        function test_terminer_on_a_file_that_refuses_the_write_data() {
            return [
                { tag: "full disk", fault: "PRAGMA max_page_count = ", heal: "PRAGMA max_page_count = 1073741823",
                  message: "Le disque est plein : l'oeuvre n'a pas été enregistrée." },
                { tag: "read-only", fault: "PRAGMA query_only = 1", heal: "PRAGMA query_only = 0",
                  message: "La base de données est en lecture seule : l'oeuvre n'a pas été enregistrée." },
            ]
        }

        function test_terminer_on_a_file_that_refuses_the_write(data) {
            prepareLibrary()
            openWizard()
            goToTitleNext("Refusée")
            next()
            // A cover that needs pages the file cannot add.
            Harness.setNextPickedFile(Harness.writeBytes("large.bin", "x".repeat(300000)))
            mouseClick(page(2).picker)
            tryCompare(MediaFormProvider, "hasImage", true)
            next()
            page(3).reviewField.text = "Mon avis"
            const count = Harness.scalar("SELECT COUNT(*) FROM media")
            Harness.exec(data.tag === "full disk" ? data.fault + Harness.scalar("PRAGMA page_count") : data.fault)
            next()
            // The cover is read on a worker first: heal once the write is done.
            tryCompare(MediaFormProvider, "saving", false)
            Harness.exec(data.heal)
            compare(stack.currentItem, wizard, "the wizard stays open")
            tryCompare(snackbar, "shown", true)
            compare(snackbar.message, data.message)
            compare(Harness.scalar("SELECT COUNT(*) FROM media"), count)
            compare(MediaFormProvider.name, "Refusée")
            compare(page(3).reviewField.text, "Mon avis")
            tryVerify(() => snackbar.bubble.opacity === 1
                      && snackbar.bubble.mapToItem(root, 0, snackbar.bubble.height).y
                         <= wizard.mainButton.mapToItem(root, 0, 0).y,
                      2000, "\"Terminer\" stays in sight")
        }

        function test_typing_a_title_notifies_the_media_holder() {
            prepareLibrary()
            openWizard()
            mediaChanges.target = MediaProvider
            mediaChanges.clear()
            const spy = mediaChanges
            keyClick(Qt.Key_D)
            keyClick(Qt.Key_U)
            compare(page(0).titleField.text, "du")
            compare(spy.count, 2, "one notification per change")
        }

        function test_first_run_offers_the_media_type() {
            MediaProvider.refreshMediaCount()
            compare(MediaProvider.mediaCount, 0)
            openWizard()
            verify(!wizard.closeButton.visible, "the first work has to be added")
            verify(page(0).typeSection.visible)
            tryCompare(MediaFormProvider, "mediaType", MediaProvider.mediaTypes[0].id)
            const first = chip(page(0), "typeChip" + MediaProvider.mediaTypes[0].id)
            const second = chip(page(0), "typeChip" + MediaProvider.mediaTypes[1].id)
            compare(first.text, "Livres")
            verify(first.selected)
            verify(!second.selected)
            compare(page(0).typeChips.count, 7)

            mouseClick(second)
            compare(MediaFormProvider.mediaType, MediaProvider.mediaTypes[1].id)
            verify(second.selected)
            verify(!first.selected)

            goToTitleNext("Premier")
            next()
            next()
            next()
            tryCompare(stack, "depth", 1)
            compare(Harness.scalar("SELECT media_type_id FROM media WHERE name = 'Premier'"), 2)
            compare(MediaProvider.mediaCount, 1)
        }

        // ----- the whole road -------------------------------------------------

        function test_road_to_the_library() {
            prepareLibrary()
            const countBefore = MediaProvider.mediaCount
            openWizard()

            // Title, typed.
            for (const k of [Qt.Key_H, Qt.Key_O, Qt.Key_B, Qt.Key_B, Qt.Key_I, Qt.Key_T])
                keyClick(k)
            compare(page(0).titleField.text, "hobbit")
            next()
            compare(wizard.currentIndex, 1)
            compare(MediaFormProvider.name, "hobbit")

            // Genres, in the order tapped.
            const drame = chip(page(1), "genreChip2")
            const action = chip(page(1), "genreChip1")
            mouseClick(drame)
            mouseClick(action)
            verify(drame.selected && action.selected)
            verify(findChild(drame, "chipCheckmark").visible, "selected chips show a check mark")
            // Choice chips: black with a white label once selected.
            compare(String(drame.backgroundColor), "#000000")
            compare(String(findChild(drame, "chipLabel").color), "#ffffff")
            compare(String(chip(page(1), "genreChip3").backgroundColor), String(AppThemeLight.offWhite))
            verify(!chip(page(1), "genreChip3").selected)
            next()

            // Cover.
            compare(page(2).captionText.text, "Ajouter une photo")
            const png = Harness.writePng("road.png", 60, 90, "#aa3322")
            Harness.setNextPickedFile(png)
            mouseClick(page(2).picker)
            tryCompare(MediaFormProvider, "hasImage", true)
            compare(MediaFormProvider.imagePath, png)
            compare(page(2).captionText.text, "Modifier la photo")
            tryCompare(page(2).picker.image, "status", Image.Ready)
            next()

            // Review.
            compare(wizard.currentIndex, 3)
            tryVerify(() => page(3).reviewField.activeFocus, 2000, "the review field takes the focus")
            page(3).reviewField.text = "Un voyage."
            next()

            tryCompare(stack, "depth", 1)
            const id = Harness.scalar("SELECT id FROM media WHERE name = 'hobbit'")
            verify(id > 0, "the work is stored")
            compare(Harness.scalar("SELECT status FROM media WHERE id = " + id), 0)
            compare(Harness.scalar("SELECT rating FROM media WHERE id = " + id), 1)
            compare(Harness.scalar("SELECT review FROM media WHERE id = " + id), "Un voyage.")
            compare(Harness.scalar("SELECT media_type_id FROM media WHERE id = " + id), 2)
            compare(Harness.scalar("SELECT group_concat(category_id, ',') FROM (SELECT category_id FROM media_category "
                                   + "WHERE media_id = " + id + " ORDER BY rowid)"), "2,1")
            // The cover is the picked file's bytes, unchanged.
            const ref = Harness.addWork("reference", 0, 3, [], 2, 0, png)
            verify(Harness.scalar("SELECT length(image) FROM media WHERE id = " + ref) > 0)
            compare(Harness.scalar("SELECT a.image = b.image FROM media a, media b WHERE a.id = " + id
                                   + " AND b.id = " + ref), 1)
            Harness.exec("DELETE FROM media WHERE id = " + ref)

            compare(MediaProvider.mediaCount, countBefore + 1)
            compare(MediaProvider.mediaSelected.id, id)
            compare(MediaProvider.mediaSelected.categories.length, 2)
            tryVerify(() => MediaProvider.medias.count > 0 && MediaProvider.medias.get(0).id === id,
                      2000, "the library reloads with the new work first")

            compare(MediaFormProvider.name, "", "the form is reset")
            compare(MediaFormProvider.hasImage, false)
            compare(MediaFormProvider.categoryIds.length, 0)

            compare(snackbar.shown, true)
            compare(snackbar.message, "Ajouté à la liste des oeuvres")
            verify(snackbar.bubble.imageSource !== "", "the cover is the thumbnail")
            tryCompare(snackbar.bubble.thumbnail, "status", Image.Ready)

            tapMessage()
            tryCompare(stack, "depth", 2)
            tryCompare(stack, "busy", false)
            compare(stack.currentItem.objectName, "MediaView", "the detail screen opened")
            compare(MediaProvider.mediaSelected.id, id, "the detail screen shows the new work")
        }

        // A 30 MB cover: "Terminer" stays busy until the work is stored, the
        // file holds the cover's exact bytes, the confirmation shows it as its
        // thumbnail and a tap on it opens the work.
        function test_a_30_mb_cover_is_saved_confirmed_and_opened() {
            prepareLibrary()
            openWizard()
            goToTitleNext("Panorama")
            next()
            const cover = Harness.writeLargePng("panorama.png", 30 * 1024 * 1024, "#22aa66")
            Harness.setNextPickedFile(cover)
            mouseClick(page(2).picker)
            tryCompare(MediaFormProvider, "hasImage", true)
            next()
            next()
            verify(wizard.mainButton.busy, "the button shows the save running")
            tryCompare(stack, "depth", 1, 30000)
            const id = Harness.scalar("SELECT id FROM media WHERE name = 'Panorama'")
            verify(id > 0, "the work is stored")
            compare(Harness.scalar("SELECT length(image) FROM media WHERE id = " + id), 30 * 1024 * 1024)
            const ref = Harness.addWork("reference", 0, 3, [], 2, 0, cover)
            compare(Harness.scalar("SELECT a.image = b.image FROM media a, media b WHERE a.id = " + id
                                   + " AND b.id = " + ref), 1, "the stored cover is the file's bytes")
            Harness.exec("DELETE FROM media WHERE id = " + ref)
            compare(MediaFormProvider.saving, false)

            compare(snackbar.message, "Ajouté à la liste des oeuvres")
            verify(snackbar.bubble.imageSource !== "", "the cover is the thumbnail")
            tryCompare(snackbar.bubble.thumbnail, "status", Image.Ready, 10000)
            tapMessage()
            tryCompare(stack, "depth", 2)
            tryCompare(stack, "busy", false)
            compare(stack.currentItem.objectName, "MediaView", "the detail screen opened")
            compare(MediaProvider.mediaSelected.id, id, "the detail screen shows the new work")
            // Later tests fill the file to its last page: give the cover's
            // pages back.
            stack.pop(null, StackView.Immediate)
            Harness.clearWorks()
            Harness.exec("VACUUM")
        }

        function test_rating_chosen_on_the_review_page_is_saved() {
            prepareLibrary()
            openWizard()
            goToTitleNext("Note")
            next()
            next()
            wizard.rateLoader.item.rated(4)
            compare(MediaFormProvider.rating, 4)
            // Coming back to the review page shows the rating chosen.
            press(wizard.backButton)
            next()
            compare(wizard.rateLoader.item.initialRating, 4)
            next()
            tryCompare(stack, "depth", 1)
            compare(Harness.scalar("SELECT rating FROM media WHERE name = 'Note'"), 4)
        }

        // "Terminer" shows it is working while the cover is read, and taps
        // meanwhile add nothing: the work is stored once.
        function test_terminer_while_saving_stores_the_work_once() {
            prepareLibrary()
            openWizard()
            goToTitleNext("Une fois")
            next()
            Harness.setNextPickedFile(Harness.writeBytes("big.bin", "x".repeat(4000000)))
            mouseClick(page(2).picker)
            tryCompare(MediaFormProvider, "hasImage", true)
            next()
            const before = Harness.scalar("SELECT COUNT(*) FROM media")
            wizard.submit()
            verify(wizard.mainButton.busy, "the button shows the save running")
            verify(findChild(wizard.mainButton, "primaryButtonBusy").visible)
            wizard.submit()
            if (stack.currentItem === wizard)
                mouseClick(wizard.mainButton)
            tryCompare(stack, "depth", 1)
            compare(Harness.scalar("SELECT COUNT(*) FROM media"), before + 1)
            compare(Harness.scalar("SELECT COUNT(*) FROM media WHERE name = 'Une fois'"), 1)
            compare(Harness.scalar("SELECT length(image) FROM media WHERE name = 'Une fois'"), 4000000)
            compare(snackbar.message, "Ajouté à la liste des oeuvres")
            compare(MediaFormProvider.saving, false)
        }

        Component {
            id: tappedButton
            PrimaryButton {
                property int taps: 0
                text: "Terminer"
                onClicked: taps++
            }
        }

        // A busy button ignores the mouse and the keyboard; once free it
        // answers again.
        function test_busy_primary_button_ignores_taps() {
            const button = createTemporaryObject(tappedButton, root, { width: 200 })
            button.busy = true
            button.forceActiveFocus()
            mouseClick(button)
            keyClick(Qt.Key_Space)
            compare(button.taps, 0)
            button.busy = false
            mouseClick(button)
            keyClick(Qt.Key_Space)
            compare(button.taps, 2)
        }

        function test_back_from_the_review_page_stores_the_review() {
            prepareLibrary()
            openWizard()
            goToTitleNext("Avis")
            next()
            next()
            page(3).reviewField.text = "Avis partiel"
            press(wizard.backButton)
            compare(wizard.currentIndex, 2)
            compare(MediaFormProvider.review, "Avis partiel")
        }

        function test_failed_save_keeps_the_wizard_open() {
            prepareLibrary()
            openWizard()
            goToTitleNext("Perdu")
            mouseClick(chip(page(1), "genreChip5"))
            next()
            const png = Harness.writePng("gone.png")
            Harness.setNextPickedFile(png)
            mouseClick(page(2).picker)
            tryCompare(MediaFormProvider, "hasImage", true)
            next()
            page(3).reviewField.text = "Toujours là"
            verify(Harness.removeFile(png))

            next()
            compare(stack.currentItem, wizard, "the wizard stays open")
            compare(wizard.currentIndex, 3)
            tryCompare(snackbar, "shown", true)
            compare(snackbar.message, "L'image choisie ne peut pas être lue : l'oeuvre n'a pas été enregistrée.")
            compare(Harness.scalar("SELECT COUNT(*) FROM media WHERE name = 'Perdu'"), 0)
            compare(MediaFormProvider.name, "Perdu")
            compare(MediaFormProvider.categoryIds.length, 1)
            compare(MediaFormProvider.hasImage, true)
            compare(MediaFormProvider.review, "Toujours là")
            compare(page(3).reviewField.text, "Toujours là")

            // Once the file is back, "Terminer" works again.
            Harness.writePng("gone.png")
            next()
            tryCompare(stack, "depth", 1)
            compare(Harness.scalar("SELECT COUNT(*) FROM media WHERE name = 'Perdu'"), 1)
            compare(snackbar.message, "Ajouté à la liste des oeuvres")
        }

        // ----- genre and photo pages -------------------------------------------

        function test_genre_page_follows_the_genre_list() {
            prepareLibrary()
            openWizard()
            goToTitleNext("Genres")
            const before = page(1).genreChips.count
            compare(before, MediaProvider.categories.length)
            compare(page(1).addGenreButton.text, "Ajouter un genre")
            mouseClick(page(1).addGenreButton)
            tryCompare(addCategorySheet, "opened", true)
            addCategorySheet.close()
            tryCompare(addCategorySheet, "visible", false)

            verify(MediaProvider.createCategory("Uchronie"))
            // Genres are written away from the window.
            tryCompare(page(1).genreChips, "count", before + 1)
            const added = MediaProvider.categories[MediaProvider.categories.length - 1]
            verify(!chip(page(1), "genreChip" + added.id).selected, "a new genre is not selected")
            verify(MediaProvider.removeCategory(added.id))
            tryCompare(page(1).genreChips, "count", before)
        }

        function test_web_image_search_uses_the_stored_title() {
            prepareLibrary()
            openWizard()
            goToTitleNext("Tom & Jerry")
            next()
            const before = Harness.openedUrls().length
            mouseClick(page(2).googleButton)
            const urls = Harness.openedUrls()
            compare(urls.length, before + 1)
            verify(String(urls[urls.length - 1]).indexOf("q=Tom%20%26%20Jerry") > 0, urls[urls.length - 1])
            compare(wizard.currentIndex, 2)
        }

        function test_a_picture_picked_before_never_becomes_the_new_works_cover() {
            prepareLibrary()
            // Picked on an image edit screen, or in a wizard left unsaved.
            MediaFormProvider.setImagePath(Harness.writePng("elsewhere.png"))
            openWizard()
            compare(MediaFormProvider.hasImage, false)
            goToTitleNext("Sans photo")
            next()
            compare(page(2).captionText.text, "Ajouter une photo")
            next()
            next()
            tryCompare(stack, "depth", 1)
            compare(Harness.scalar("SELECT image IS NULL FROM media WHERE name = 'Sans photo'"), 1)
        }

        function test_cancelled_picture_dialog_keeps_the_picture() {
            prepareLibrary()
            const png = Harness.writePng("kept.png")
            openWizard()
            goToTitleNext("Garde")
            next()
            Harness.setNextPickedFile(png)
            mouseClick(page(2).picker)
            tryCompare(MediaFormProvider, "imagePath", png)
            compare(page(2).captionText.text, "Modifier la photo")
            // Answers come back in order: once a later pick has landed, the
            // cancel before it has been handled, and it changed nothing.
            formChanges.clear()
            Harness.setNextPickedFile("")
            mouseClick(page(2).picker)
            const other = Harness.writePng("other.png")
            Harness.setNextPickedFile(other)
            mouseClick(page(2).picker)
            tryCompare(MediaFormProvider, "imagePath", other)
            compare(formChanges.count, 1, "the cancelled dialog stored nothing")
        }

        // ----- leaving without saving --------------------------------------

        function test_close_dialog() {
            prepareLibrary()
            MediaFormProvider.toggleCategoryId(3)
            openWizard()
            page(0).titleField.text = "Abandon"
            confirmations.target = wizard.closeDialog
            confirmations.clear()
            const confirmed = confirmations

            mouseClick(wizard.closeButton)
            tryCompare(wizard.closeDialog, "opened", true)
            const dialogTitle = findChild(wizard.closeDialog.contentItem, "closeDialogTitle")
            compare(dialogTitle.text, "Annuler l\u2019ajout ?")
            compare(findChild(wizard.closeDialog.contentItem, "closeDialogMessage").text,
                    "Voulez-vous vraiment annuler la saisie ?")
            compare(wizard.closeDialog.backButton.text, "Retour")
            compare(wizard.closeDialog.confirmButton.text, "Annuler l'ajout")
            compare(String(wizard.closeDialog.confirmButton.textStyle.color), String(AppThemeLight.red))

            mouseClick(wizard.closeDialog.backButton)
            tryCompare(wizard.closeDialog, "visible", false)
            compare(confirmed.count, 0)
            compare(stack.currentItem, wizard, "Retour keeps the wizard")

            mouseClick(wizard.closeButton)
            tryCompare(wizard.closeDialog, "opened", true)
            mouseClick(wizard.closeDialog.confirmButton)
            compare(confirmed.count, 1)
            tryCompare(stack, "depth", 1)
            compare(Harness.scalar("SELECT COUNT(*) FROM media WHERE name = 'Abandon'"), 0)
            compare(MediaFormProvider.categoryIds.length, 1, "the form is not reset")
            compare(MediaFormProvider.categoryIds[0], 3)
        }
    }
}
