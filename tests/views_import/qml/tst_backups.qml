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

    Component { id: below; Item { objectName: "below" } }

    SignalSpy { id: messageSpy; target: BackupProvider; signalName: "message" }

    TestCase {
        name: "Backups"
        when: windowShown

        function initTestCase() {
            Navigator.attach(stack, snackbar, messages)
            Navigator.attachSheets(addMediaSheet, mediaSheet, addCategorySheet)
            tryVerify(() => MediaProvider.mediaTypes.length === 7)
            Harness.clearWorks()
            Harness.addWork("Dune", 0, 4, [], 1)
            Harness.addWork("Akira", 0, 5, [], 6)
            verify(MediaProvider.reloadAll())
        }

        function init() {
            stack.push(below, {}, StackView.Immediate)
            Navigator.pushNamed("/backups")
            tryCompare(stack, "busy", false)
            compare(stack.currentItem.objectName, "BackupsView")
        }

        // The screen on top, untyped: its own properties are read.
        function screen() {
            return stack.currentItem
        }

        function cleanup() {
            ImportProvider.cancel()
            stack.clear(StackView.Immediate)
        }

        function test_1_aBackupTakenNowIsListedWithItsWorksAndSize() {
            const view = screen()
            messageSpy.clear()
            mouseClick(view.backupButton)
            tryCompare(messageSpy, "count", 1)
            compare(messageSpy.signalArguments[0][0], "Sauvegarde faite.")
            tryCompare(view.list, "count", 1)
            const row = BackupProvider.backups[0]
            tryVerify(() => BackupProvider.backups[0].worksText === "2 oeuvres")
            verify(row.sizeText.endsWith(" Ko"), row.sizeText)
            verify(findChild(view.list, "backupDetails").text.startsWith("2 oeuvres  ·  "))
        }

        function test_2_restoreAsksWithTheFocusOnTheSafeButton() {
            const view = screen()
            tryCompare(view.list, "count", 1)
            mouseClick(findChild(view.list, "restoreButton"))
            tryCompare(view.restoreDialog, "opened", true)
            tryVerify(() => view.restoreDialog.cancelButton.activeFocus)
            // Enter at once answers the safe button: nothing is restored.
            keyClick(Qt.Key_Return)
            tryCompare(view.restoreDialog, "visible", false)
            verify(!BackupProvider.busy)
            compare(stack.currentItem, view)
            // Escape closes the dialog first, then the screen.
            mouseClick(findChild(view.list, "restoreButton"))
            tryCompare(view.restoreDialog, "opened", true)
            keyClick(Qt.Key_Escape)
            tryCompare(view.restoreDialog, "visible", false)
            compare(stack.currentItem, view)
            Navigator.keyBack()
            tryCompare(stack, "busy", false)
            compare(stack.currentItem.objectName, "below")
        }

        function test_3_mergeOpensTheImportPreviewOfTheBackup() {
            const view = screen()
            tryCompare(view.list, "count", 1)
            mouseClick(findChild(view.list, "mergeButton"))
            tryCompare(ImportProvider, "step", ImportProvider.Ready)
            tryCompare(stack.currentItem, "objectName", "ImportView")
            compare(ImportProvider.formatName, "Bibliothèque Talvo")
            // Both works are in the library already.
            compare(ImportProvider.toAddCount, 0)
            compare(ImportProvider.alreadyPresentCount, 2)
        }
    }
}
