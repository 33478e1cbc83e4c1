import QtQuick
import QtQuick.Controls
import Talvo

// The backups seen from the whole window: the day's backup started once the
// window shows, the outcome of each backup or restore in the message area,
// and, once after start, the question about a copy of library.db that a
// sync tool left beside it. "Fusionner" opens that copy's import preview;
// "Ignorer" stops proposing it. The root window holds one.
Item {
    id: flow

    // The copy whose merge preview was opened from the question.
    property string _merging: ""
    readonly property alias conflictDialog: conflictDialog

    Component.onCompleted: BackupProvider.start()

    Connections {
        target: BackupProvider
        function onMessage(text) {
            if (Navigator.messageHost)
                Navigator.showMessage(text)
        }
        // In the same area, taken from the error channel so that no bubble
        // repeats it.
        function onFailed() {
            if (Navigator.messageHost)
                Navigator.showMessage(ErrorChannel.take())
        }
        function onChanged() { flow._propose() }
    }

    Connections {
        target: Navigator.stack
        function onCurrentItemChanged() { flow._propose() }
    }

    Connections {
        target: ImportProvider
        function onFinished(written) {
            if (written && flow._merging !== "")
                BackupProvider.conflictMerged(flow._merging)
            flow._merging = ""
        }
    }

    // Asked on the home screen only, once per run for each copy.
    property string _asked: ""
    function _propose() {
        const top = Navigator.stack ? Navigator.stack.currentItem : null
        const path = BackupProvider.conflictPath
        if (path === "" || path === _asked || !top || top.objectName !== "HomeView")
            return
        _asked = path
        conflictDialog.open()
    }

    Dialog {
        id: conflictDialog
        objectName: "conflictDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        dim: true
        focus: true
        closePolicy: Popup.CloseOnEscape
        width: parent ? Math.min(parent.width - 48, 380) : 380
        padding: 24
        topPadding: 24
        bottomPadding: 16
        onOpened: (contentItem as ConfirmDialogContent).focusConfirm()

        Overlay.modal: Rectangle { color: AppThemeLight.scrim }
        background: Rectangle { color: AppThemeLight.white; radius: 28 }
        header: null
        footer: null

        contentItem: ConfirmDialogContent {
            textWidth: conflictDialog.availableWidth
            namePrefix: "conflictDialog"
            title: "Deux versions de la bibliothèque"
            message: BackupProvider.conflictText
            cancelText: "Ignorer"
            cancelName: "Dismiss"
            confirmText: "Fusionner"
            onCancelled: {
                conflictDialog.close()
                BackupProvider.dismissConflict()
            }
            onConfirmed: {
                conflictDialog.close()
                flow._merging = BackupProvider.conflictPath
                ImportProvider.openFile(BackupProvider.conflictPath)
            }
        }
    }
}
