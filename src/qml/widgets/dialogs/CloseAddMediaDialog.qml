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

    signal confirmed()

    readonly property alias backButton: backButton
    readonly property alias confirmButton: confirmButton

    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    dim: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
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

    contentItem: Column {
        // Holds the keys while the dialog is open: Enter confirms, unless a
        // button has the focus and answers it itself.
        focus: true
        Keys.onReturnPressed: confirmButton.clicked()
        Keys.onEnterPressed: confirmButton.clicked()
        Accessible.name: confirmButton.text

        spacing: 16

        StyledText {
            objectName: "closeDialogTitle"
            width: parent.width
            wrapMode: Text.Wrap
            textStyle: AppThemeLight.bodyLargeSemiBold
            text: "Annuler l\u2019ajout ?"
        }

        StyledText {
            objectName: "closeDialogMessage"
            width: parent.width
            wrapMode: Text.Wrap
            textStyle: AppThemeLight.bodyMedium
            text: "Voulez-vous vraiment annuler la saisie ?"
        }

        Row {
            anchors.right: parent.right
            spacing: 8

            FlatTextButton {
                id: backButton
                objectName: "closeDialogBack"
                text: "Retour"
                textStyle: AppThemeLight.bodyLarge
                onClicked: dialog.close()
            }

            FlatTextButton {
                id: confirmButton
                objectName: "closeDialogConfirm"
                text: "Annuler l'ajout"
                textStyle: AppThemeLight.bodyLargeRed
                onClicked: {
                    dialog.close()
                    dialog.confirmed()
                }
            }
        }
    }
}
