import QtQuick
import Talvo

// The body of a confirmation dialog: a title, a message and, at the right
// end, a plain cancel button and a red confirm button, 16 apart. It holds
// the keys while the dialog is open: Enter presses the focused button, and
// with no button focused it cancels; Tab, Shift+Tab and the arrow keys go
// from one button to the other. The dialog calls focusSafe() as it opens:
// the focus starts on the cancel button, so an Enter pressed at once keeps
// the work. Its parts are named `namePrefix` + "Title", "Message",
// `cancelName` and "Confirm".
//
//   contentItem: ConfirmDialogContent { namePrefix: "deleteDialog"; title: "…"
//                                       message: "…"; confirmText: "Supprimer"
//                                       onCancelled: dialog.close(); onConfirmed: … }
//   onOpened: (contentItem as ConfirmDialogContent).focusSafe()
Column {
    id: body

    property string namePrefix
    // The width of the title and message: the dialog's available width.
    property real textWidth: width
    property string title
    property string message
    property string cancelText: "Annuler"
    property string cancelName: "Cancel"
    property string confirmText
    // While the confirmed action runs: both buttons are greyed and do nothing.
    property bool busy: false
    readonly property alias cancelButton: cancelButton
    readonly property alias confirmButton: confirmButton

    signal cancelled()
    signal confirmed()

    function focusSafe() {
        cancelButton.forceActiveFocus(Qt.TabFocusReason)
    }

    // After a refused attempt, so that Enter tries again.
    function focusConfirm() {
        confirmButton.forceActiveFocus(Qt.TabFocusReason)
    }

    focus: true
    Keys.onReturnPressed: body.cancelled()
    Keys.onEnterPressed: body.cancelled()
    Keys.onPressed: event => {
        const forward = [Qt.Key_Tab, Qt.Key_Right, Qt.Key_Down].indexOf(event.key) >= 0
        if (!forward && [Qt.Key_Backtab, Qt.Key_Left, Qt.Key_Up].indexOf(event.key) < 0)
            return
        event.accepted = true
        const next = cancelButton.activeFocus ? confirmButton : cancelButton
        next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
    }
    spacing: 16

    StyledText {
        objectName: body.namePrefix + "Title"
        width: body.textWidth
        wrapMode: Text.Wrap
        textStyle: AppThemeLight.bodyLargeSemiBold
        text: body.title
    }
    StyledText {
        objectName: body.namePrefix + "Message"
        width: body.textWidth
        wrapMode: Text.Wrap
        textStyle: AppThemeLight.bodyMedium
        text: body.message
    }
    Row {
        anchors.right: parent.right
        spacing: 8
        FlatTextButton {
            id: cancelButton
            objectName: body.namePrefix + body.cancelName
            text: body.cancelText
            textStyle: AppThemeLight.bodyLarge
            enabled: !body.busy
            onClicked: body.cancelled()
        }
        FlatTextButton {
            id: confirmButton
            objectName: body.namePrefix + "Confirm"
            text: body.confirmText
            textStyle: AppThemeLight.bodyLargeRed
            enabled: !body.busy
            onClicked: body.confirmed()
        }
    }
}
