import QtQuick
import Talvo

// The body of a confirmation dialog: a title, a message and, at the right
// end, a plain cancel button and a red confirm button, 16 apart. It holds
// the keys while the dialog is open: Enter confirms, unless a button has
// the focus and answers it itself. Its parts are named `namePrefix` +
// "Title", "Message", `cancelName` and "Confirm".
//
//   contentItem: ConfirmDialogContent { namePrefix: "deleteDialog"; title: "…"
//                                       message: "…"; confirmText: "Supprimer"
//                                       onCancelled: dialog.close(); onConfirmed: … }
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

    focus: true
    Keys.onReturnPressed: body.confirmed()
    Keys.onEnterPressed: body.confirmed()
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
