import QtQuick
import QtQuick.Controls

Page {
    objectName: "MediaView"
    Label {
        anchors.centerIn: parent
        text: "MediaView"
    }
}
