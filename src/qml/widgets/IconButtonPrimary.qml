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
