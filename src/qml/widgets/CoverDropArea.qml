import QtQuick
import Talvo

// Lets a cover box take an image dropped from a file manager, or pasted
// (paste(), which the screen runs on Ctrl+V), as if it had been chosen in
// the image dialog (`taken` gives the file to the form). A refused drop or
// paste says why in the message area. While a drag with files hovers, the
// box is outlined.
//
//   ImagePickerWidget { … CoverDropArea { id: drop } }   …   drop.paste()
DropArea {
    id: root

    property real radius: 10
    signal taken(string path)
    readonly property bool highlighted: containsDrag && _dragHasUrls
    property bool _dragHasUrls: false

    anchors.fill: parent

    onEntered: drag => {
        root._dragHasUrls = drag.hasUrls
        drag.accepted = drag.hasUrls
        if (drag.hasUrls)
            drag.acceptProposedAction()
    }
    onExited: _dragHasUrls = false
    onDropped: drop => {
        root._dragHasUrls = false
        root._take(CoverInput.fromUrls(drop.urls))
        drop.acceptProposedAction()
    }

    function paste() {
        _take(CoverInput.fromClipboard())
    }

    function _take(answer) {
        if (answer.error)
            Navigator.showSnackbar(answer.error)
        else
            root.taken(answer.path)
    }

    Rectangle {
        objectName: "coverDropHighlight"
        anchors.fill: parent
        anchors.margins: -4
        radius: root.radius + 4
        visible: root.highlighted
        color: Qt.rgba(0.18, 0.43, 0.92, 0.15)
        border.width: 3
        border.color: "#2F6FEB"
    }
}
