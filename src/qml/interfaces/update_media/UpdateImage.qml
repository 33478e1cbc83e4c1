import QtQuick
import QtQuick.Controls

Page {
    objectName: "UpdateImage"
    Label {
        anchors.centerIn: parent
        text: "UpdateImage"
    }
}
