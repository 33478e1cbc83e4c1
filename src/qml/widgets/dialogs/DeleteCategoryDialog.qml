import QtQuick
import QtQuick.Controls
import Talvo

// Asks before deleting the selected genre (MediaProvider.categorySelected).
// "Supprimer" deletes it and closes; "Annuler" only closes. When the
// deletion fails the dialog stays open.
Popup {
    id: dialog
    objectName: "deleteCategoryDialog"

    parent: Overlay.overlay
    // Above the sheet it is opened from.
    z: 10
    modal: true
    dim: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    leftPadding: 24
    rightPadding: 24
    topPadding: 16
    bottomPadding: 16
    // As wide as the text wants, at least 280, kept 32 from the edges.
    width: parent ? Math.max(Math.min(280, parent.width - 64),
                             Math.min(messageMetrics.advanceWidth + leftPadding + rightPadding, parent.width - 64))
                  : 312
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0

    Overlay.modal: Rectangle { color: AppThemeLight.scrim }

    background: Rectangle {
        objectName: "deleteCategoryDialogBackground"
        color: AppThemeLight.white
        radius: 28
    }

    function confirmDelete() {
        const category = MediaProvider.categorySelected
        if (!category || !MediaProvider.removeCategory(category.id))
            return
        close()
    }

    TextMetrics {
        id: messageMetrics
        font: AppThemeLight.bodyMedium.font
        text: message.text
    }

    contentItem: Column {
        // Holds the keys while the dialog is open: Enter confirms, unless a
        // button has the focus and answers it itself.
        focus: true
        Keys.onReturnPressed: dialog.confirmDelete()
        Keys.onEnterPressed: dialog.confirmDelete()

        spacing: 16

        StyledText {
            objectName: "deleteCategoryTitle"
            width: parent.width
            wrapMode: Text.Wrap
            textStyle: AppThemeLight.bodyLargeSemiBold
            text: "Supprimer ce genre ?"
        }
        StyledText {
            id: message
            objectName: "deleteCategoryMessage"
            width: parent.width
            wrapMode: Text.Wrap
            textStyle: AppThemeLight.bodyMedium
            text: "Si vous supprimez ce genre, tous les films qui lui sont associés seront détachés."
        }
        Row {
            anchors.right: parent.right
            spacing: 8
            FlatTextButton {
                objectName: "deleteCategoryCancel"
                text: "Annuler"
                textStyle: AppThemeLight.bodyLarge
                onClicked: dialog.close()
            }
            FlatTextButton {
                objectName: "deleteCategoryConfirm"
                text: "Supprimer"
                textStyle: AppThemeLight.bodyLargeRed
                onClicked: dialog.confirmDelete()
            }
        }
    }
}
