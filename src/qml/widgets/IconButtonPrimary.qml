import QtQuick
import Talvo

// A round icon button with a black fill and a white icon in every state.
// Give the icon as an AppIconsWidgets entry; `iconSize` draws it at
// another size than the entry's:
//
//   IconButtonPrimary { iconSpec: AppIconsWidgets.search; size: 44 }
RoundIconButton {
    id: control

    property color backgroundColor: AppThemeLight.black

    iconColor: AppThemeLight.white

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
