import QtQuick
import QtQuick.Controls

Page {
    objectName: "WelcomeView"
    Label {
        anchors.centerIn: parent
        text: "WelcomeView"
    }
}
