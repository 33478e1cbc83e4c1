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
    ImportFlow {}

    // The screen the preview opens over.
    Component { id: below; Item { objectName: "below" } }

    SignalSpy { id: finishedSpy; target: ImportProvider; signalName: "finished" }

    TestCase {
        name: "Import"
        when: windowShown

        // Goodreads, five rows: two books to add, one wished-for book, one
        // title a film already holds, one already in the library, and one
        // row without a title.
        readonly property string goodreads:
            "Book Id,Title,Author,My Rating,Exclusive Shelf,Bookshelves,Read Count,Date Read,Date Added,Year Published,Original Publication Year,My Review\n"
            + "1,Fondation,Isaac Asimov,5,read,\"read, science-fiction\",1,2020/05/01,2020/04/01,1951,1951,Superbe\n"
            + "2,Dune,Frank Herbert,4,read,,1,,2021/01/01,1965,1965,\n"
            + "3,Le Hobbit,J. R. R. Tolkien,0,to-read,,0,,2022/01/01,1937,1937,\n"
            + "4,Déjà lu,Quelqu'un,3,read,,1,,2022/02/01,2001,2001,\n"
            + "5,,Personne,2,read,,1,,2022/03/01,2002,2002,\n"

        function initTestCase() {
            Navigator.attach(stack, snackbar, messages)
            Navigator.attachSheets(addMediaSheet, mediaSheet, addCategorySheet)
            tryVerify(() => MediaProvider.mediaTypes.length === 7)
        }

        function init() {
            Harness.clearWorks()
            // "Dune" is a film here; "Déjà lu" the same book as in the file.
            Harness.addWork("Dune", 0, 4, [], 2)
            Harness.addWork("Déjà lu", 0, 3, [], 1)
            verify(MediaProvider.reloadAll())
            compare(MediaProvider.mediaCount, 2)
            messages.visible = false
            finishedSpy.clear()
            stack.push(below, {}, StackView.Immediate)
        }

        function cleanup() {
            ImportProvider.cancel()
            addMediaSheet.close()
            tryCompare(addMediaSheet, "visible", false)
            stack.clear(StackView.Immediate)
        }

        function worksCount() {
            return Number(Harness.scalar("SELECT count(*) FROM media"))
        }

        function writeFixture(name, text) {
            return Harness.writeBytes(name, text)
        }

        // The preview on top of the stack, once its plan is shown.
        function previewReady() {
            tryVerify(() => stack.currentItem && stack.currentItem.objectName === "ImportView")
            const view = stack.currentItem
            tryCompare(ImportProvider, "step", ImportProvider.Ready, 5000)
            tryCompare(stack, "busy", false)
            return view
        }

        // The rows of the preview's page, each made by scrolling to it.
        function pageRows(view) {
            const list = findChild(view, "importScroll")
            verify(list)
            const rows = []
            for (let i = 0; i < list.count; ++i) {
                list.positionViewAtIndex(i, ListView.Contain)
                const row = list.itemAtIndex(i)
                rows.push({ section: row.section, heading: row.heading, text: row.text })
            }
            list.contentY = list.originY - list.topMargin
            return rows
        }

        function sectionLines(view, name) {
            return pageRows(view).filter(r => r.section === name && !r.heading).map(r => r.text)
        }

        function sectionHeadings(view) {
            return pageRows(view).filter(r => r.heading).map(r => r.text)
        }

        // What the file changes on the way in: rows of one work merged, a
        // title too long, genres created and reused, a date not read.
        function test_previewListsWhatTheImportChanges() {
            const longTitle = "Un titre vraiment très long ".repeat(5).trim()
            const file =
                "Book Id,Title,Author,My Rating,Exclusive Shelf,Bookshelves,Date Read,Date Added\n"
                + "1,Fondation,Isaac Asimov,5,read,\"space, drame\",2020/05/01,2020/04/01\n"
                + "2,Fondation,Isaac Asimov,0,to-read,,,2021/04/01\n"
                + "3," + longTitle + ",Quelqu'un,0,read,,plus tard,\n"
            verify(ImportProvider.openFile("file://" + writeFixture("goodreads_library_export.csv", file)))
            const view = previewReady()
            compare(findChild(view, "importToAdd").text, "2 oeuvres à ajouter")
            compare(sectionLines(view, "importMerged"), ["Fondation (lignes 2, 3)"])
            const shortened = sectionLines(view, "importShortened")
            compare(shortened.length, 1)
            verify(shortened[0].startsWith(longTitle + " → Un titre vraiment"), shortened[0])
            verify(shortened[0].endsWith("…"), shortened[0])
            compare(sectionLines(view, "importGenresCreated"), ["space"])
            compare(sectionLines(view, "importGenresReused"), ["Drame"])
            compare(findChild(view, "importUnreadableDates").text, "1 date illisible : date de l'import")
            compare(sectionHeadings(view), ["Livres à ajouter (2)", "Lignes d'une même oeuvre, réunies en une (1)",
                                            "Titres raccourcis (1)", "Genres à créer (1)",
                                            "Genres existants repris (1)"],
                    "no section without a line")

            // The top bar's close button drops the plan, as Annuler does.
            mouseClick(findChild(view, "importCloseButton"))
            tryVerify(() => stack.currentItem !== view)
            compare(ImportProvider.step, ImportProvider.Idle)
            compare(worksCount(), 2)
        }

        // The preview is one page: its summary, then the sections' rows; the
        // page is one stop of the keyboard, whose rows the arrows walk and
        // Page Up/Down, Ctrl+arrows, Home and End jump through, the page
        // following. The works to add are listed by type, those present apart.
        function test_sectionsAreOnePageWalkedByKeyboard() {
            let file = "Book Id,Title,Author,My Rating,Exclusive Shelf\n1,Déjà lu,Quelqu'un,3,read\n"
            for (let i = 2; i <= 41; ++i)
                file += i + ",Livre " + i + ",Auteur " + i + ",0,to-read\n"
            verify(ImportProvider.openFile("file://" + writeFixture("goodreads_library_export.csv", file)))
            const view = previewReady()
            compare(sectionHeadings(view), ["Livres à ajouter (40)", "Déjà dans la bibliothèque (1)"])
            const titles = sectionLines(view, "importAdded")
            compare(titles.length, 40)
            compare(titles[0], "Livre 2")
            compare(sectionLines(view, "importPresent"), ["Déjà lu"])

            const list = findChild(view, "importScroll")
            tryVerify(() => list.atYBeginning)
            const name = findChild(view, "importFileName")
            verify(name.visible && name.mapToItem(list, 0, 0).y >= 0, "the summary heads the page")
            tryVerify(() => findChild(view, "importButton").activeFocus)
            for (let i = 0; i < 12 && !list.activeFocus; ++i)
                keyClick(Qt.Key_Tab)
            verify(list.activeFocus, "the page is reached by Tab")
            compare(list.currentIndex, 0, "on the first heading")
            const shown = () => {
                const row = list.currentItem
                return row && row.y >= list.contentY && row.y + row.height <= list.contentY + list.height
            }
            keyClick(Qt.Key_Down)
            compare(list.currentItem.text, "Livre 2")
            keyClick(Qt.Key_PageDown)
            verify(list.currentIndex > 5, "a screen further: " + list.currentIndex)
            tryVerify(shown)
            verify(!list.atYBeginning, "the page followed")
            keyClick(Qt.Key_Down, Qt.ControlModifier)
            compare(list.currentItem.text, "Déjà dans la bibliothèque (1)", "the next heading")
            tryVerify(shown)
            keyClick(Qt.Key_Up, Qt.ControlModifier)
            compare(list.currentIndex, 0, "the heading before")
            keyClick(Qt.Key_End)
            compare(list.currentItem.text, "Déjà lu")
            tryVerify(() => list.atYEnd)
            keyClick(Qt.Key_Home)
            compare(list.currentIndex, 0)
            tryVerify(() => list.atYBeginning)
            keyClick(Qt.Key_Tab)
            verify(!list.activeFocus, "Tab goes on out of the page")
        }

        function test_previewShowsThePlanAndImportWritesIt() {
            verify(ImportProvider.openFile("file://" + writeFixture("goodreads_library_export.csv", goodreads)))
            const view = previewReady()

            compare(findChild(view, "importFileName").text, "goodreads_library_export.csv")
            compare(findChild(view, "importFormat").text, "Format reconnu : Goodreads (bibliothèque)")
            compare(findChild(view, "importToAdd").text, "3 oeuvres à ajouter")
            compare(findChild(view, "importByType").text, "Livres : 3")
            const byStatus = findChild(view, "importByStatus").text
            verify(byStatus.includes("Terminée : 2"), byStatus)
            verify(byStatus.includes("Envie : 1"), byStatus)
            compare(findChild(view, "importAlreadyPresent").text,
                    "1 oeuvre déjà dans la bibliothèque, laissée telle quelle")
            compare(sectionLines(view, "importRenamed"), ["Dune → Dune (Frank Herbert)"])
            const refused = sectionLines(view, "importRefused")
            compare(refused.length, 1)
            verify(refused[0].startsWith("Ligne 6 : "), refused[0])
            compare(sectionLines(view, "importMerged"), [])
            verify(!findChild(view, "importProgress").visible)
            // The keyboard starts on the primary button.
            tryVerify(() => view.importButton.activeFocus)
            compare(worksCount(), 2, "nothing is written before the confirmation")

            keyClick(Qt.Key_Return)
            tryCompare(finishedSpy, "count", 1, 5000)
            compare(finishedSpy.signalArguments[0][0], true)
            tryVerify(() => stack.currentItem !== view)
            compare(worksCount(), 5)
            compare(Number(Harness.scalar("SELECT count(*) FROM media WHERE name = 'Dune (Frank Herbert)' AND media_type_id = 1")), 1)
            compare(MediaProvider.mediaCount, 5, "the count is read again")
            tryVerify(() => messages.visible)
            compare(messages.text, finishedSpy.signalArguments[0][1])
            verify(messages.text.includes("3"), messages.text)
        }

        function test_cancelLeavesTheLibraryAsItWas_data() {
            return [
                { tag: "cancel button", how: "button" },
                { tag: "Escape", how: "escape" },
                { tag: "Tab then Space", how: "tab" },
            ]
        }

        function test_cancelLeavesTheLibraryAsItWas(data) {
            const before = Harness.scalar("SELECT group_concat(name || '/' || media_type_id, ';') FROM media")
            verify(ImportProvider.openFile(writeFixture("cancel.csv", goodreads)))
            const view = previewReady()
            tryVerify(() => view.importButton.activeFocus)
            if (data.how === "button") {
                mouseClick(view.cancelButton)
            } else if (data.how === "escape") {
                Navigator.keyBack()
            } else {
                keyClick(Qt.Key_Tab)
                verify(view.cancelButton.activeFocus)
                keyClick(Qt.Key_Space)
            }
            tryCompare(finishedSpy, "count", 1)
            compare(finishedSpy.signalArguments[0][0], false)
            compare(ImportProvider.step, ImportProvider.Idle)
            tryVerify(() => stack.currentItem !== view)
            compare(Harness.scalar("SELECT group_concat(name || '/' || media_type_id, ';') FROM media"), before)
            tryVerify(() => messages.visible)
            verify(messages.text.includes("aucune oeuvre"), messages.text)
        }

        function test_aFileNotRecognisedChangesNothing() {
            verify(ImportProvider.openFile(writeFixture("notes.csv", "a,b,c\n1,2,3\n")))
            tryCompare(finishedSpy, "count", 1, 5000)
            compare(finishedSpy.signalArguments[0][0], false)
            // Told through the error channel, in the message bar alone.
            compare(ErrorChannel.message, "Ce fichier n'est pas un export reconnu : aucune oeuvre n'a été importée.")
            compare(ErrorChannel.kind, ErrorKind.InvalidInput)
            tryVerify(() => stack.currentItem.objectName === "below")
            compare(worksCount(), 2)
            compare(messages.text, ErrorChannel.message)
            verify(!ErrorChannel.pending, "no bubble repeats it")
        }

        function test_aReadCancelledBeforeItEndsIsForgotten() {
            // Cancelled at once: the worker's late plan must not come back.
            verify(ImportProvider.openFile(writeFixture("first.csv", goodreads)))
            ImportProvider.cancel()
            compare(ImportProvider.step, ImportProvider.Idle)
            compare(finishedSpy.count, 1)
            const other = "Book Id,Title,Author,My Rating,Exclusive Shelf\n1,Solaris,Stanisław Lem,4,read\n"
            verify(ImportProvider.openFile(writeFixture("second.csv", other)))
            previewReady()
            compare(ImportProvider.fileName, "second.csv")
            compare(ImportProvider.toAddCount, 1)
            compare(ImportProvider.renamed.length, 0)
        }

        function test_addSheetEntryOpensTheDialogThenThePreview() {
            stack.clear(StackView.Immediate)
            Navigator.pushNamed("/home")
            tryCompare(stack, "busy", false)
            Navigator.showBottomSheetAddMedia()
            tryCompare(addMediaSheet, "opened", true)
            const entry = findChild(addMediaSheet, "addMediaSheetImport")
            verify(entry)
            compare(entry.text, "Importer depuis un fichier…")
            Harness.setNextPickedFile(writeFixture("sheet.csv", goodreads))
            const opened = Harness.dialogOpenCount
            // The entry is one of the sheet's keyboard stops: Up from the
            // first type reaches it, Enter chooses it.
            // Once shown, the sheet puts the focus on its first type.
            const firstType = findChild(addMediaSheet.contentItem, "addMediaSheetEntry")
            compare(firstType.text, "Livres")
            tryVerify(() => firstType.activeFocus)
            keyClick(Qt.Key_Up)
            verify(entry.activeFocus)
            keyClick(Qt.Key_Return)
            tryCompare(addMediaSheet, "visible", false)
            compare(Harness.dialogOpenCount, opened + 1)
            compare(previewReady().objectName, "ImportView")
            compare(ImportProvider.fileName, "sheet.csv")
        }

        function test_firstRunWizardImportsInsteadOfTyping() {
            Harness.clearWorks()
            verify(MediaProvider.reloadAll())
            compare(MediaProvider.mediaCount, 0)
            stack.clear(StackView.Immediate)
            const home = Navigator.pushNamed("/home")
            tryCompare(stack, "busy", false)
            tryVerify(() => stack.currentItem.objectName === "AddMediaView")
            const wizard = stack.currentItem
            verify(!wizard.closeButton.visible, "the first work cannot be skipped")
            verify(wizard.importButton.visible)
            Harness.setNextPickedFile(writeFixture("first_run.csv", goodreads))
            tryCompare(stack, "busy", false)
            const opened = Harness.dialogOpenCount
            mouseClick(wizard.importButton)
            compare(Harness.dialogOpenCount, opened + 1)
            const view = previewReady()
            compare(ImportProvider.toAddCount, 4)
            mouseClick(view.importButton)
            tryCompare(finishedSpy, "count", 1, 5000)
            tryVerify(() => stack.currentItem === home && !stack.busy)
            compare(MediaProvider.mediaCount, 4)
            compare(MediaProvider.medias.rowCount(), 3, "the finished works show in the library")
        }

        function test_csvExportFromTheTitleMenuTellsWhereTheFileWent() {
            stack.clear(StackView.Immediate)
            const home = Navigator.pushNamed("/home")
            tryCompare(stack, "busy", false)
            const title = findChild(home, "homeTitle")
            const menu = findChild(home, "homeActionsMenu")
            mouseClick(title, title.width / 2, title.height / 2, Qt.RightButton)
            tryCompare(menu, "opened", true)
            const entry = findChild(menu, "homeExportCsv")
            compare(entry.text, "Exporter en CSV")
            mouseClick(entry)
            tryVerify(() => messages.visible && messages.text.startsWith("Export réussi : "), 5000)
            verify(messages.text.startsWith("Export réussi : " + Harness.downloadsDir + "/library_export_"), messages.text)
            verify(messages.text.endsWith(".csv"), messages.text)
            compare(worksCount(), 2)
        }
    }
}
