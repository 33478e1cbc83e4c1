import QtQuick
import QtQuick.Controls
import Talvo

// The outlined button: bodyLarge label in black, transparent fill, a
// 1-unit 0xFFEBECEE outline in every state, pill-shaped. Optional leading
// icon (an AppIconsWidgets entry) before the label.
Button {
    id: control

    property textStyle textStyle: AppThemeLight.bodyLarge
    property color foregroundColor: AppThemeLight.black
    property color outlineColor: AppThemeLight.borderGrey
    property var leadingIcon: null
    readonly property color iconColor: foregroundColor

    implicitWidth: Math.max(64, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(40, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: 24
    rightPadding: 24
    topPadding: 8
    bottomPadding: 8
    hoverEnabled: true
    font: textStyle.font
    opacity: enabled ? 1 : 0.38
    // Enter presses it, as Space does; the ring shows the keyboard focus.
    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()
    Accessible.name: control.text
    FocusRing { radius: height / 2 }

    contentItem: ButtonContent {
        labelName: "outlinedButtonLabel"
        text: control.text
        font: control.font
        color: control.foregroundColor
        leadingIcon: control.leadingIcon
    }

    background: Rectangle {
        objectName: "outlinedButtonBackground"
        radius: AppThemeLight.pillRadius
        color: control.down ? Qt.rgba(0, 0, 0, 0.08) : control.hovered ? Qt.rgba(0, 0, 0, 0.04) : "transparent"
        border.width: 1
        border.color: control.outlineColor
    }
}
