import QtQuick
import QtQuick.Controls

Page {
    objectName: "UpdateCategoryView"
    Label {
        anchors.centerIn: parent
        text: "UpdateCategoryView"
    }
}
