import QtQuick
import QtQuick.Controls
import Talvo

// A plain message bar near the bottom of the window, holding a text alone
// (the database export's progress and outcome, the import's and backups'
// outcomes). The text is read whole, on as many lines as it needs. The bar
// sits above the main button or bar of the screen on top (its
// `snackbarClearance`), so it never covers the home screen's menu.
Rectangle {
    id: bar
    property alias text: label.text
    property int displayTime: 4000
    readonly property alias label: label
    // The room kept free under the bar.
    readonly property real bottomRoom: {
        const screen = Navigator.stack ? Navigator.stack.currentItem : null
        const clearance = screen && screen.snackbarClearance !== undefined ? screen.snackbarClearance : 0
        return clearance > 0 ? clearance + 12 : 0
    }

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
    anchors.leftMargin: bottomRoom > 0 ? 16 : 0
    anchors.rightMargin: bottomRoom > 0 ? 16 : 0
    anchors.bottomMargin: bottomRoom
    height: Math.max(48, label.implicitHeight + 28)
    radius: bottomRoom > 0 ? 4 : 0
    color: "#323232"
    visible: false
    z: 1000
    // Read by screen readers as it appears; out of their way while hidden.
    Accessible.role: Accessible.AlertMessage
    Accessible.name: label.text
    Accessible.ignored: !visible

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
