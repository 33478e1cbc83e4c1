import QtQuick
import QtQuick.Controls
import Talvo

// The filled confirmation button of the edit screens: a check mark in a
// small white circle before the label.
PrimaryButton {
    id: control

    contentItem: Item {
        implicitWidth: content.implicitWidth
        implicitHeight: content.implicitHeight
        Row {
            id: content
            anchors.centerIn: parent
            spacing: 8
            Rectangle {
                objectName: "checkCircle"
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
}
