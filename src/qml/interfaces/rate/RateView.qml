import QtQuick
import QtQuick.Controls

Page {
    objectName: "RateView"
    Label {
        anchors.centerIn: parent
        text: "RateView"
    }
}
