import QtQuick
import QtQuick.Controls

Page {
    objectName: "AddMediaView"
    Label {
        anchors.centerIn: parent
        text: "AddMediaView"
    }
}
