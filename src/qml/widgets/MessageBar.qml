import QtQuick
import QtQuick.Controls
import Talvo

// A plain message bar along the bottom of the window, holding a text alone
// (the database export's progress and outcome).
Rectangle {
    id: bar
    property alias text: label.text
    property int displayTime: 4000

    function show(message, sticky) {
        label.text = message
        visible = true
        if (sticky)
            hideTimer.stop()
        else
            hideTimer.restart()
    }

    anchors.left: parent.left
    anchors.right: parent.right
    anchors.bottom: parent.bottom
    height: Math.max(48, label.implicitHeight + 28)
    color: "#323232"
    visible: false
    z: 1000

    Text {
        id: label
        objectName: "messageBarText"
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.Wrap
        color: "white"
        font.pixelSize: 14
    }

    Timer {
        id: hideTimer
        interval: bar.displayTime
        onTriggered: bar.visible = false
    }
}
