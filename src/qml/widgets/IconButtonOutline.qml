import QtQuick
import Talvo

// A round icon button with a 1-unit 0xFFEBECEE outline, a transparent fill
// and a black icon. Give the icon as an AppIconsWidgets entry; `iconSize`
// draws it at another size than the entry's:
//
//   IconButtonOutline { iconSpec: AppIconsWidgets.arrowLeft; onClicked: … }
//
// With `outlined: false` it is the plain icon button of the top bars' back
// and close actions and of the home title bar: no ring, only the press and
// hover tint.
RoundIconButton {
    id: control

    property color outlineColor: AppThemeLight.borderGrey
    property bool outlined: true

    background: Rectangle {
        objectName: "iconButtonBackground"
        radius: width / 2
        color: control.down ? Qt.rgba(0, 0, 0, 0.08) : control.hovered ? Qt.rgba(0, 0, 0, 0.04) : "transparent"
        border.width: control.outlined ? 1 : 0
        border.color: control.outlineColor
    }
}
