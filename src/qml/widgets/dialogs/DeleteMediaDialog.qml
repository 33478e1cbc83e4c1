import QtQuick
import QtQuick.Controls
import Talvo

// Asks before deleting the selected work. "Supprimer" deletes it, then
// closes the dialog, the action sheet and the detail screen when the sheet
// was opened there; when the deletion fails everything stays open.
Popup {
    id: dialog
    objectName: "deleteMediaDialog"

    // The action sheet beneath, and the detail screen it was opened on
    // (null when opened on a wishlist row).
    property var sheet: null
    property var detailPage: null

    parent: Overlay.overlay
    // Above the sheet it is opened from.
    z: 10
    modal: true
    dim: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    margins: 32
    padding: 24
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0
    width: parent ? Math.min(312, parent.width - 64) : 312

    Overlay.modal: Rectangle { color: AppThemeLight.scrim }

    background: Rectangle {
        objectName: "deleteDialogBackground"
        color: AppThemeLight.white
        radius: 28
    }

    function confirmDelete() {
        const media = MediaProvider.mediaSelected
        if (!media || !MediaProvider.removeMedia(media.id))
            return
        close()
        if (sheet)
            sheet.close()
        if (detailPage)
            _closeDetail(detailPage)
    }

    function _closeDetail(page) {
        const view = page.StackView.view
        if (!view)
            return
        const index = page.StackView.index
        if (index > 0)
            Navigator.popTo(view.get(index - 1))
        else if (view.currentItem === page)
            Navigator.pop()
    }

    contentItem: Column {
        // Holds the keys while the dialog is open: Enter confirms, unless a
        // button has the focus and answers it itself.
        focus: true
        Keys.onReturnPressed: dialog.confirmDelete()
        Keys.onEnterPressed: dialog.confirmDelete()

        spacing: 16

        StyledText {
            objectName: "deleteDialogTitle"
            width: dialog.availableWidth
            wrapMode: Text.Wrap
            textStyle: AppThemeLight.bodyLargeSemiBold
            text: "Supprimer cette évaluation ?"
        }
        StyledText {
            objectName: "deleteDialogMessage"
            width: dialog.availableWidth
            wrapMode: Text.Wrap
            textStyle: AppThemeLight.bodyMedium
            text: "Voulez-vous vraiment supprimer ?"
        }
        Row {
            anchors.right: parent.right
            spacing: 8
            FlatTextButton {
                objectName: "deleteDialogCancel"
                text: "Annuler"
                textStyle: AppThemeLight.bodyLarge
                onClicked: dialog.close()
            }
            FlatTextButton {
                objectName: "deleteDialogConfirm"
                text: "Supprimer"
                textStyle: AppThemeLight.bodyLargeRed
                onClicked: dialog.confirmDelete()
            }
        }
    }
}
