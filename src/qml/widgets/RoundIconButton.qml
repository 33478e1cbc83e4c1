import QtQuick
import QtQuick.Controls
import Talvo

// What the round icon buttons share: `size` square, the icon (an
// AppIconsWidgets entry, drawn at `iconSize`, by default the entry's size)
// centred in `iconColor`, and `text` as tooltip and accessible name. The
// styles (IconButtonPrimary, IconButtonOutline) give the background.
AbstractButton {
    id: control

    property real size: AppThemeLight.iconButtonSize
    property var iconSpec: null
    property real iconSize: iconSpec ? iconSpec.size : AppThemeLight.iconSize
    property color iconColor: AppThemeLight.black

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
        InternalIcon {
            objectName: "iconButtonIcon"
            visible: control.iconSpec !== null
            icon: control.iconSpec
            size: control.iconSize
            anchors.centerIn: parent
        }
    }
}
