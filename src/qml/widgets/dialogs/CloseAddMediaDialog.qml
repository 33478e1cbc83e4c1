import QtQuick
import QtQuick.Controls
import Talvo

// Asks before leaving an entry screen without saving. "Retour" only closes
// the dialog; "Annuler l'ajout" closes it and emits `confirmed`, on which
// the caller closes its screen. Nothing is saved or reset here.
//
//   CloseAddMediaDialog { id: closeDialog; onConfirmed: Navigator.pop() }
//   … closeDialog.open()
Dialog {
    id: dialog
    ScreenReader.name: "Annuler l\u2019ajout ?"

    signal confirmed()

    readonly property Item backButton: (contentItem as ConfirmDialogContent).cancelButton
    readonly property Item confirmButton: (contentItem as ConfirmDialogContent).confirmButton

    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    dim: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onOpened: (contentItem as ConfirmDialogContent).focusSafe()
    readonly property FocusReturn focusReturn: FocusReturn { popup: dialog }
    width: parent ? Math.min(parent.width - 48, 340) : 340

    padding: 24
    topPadding: 24
    bottomPadding: 16

    Overlay.modal: Rectangle {
        color: AppThemeLight.scrim
    }

    background: Rectangle {
        objectName: "closeDialogBackground"
        color: AppThemeLight.white
        radius: 28
    }

    header: null
    footer: null

    contentItem: ConfirmDialogContent {
        textWidth: dialog.availableWidth
        namePrefix: "closeDialog"
        title: "Annuler l\u2019ajout ?"
        message: "Voulez-vous vraiment annuler la saisie ?"
        cancelText: "Retour"
        cancelName: "Back"
        confirmText: "Annuler l'ajout"
        Accessible.name: confirmText
        onCancelled: dialog.close()
        onConfirmed: {
            dialog.close()
            dialog.confirmed()
        }
    }
}
