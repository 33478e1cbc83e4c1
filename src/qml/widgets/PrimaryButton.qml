import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Talvo

// The filled pill button: the full width of its column, 44 high, black
// with a white bodyLarge label; disabled it turns 0xFFEBECEE with a
// 0xFF576067 label. Content, centred with 8 between: the optional leading
// icon, the text, the optional trailing icon (AppIconsWidgets entries; an
// entry without colour takes the label colour).
//
//   PrimaryButton { text: "Continuer"; onClicked: … }
//   PrimaryButton { text: "Commencer"; trailingIcon: AppIconsWidgets.arrowRight
//                   backgroundColor: "white"; foregroundColor: "black" }
//
// While `busy` it shows a spinner at its right end and ignores taps and keys,
// so work started by a first tap is not started twice.
Button {
    id: control

    property color backgroundColor: AppThemeLight.black
    property color foregroundColor: AppThemeLight.white
    property color disabledBackgroundColor: AppThemeLight.borderGrey
    property color disabledForegroundColor: AppThemeLight.grey
    property textStyle textStyle: AppThemeLight.bodyLargeWhite
    property var leadingIcon: null
    property var trailingIcon: null
    property bool busy: false

    // What is drawn now, from the control's state.
    readonly property color currentBackground: enabled ? backgroundColor : disabledBackgroundColor
    readonly property color currentForeground: enabled ? foregroundColor : disabledForegroundColor
    // Icons placed in the content take this colour.
    readonly property color iconColor: currentForeground

    width: parent ? parent.width : implicitWidth
    Layout.fillWidth: true
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(AppThemeLight.buttonHeight, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: 24
    rightPadding: 24
    topPadding: 0
    bottomPadding: 0
    hoverEnabled: true
    font: textStyle.font

    Keys.onPressed: event => event.accepted = control.busy
    Keys.onReleased: event => event.accepted = control.busy
    // Enter presses it, as Space does; the ring shows the keyboard focus.
    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()
    Accessible.name: control.text
    FocusRing { radius: height / 2 }

    MouseArea {
        // Above the button: takes the taps while it is busy.
        objectName: "primaryButtonBusyShield"
        anchors.fill: parent
        enabled: control.busy
        acceptedButtons: Qt.AllButtons
    }

    contentItem: ButtonContent {
        labelName: "primaryButtonLabel"
        text: control.text
        font: control.font
        color: control.currentForeground
        leadingIcon: control.leadingIcon
        trailingIcon: control.trailingIcon
    }

    background: Rectangle {
        objectName: "primaryButtonBackground"
        implicitHeight: AppThemeLight.buttonHeight
        radius: AppThemeLight.pillRadius
        color: control.currentBackground
        Rectangle {
            // Hover and press feedback, faint on a flat fill.
            anchors.fill: parent
            radius: parent.radius
            color: control.currentForeground
            opacity: !control.enabled ? 0 : control.down ? 0.16 : control.hovered ? 0.08 : 0
        }
        BusyIndicator {
            // In the background, so buttons with content of their own show it too.
            objectName: "primaryButtonBusy"
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            height: parent.height - 16
            width: height
            visible: control.busy
            running: control.busy
        }
    }
}
