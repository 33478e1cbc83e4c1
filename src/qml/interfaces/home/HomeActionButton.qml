import QtQuick
import QtQuick.Controls
import Talvo

// A plain round icon button of the home title bar (no outline).
AbstractButton {
    id: control

    property var iconSpec: null
    property color iconColor: AppThemeLight.black

    implicitWidth: 40
    implicitHeight: 40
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
            objectName: "homeActionIcon"
            icon: control.iconSpec
            anchors.centerIn: parent
        }
    }

    background: Rectangle {
        radius: width / 2
        color: control.down ? Qt.rgba(0, 0, 0, 0.08) : control.hovered ? Qt.rgba(0, 0, 0, 0.04) : "transparent"
    }
}
