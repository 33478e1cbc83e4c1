import QtQuick
import Talvo

// The content of the text buttons, centred with 8 between: the optional
// leading icon, the label (named `labelName`, hidden when empty) and the
// optional trailing icon. Icons are AppIconsWidgets entries; an entry
// without colour takes the button's icon colour.
//
//   contentItem: ButtonContent { labelName: "flatTextButtonLabel"; text: control.text
//                                font: control.font; color: …; leadingIcon: control.leadingIcon }
CenteredRow {
    id: content

    property string labelName
    property string text
    property font font
    property color color
    property var leadingIcon: null
    property var trailingIcon: null

    spacing: 8

    InternalIcon {
        visible: content.leadingIcon !== null
        icon: content.leadingIcon
        anchors.verticalCenter: parent.verticalCenter
    }
    Text {
        objectName: content.labelName
        visible: text !== ""
        text: content.text
        font: content.font
        color: content.color
        anchors.verticalCenter: parent.verticalCenter
        elide: Text.ElideRight
    }
    InternalIcon {
        visible: content.trailingIcon !== null
        icon: content.trailingIcon
        anchors.verticalCenter: parent.verticalCenter
    }
}
