import QtQuick
import QtQuick.Controls
import Talvo

// Asks before deleting the selected genre (MediaProvider.categorySelected).
// "Supprimer" deletes it and closes; "Annuler" only closes. When the
// deletion fails the dialog stays open.
Popup {
    id: dialog
    objectName: "deleteCategoryDialog"
    ScreenReader.name: "Supprimer ce genre ?"

    readonly property string message: "Si vous supprimez ce genre, tous les films qui lui sont associés seront détachés."

    parent: Overlay.overlay
    // Above the sheet it is opened from.
    z: 10
    modal: true
    dim: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onOpened: (contentItem as ConfirmDialogContent).focusSafe()
    readonly property FocusReturn focusReturn: FocusReturn { popup: dialog }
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
        // The 6.4 qmllint does not know the 64-bit integer type of ids.
        if (!category || _writing)
            return
        // Written away from the window; the outcome comes back in onGenreWritten.
        _writing = MediaProvider.removeCategory(category.id) // qmllint disable type
    }

    // Set while the deletion this dialog asked for is being written.
    property bool _writing: false

    Connections {
        target: MediaProvider
        enabled: dialog._writing
        function onGenreWritten(ok) {
            dialog._writing = false
            if (ok)
                dialog.close()
        }
    }

    TextMetrics {
        id: messageMetrics
        font: AppThemeLight.bodyMedium.font
        text: dialog.message
    }

    contentItem: ConfirmDialogContent {
        textWidth: dialog.availableWidth
        namePrefix: "deleteCategory"
        title: "Supprimer ce genre ?"
        message: dialog.message
        confirmText: "Supprimer"
        onCancelled: dialog.close()
        onConfirmed: dialog.confirmDelete()
    }
}
