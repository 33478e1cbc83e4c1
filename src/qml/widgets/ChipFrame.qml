import QtQuick
import QtQuick.Controls
import Talvo

// What every chip shares: a pill with the theme's chip padding and a label
// in `labelStyle`, on `backgroundColor`, darkened a little under the mouse
// and more while pressed. Enter presses it, as Space does, unless it is
// one of a form's values (`enterPresses: false`): there Space chooses and
// Enter goes on to the form, which it submits. The ring shows the keyboard
// focus. A chip kind sets its colours, its content and the name of its
// background (`backgroundName`).
AbstractButton {
    id: chip

    property textStyle labelStyle: AppThemeLight.bodyLarge
    property color backgroundColor: AppThemeLight.offWhite
    property string backgroundName: "chipBackground"
    property bool enterPresses: true

    hoverEnabled: true
    Keys.onReturnPressed: event => { if (chip.enterPresses) chip.clicked(); else event.accepted = false }
    Keys.onEnterPressed: event => { if (chip.enterPresses) chip.clicked(); else event.accepted = false }
    Accessible.name: chip.text
    FocusRing { radius: height / 2 }
    topPadding: AppThemeLight.chipPadding
    bottomPadding: AppThemeLight.chipPadding
    // The label keeps 8 more on each side, as a chip's label does.
    leftPadding: AppThemeLight.chipPadding + 8
    rightPadding: AppThemeLight.chipPadding + 8
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    font: labelStyle.font

    background: Rectangle {
        objectName: chip.backgroundName
        radius: AppThemeLight.pillRadius
        color: chip.backgroundColor
        border.width: 0
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: chip.labelStyle.color
            opacity: !chip.enabled ? 0 : chip.down ? 0.12 : chip.hovered ? 0.06 : 0
        }
    }
}
