import QtQuick
import QtQuick.Controls
import Talvo

// The text button: a bodyLarge label, black in every state, and no hover
// or press highlight. `textStyle` changes the label (bodyLargeRed for a
// destructive action, for instance).
Button {
    id: control

    property textStyle textStyle: AppThemeLight.bodyLarge
    property var leadingIcon: null
    readonly property color iconColor: textStyle.color

    flat: true
    hoverEnabled: true
    implicitWidth: Math.max(64, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(40, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: 12
    rightPadding: 12
    topPadding: 8
    bottomPadding: 8
    font: textStyle.font
    opacity: enabled ? 1 : 0.38
    // Enter presses it, as Space does; the ring shows the keyboard focus.
    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()
    Accessible.name: control.text
    FocusRing { radius: 8 }

    contentItem: ButtonContent {
        labelName: "flatTextButtonLabel"
        text: control.text
        font: control.font
        color: control.textStyle.color
        leadingIcon: control.leadingIcon
    }

    // Transparent in every state: no highlight.
    background: Item {
        objectName: "flatTextButtonBackground"
        implicitHeight: 40
    }
}
