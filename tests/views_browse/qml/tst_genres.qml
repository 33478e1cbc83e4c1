import QtQuick
import QtQuick.Controls
import QtTest
import Talvo
import TalvoTest

BrowseTestRoot {
    id: root

    MediasView {
        id: view
        width: 1000
        height: 700
    }

    TestCase {
        name: "Genres"
        when: windowShown

        property var filterPage: null
        property var genres: null

        function names() {
            // The linter types a list from C++ as QVariantList; at run time it is a JS array.
            return MediaProvider.categories.map(c => c.name) // qmllint disable type
        }

        // The rows made for the current list, top to bottom.
        function rows() {
            genres.list.forceLayout()
            return root.findAll(genres.list, "categoryRow").filter(r => r.visible).sort((a, b) => a.y - b.y)
        }

        function rowNames() {
            return rows().map(r => r.category.name)
        }

        function rowOf(name) {
            const r = rows().find(r => r.category.name === name)
            verify(r, "a row for " + name)
            return r
        }

        function inSheet(sheet, name) {
            return root.findAll(sheet.contentItem, name)[0]
        }

        // Adds a genre of that name when missing; returns its record.
        function ensureGenre(name) {
            if (!names().includes(name)) {
                verify(MediaProvider.createCategory(name))
                // Genres are written away from the window.
                tryVerify(() => names().includes(name))
            }
            // The linter types a list from C++ as QVariantList; at run time it is a JS array.
            return MediaProvider.categories.find(c => c.name === name) // qmllint disable type
        }

        function initTestCase() {
            tryVerify(() => MediaProvider.categories.length >= 14)
        }

        // The genre choice page of the library, then the genres screen over
        // it through the pencil.
        function init() {
            root.unwind()
            // A bubble left by the previous test sits above "Ajouter un
            // genre", over the last rows.
            root.snackbar.hide()
            Navigator.addCategorySheet.close()
            tryCompare(Navigator.addCategorySheet, "visible", false)
            waitForItemPolished(view.filters)
            mouseClick(view.filters.genreChip)
            tryVerify(() => root.stack.currentItem.objectName === "filterPage")
            filterPage = root.stack.currentItem
            mouseClick(root.findAll(filterPage, "filterEdit")[0])
            tryVerify(() => root.stack.currentItem.objectName === "categoriesIndex")
            genres = root.stack.currentItem
            genres.list.forceLayout()
        }

        function cleanup() {
            if (genres && genres.categorySheet) {
                const sheet = genres.categorySheet
                sheet.deleteDialog.close()
                sheet.close()
                tryCompare(sheet.deleteDialog, "visible", false)
                tryCompare(sheet, "visible", false)
            }
        }

        function test_listsEveryGenre() {
            compare(root.findAll(genres, "categoriesTitle")[0].text, "Genres")
            compare(genres.color, Qt.rgba(0, 0, 0, 0.9))
            verify(filterPage.visible, "the choice page shows through")
            compare(genres.list.count, names().length)
            compare(genres.categories.map(c => c.name), names())
            compare(rowNames(), names().slice(0, rowNames().length))
            compare(rowNames().slice(0, 2), ["Action", "Drame"])
            const first = rowOf("Action")
            compare(root.findAll(first, "categoryName")[0].color, Qt.color("white"))
            compare(root.findAll(first, "categoryDivider")[0].color, Qt.color("white"))
            const add = root.findAll(genres, "categoriesAdd")[0]
            compare(add.text, "Ajouter un genre")
            compare(add.height, 44)
        }

        function test_rowOpensTheGenreSheetWithFocus() {
            const polar = ensureGenre("Polar")
            genres.list.positionViewAtEnd()
            mouseClick(rowOf("Polar"))
            compare(MediaProvider.categorySelected, polar)
            const sheet = genres.categorySheet
            tryCompare(sheet, "opened", true)
            compare(sheet.field.text, "Polar")
            tryVerify(() => sheet.field.activeFocus)
            compare(sheet.field.placeholderText, "Nom du genre")
            compare(inSheet(sheet, "categorySheetRename").text, "Modifier")
            compare(inSheet(sheet, "categorySheetDelete").text, "Supprimer")
        }

        function test_renameValidatesOnlyOnTheButton() {
            const polar = ensureGenre("Polar")
            MediaProvider.setCategorySelected(polar)
            const sheet = genres.categorySheet
            genres.showBottomSheetCategory("Polar")
            tryCompare(sheet, "opened", true)
            tryVerify(() => sheet.field.activeFocus)
            sheet.field.selectAll()
            keyClick(Qt.Key_Delete)
            compare(sheet.field.text, "")
            compare(sheet.field.errorText, "", "nothing while typing")
            mouseClick(inSheet(sheet, "categorySheetRename"))
            compare(sheet.field.errorText, "Le nom du genre ne peut pas être vide")
            verify(sheet.opened)
            compare(polar.name, "Polar")

            mouseClick(sheet.field)
            tryVerify(() => sheet.field.activeFocus)
            keyClick(Qt.Key_N)
            keyClick(Qt.Key_O)
            keyClick(Qt.Key_I)
            keyClick(Qt.Key_R)
            compare(sheet.field.text, "noir")
            compare(sheet.field.errorText, "Le nom du genre ne peut pas être vide", "still until validated")
            mouseClick(inSheet(sheet, "categorySheetRename"))
            tryCompare(sheet, "visible", false)
            compare(polar.name, "noir")
            compare(Harness.scalar("SELECT name FROM categories WHERE id = " + polar.id), "noir")
            genres.list.positionViewAtEnd()
            verify(rowOf("noir"))

            // The choice page below shows the new name once the screen closes.
            mouseClick(root.findAll(genres, "categoriesClose")[0])
            tryCompare(root.stack, "currentItem", filterPage)
            verify(root.findText(filterPage, "filterChoice", "noir"))
            verify(MediaProvider.renameCategory(polar.id, "Polar"))
            tryVerify(() => names().includes("Polar"))
        }

        function test_refusedRenameKeepsTheSheetOpen() {
            const polar = ensureGenre("Polar")
            MediaProvider.setCategorySelected(polar)
            const sheet = genres.categorySheet
            genres.showBottomSheetCategory("Polar")
            tryCompare(sheet, "opened", true)
            sheet.field.text = "Action"
            mouseClick(inSheet(sheet, "categorySheetRename"))
            // The refusal comes back once the write was tried, away from the window.
            tryCompare(sheet.field, "errorText", "Ce genre existe déjà.")
            verify(sheet.opened)
            compare(sheet.field.text, "Action")
            tryVerify(() => sheet.field.activeFocus, 1000, "typing goes on in the field")
            compare(root.snackbar.shown, false, "told once, under the field")
            compare(polar.name, "Polar")
            compare(names().filter(n => n === "Action").length, 1)
        }

        function test_deleteThenCancelKeepsTheGenre() {
            const polar = ensureGenre("Polar")
            const count = names().length
            genres.list.positionViewAtEnd()
            mouseClick(rowOf("Polar"))
            const sheet = genres.categorySheet
            tryCompare(sheet, "opened", true)
            mouseClick(inSheet(sheet, "categorySheetDelete"))
            const dialog = sheet.deleteDialog
            tryCompare(dialog, "opened", true)
            compare(root.findAll(dialog.contentItem, "deleteCategoryTitle")[0].text, "Supprimer ce genre ?")
            compare(root.findAll(dialog.contentItem, "deleteCategoryMessage")[0].text,
                    "Si vous supprimez ce genre, tous les films qui lui sont associés seront détachés.")
            const confirm = root.findAll(dialog.contentItem, "deleteCategoryConfirm")[0]
            compare(confirm.textStyle.color, AppThemeLight.red)
            mouseClick(root.findAll(dialog.contentItem, "deleteCategoryCancel")[0])
            tryCompare(dialog, "visible", false)
            tryCompare(sheet, "visible", false)
            compare(names().length, count)
            verify(names().includes("Polar"))
            compare(Harness.scalar("SELECT COUNT(*) FROM categories WHERE id = " + polar.id), 1)
        }

        function test_deleteThenConfirmRemovesTheGenre() {
            const gone = ensureGenre("Péplum")
            const count = names().length
            genres.list.positionViewAtEnd()
            mouseClick(rowOf("Péplum"))
            const sheet = genres.categorySheet
            tryCompare(sheet, "opened", true)
            mouseClick(inSheet(sheet, "categorySheetDelete"))
            tryCompare(sheet.deleteDialog, "opened", true)
            mouseClick(root.findAll(sheet.deleteDialog.contentItem, "deleteCategoryConfirm")[0])
            tryCompare(sheet.deleteDialog, "visible", false)
            tryCompare(sheet, "visible", false)
            compare(names().length, count - 1)
            verify(!names().includes("Péplum"))
            verify(!rowNames().includes("Péplum"))
            compare(Harness.scalar("SELECT COUNT(*) FROM categories WHERE name = 'Péplum'"), 0)
        }

        function test_addGenre() {
            if (names().includes("Western"))
                // The linter types a list from C++ as QVariantList; at run time it is a JS array.
                verify(MediaProvider.removeCategory(MediaProvider.categories.find(c => c.name === "Western").id)) // qmllint disable type
            tryVerify(() => !names().includes("Western"))
            const sheet = Navigator.addCategorySheet
            mouseClick(root.findAll(genres, "categoriesAdd")[0])
            tryCompare(sheet, "opened", true)
            tryVerify(() => sheet.field.activeFocus)
            compare(sheet.field.placeholderText, "Ajouter une catégorie")
            const add = inSheet(sheet, "addCategorySheetAdd")
            compare(add.text, "Ajouter")
            compare(add.textStyle.pixelSize, 14)

            mouseClick(add)
            compare(sheet.field.errorText, "Veuillez entrer un nom de catégorie")
            verify(sheet.opened)
            tryVerify(() => sheet.field.activeFocus, 1000, "the field keeps the keyboard")
            keyClick(Qt.Key_W)
            compare(sheet.field.text, "w")
            sheet.field.text = ""

            const count = names().length
            sheet.field.text = "Western"
            mouseClick(add)
            tryCompare(sheet, "visible", false)
            compare(names().length, count + 1)
            compare(names()[count], "Western", "at the end")
            compare(root.snackbar.message, "Le genre a bien été ajouté")
            verify(root.snackbar.shown)
            genres.list.positionViewAtEnd()
            compare(rowNames()[rowNames().length - 1], "Western")

            // Opened again, the field starts empty.
            Navigator.showBottomSheetAddCategory()
            tryCompare(sheet, "opened", true)
            compare(sheet.field.text, "")
            compare(sheet.field.errorText, "")
        }

        function test_addingAnExistingNameKeepsTheSheetOpen() {
            const sheet = Navigator.addCategorySheet
            Navigator.showBottomSheetAddCategory()
            tryCompare(sheet, "opened", true)
            const count = names().length
            sheet.field.text = "Drame"
            mouseClick(inSheet(sheet, "addCategorySheetAdd"))
            // The refusal comes back once the write was tried, away from the window.
            tryCompare(sheet.field, "errorText", "Ce genre existe déjà.")
            verify(sheet.opened)
            compare(sheet.field.text, "Drame")
            tryVerify(() => sheet.field.activeFocus, 1000, "typing goes on in the field")
            compare(names().length, count)
            mouseClick(inSheet(sheet, "addCategorySheetBack"))
            tryCompare(sheet, "visible", false)
        }

        function test_grabHandlesAreCentred_data() {
            return [
                { tag: "add sheet", sheet: () => Navigator.addCategorySheet, handle: "addCategorySheetHandle",
                  open: () => Navigator.showBottomSheetAddCategory() },
                { tag: "genre sheet", sheet: () => genres.categorySheet, handle: "categorySheetHandle",
                  open: () => genres.showBottomSheetCategory("Action") },
            ]
        }

        function test_grabHandlesAreCentred(data) {
            const sheet = data.sheet()
            data.open()
            tryCompare(sheet, "opened", true)
            const handle = inSheet(sheet, data.handle)
            const centre = handle.mapToItem(null, handle.width / 2, 0).x
            const sheetCentre = sheet.contentItem.mapToItem(null, sheet.contentItem.width / 2, 0).x
            fuzzyCompare(centre, sheetCentre, 0.5)
            compare(String(handle.color), "#dddfe1", "the genre sheets' own grey")
            sheet.close()
            tryCompare(sheet, "visible", false)
        }

        function test_closeReturnsToTheChoicePage() {
            if (names().includes("Espionnage"))
                // The linter types a list from C++ as QVariantList; at run time it is a JS array.
                verify(MediaProvider.removeCategory(MediaProvider.categories.find(c => c.name === "Espionnage").id)) // qmllint disable type
            tryVerify(() => !names().includes("Espionnage"))
            ensureGenre("Espionnage")
            compare(genres.list.count, names().length)
            mouseClick(root.findAll(genres, "categoriesClose")[0])
            tryCompare(root.stack, "currentItem", filterPage)
            compare(root.findAll(filterPage, "filterChoice").map(c => c.text), names())
            verify(root.findText(filterPage, "filterChoice", "Espionnage"))
            mouseClick(root.findAll(filterPage, "filterClose")[0])
            tryCompare(root.stack, "depth", 1)
        }
    }
}
