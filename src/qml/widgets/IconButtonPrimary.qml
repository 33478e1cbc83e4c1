import QtQuick
import QtQuick.Controls
import Talvo

// A round icon button with a black fill and a white icon in every state.
// Give the icon as an AppIconsWidgets entry, or place any content inside
// (an InternalIcon placed inside takes the button's icon colour):
//
//   IconButtonPrimary { iconSpec: AppIconsWidgets.search; size: 44 }
AbstractButton {
    id: control

    property real size: AppThemeLight.iconButtonSize
    property var iconSpec: null
    property color iconColor: AppThemeLight.white
    property color backgroundColor: AppThemeLight.black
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
        color: control.backgroundColor
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: control.iconColor
            opacity: !control.enabled ? 0 : control.down ? 0.16 : control.hovered ? 0.08 : 0
        }
    }
}
