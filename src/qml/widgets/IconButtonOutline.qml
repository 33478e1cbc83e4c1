import QtQuick
import QtQuick.Controls
import Talvo

// A round icon button with a 1-unit 0xFFEBECEE outline, a transparent fill
// and a black icon. Give the icon as an AppIconsWidgets entry, or place any
// content inside (an InternalIcon placed inside takes the button's icon
// colour):
//
//   IconButtonOutline { iconSpec: AppIconsWidgets.arrowLeft; onClicked: … }
//
// With `outlined: false` it is the plain icon button of the top bars' back
// and close actions: no ring, only the press and hover tint.
AbstractButton {
    id: control

    property real size: AppThemeLight.iconButtonSize
    property var iconSpec: null
    property color iconColor: AppThemeLight.black
    property color outlineColor: AppThemeLight.borderGrey
    property bool outlined: true
    default property alias content: holder.data

    implicitWidth: size
    implicitHeight: size
    hoverEnabled: true
    padding: 0
    // Enter presses it, as Space does; the ring shows the keyboard focus.
    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()
    Accessible.name: control.text
    FocusRing { radius: width / 2 }
    // Icon only: the tooltip and the accessible name say what it does.
    ToolTip.visible: control.text !== "" && (control.hovered || control.visualFocus)
    ToolTip.text: control.text
    ToolTip.delay: 700

    contentItem: Item {
        id: holder
        InternalIcon {
            objectName: "iconButtonIcon"
            visible: control.iconSpec !== null
            icon: control.iconSpec
            anchors.centerIn: parent
        }
    }

    background: Rectangle {
        objectName: "iconButtonBackground"
        radius: width / 2
        color: control.down ? Qt.rgba(0, 0, 0, 0.08) : control.hovered ? Qt.rgba(0, 0, 0, 0.04) : "transparent"
        border.width: control.outlined ? 1 : 0
        border.color: control.outlineColor
    }
}
