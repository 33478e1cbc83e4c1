import QtQuick
import QtQuick.Controls

Page {
    objectName: "UpdateStatusView"
    Label {
        anchors.centerIn: parent
        text: "UpdateStatusView"
    }
}
