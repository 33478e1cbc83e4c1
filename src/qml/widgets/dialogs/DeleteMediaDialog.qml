import QtQuick
import QtQuick.Controls
import Talvo

// Asks before deleting the selected work. "Supprimer" deletes it (away from
// the window: a large cover takes a while to free), then closes the dialog,
// the action sheet and the detail screen when the sheet was opened there;
// when the deletion fails everything stays open.
Popup {
    id: dialog
    objectName: "deleteMediaDialog"
    ScreenReader.name: "Supprimer cette évaluation ?"

    // The action sheet beneath, and the detail screen it was opened on
    // (null when opened on a wishlist row).
    property BottomSheet sheet: null
    property Item detailPage: null

    parent: Overlay.overlay
    // Above the sheet it is opened from.
    z: 10
    modal: true
    dim: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onOpened: (contentItem as ConfirmDialogContent).focusSafe()
    readonly property FocusReturn focusReturn: FocusReturn { popup: dialog }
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

    // Set while this dialog's deletion runs: further taps start nothing.
    property bool _removing: false

    function confirmDelete() {
        const media = MediaProvider.mediaSelected
        if (!media || _removing || MediaProvider.removingMedia)
            return
        // Set first: the outcome can come before the call returns.
        _removing = true
        // The 6.4 qmllint does not know the 64-bit integer type of ids.
        if (!MediaProvider.startRemoveMedia(media.id)) // qmllint disable type
            _removing = false
    }

    Connections {
        target: MediaProvider
        function onMediaRemoved(id, ok) {
            if (!dialog._removing)
                return
            dialog._removing = false
            // The buttons were greyed: the keyboard goes back to "Supprimer".
            if (!ok) {
                (dialog.contentItem as ConfirmDialogContent).focusConfirm()
                return
            }
            dialog.close()
            if (dialog.sheet)
                dialog.sheet.close()
            if (dialog.detailPage)
                dialog._closeDetail(dialog.detailPage)
        }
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

    contentItem: ConfirmDialogContent {
        textWidth: dialog.availableWidth
        namePrefix: "deleteDialog"
        title: "Supprimer cette évaluation ?"
        message: "Voulez-vous vraiment supprimer ?"
        confirmText: "Supprimer"
        busy: dialog._removing
        onCancelled: dialog.close()
        onConfirmed: dialog.confirmDelete()
    }
}
