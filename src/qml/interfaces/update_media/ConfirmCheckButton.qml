import QtQuick
import QtQuick.Controls
import Talvo

// The filled confirmation button of the edit screens and the wizard's main
// button: a check mark in a small white circle before the label, shown
// while `marked`.
PrimaryButton {
    id: control

    property bool marked: true
    // The object name of the mark.
    property string markName: "checkCircle"

    contentItem: CenteredRow {
        spacing: 8
        Rectangle {
            objectName: control.markName
            visible: control.marked
            width: 20
            height: 20
            radius: 10
            color: AppThemeLight.white
            anchors.verticalCenter: parent.verticalCenter
            InternalIcon {
                name: "check"
                size: 14
                color: AppThemeLight.black
                anchors.centerIn: parent
            }
        }
        Text {
            objectName: "primaryButtonLabel"
            text: control.text
            font: control.font
            color: control.currentForeground
            anchors.verticalCenter: parent.verticalCenter
            elide: Text.ElideRight
        }
    }
}
