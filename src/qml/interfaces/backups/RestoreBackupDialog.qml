import QtQuick
import QtQuick.Controls
import Talvo

// Asks before a backup replaces the library. The focus starts on "Annuler"
// (the focused button answers Enter): Enter at once keeps the library. "Restaurer" emits `confirmed`.
//
//   RestoreBackupDialog { id: restoreDialog; onConfirmed: BackupProvider.restore(path) }
//   … restoreDialog.ask(path, dateText)
Dialog {
    id: dialog
    objectName: "restoreDialog"
    ScreenReader.name: "Restaurer cette sauvegarde ?"

    property string path
    property string dateText

    signal confirmed(string path)

    readonly property Item cancelButton: (contentItem as ConfirmDialogContent).cancelButton
    readonly property Item confirmButton: (contentItem as ConfirmDialogContent).confirmButton

    function ask(backupPath, date) {
        path = backupPath
        dateText = date
        open()
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    dim: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onOpened: dialog.cancelButton.forceActiveFocus(Qt.TabFocusReason)
    width: parent ? Math.min(parent.width - 48, 360) : 360

    padding: 24
    topPadding: 24
    bottomPadding: 16

    Overlay.modal: Rectangle {
        color: AppThemeLight.scrim
    }

    background: Rectangle {
        color: AppThemeLight.white
        radius: 28
    }

    header: null
    footer: null

    contentItem: ConfirmDialogContent {
        textWidth: dialog.availableWidth
        namePrefix: "restoreDialog"
        title: "Restaurer cette sauvegarde ?"
        message: "La bibliothèque sera remplacée par la sauvegarde du " + dialog.dateText
                 + ". Elle est d'abord sauvegardée elle-même : vous pourrez y revenir."
        cancelText: "Annuler"
        confirmText: "Restaurer"
        Accessible.name: confirmText
        onCancelled: dialog.close()
        onConfirmed: {
            dialog.close()
            dialog.confirmed(dialog.path)
        }
    }
}
