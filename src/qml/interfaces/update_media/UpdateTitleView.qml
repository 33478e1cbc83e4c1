import QtQuick
import QtQuick.Controls

Page {
    objectName: "UpdateTitleView"
    Label {
        anchors.centerIn: parent
        text: "UpdateTitleView"
    }
}
