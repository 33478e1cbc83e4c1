import QtQuick
import QtQuick.Controls

Page {
    objectName: "UpdateReview"
    Label {
        anchors.centerIn: parent
        text: "UpdateReview"
    }
}
