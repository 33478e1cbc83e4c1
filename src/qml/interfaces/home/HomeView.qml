import QtQuick
import QtQuick.Controls

Page {
    objectName: "HomeView"
    Label {
        anchors.centerIn: parent
        text: "HomeView"
    }
}
