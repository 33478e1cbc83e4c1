import QtQuick
import QtQuick.Controls

Page {
    objectName: "SearchView"
    Label {
        anchors.centerIn: parent
        text: "SearchView"
    }
}
