import QtQuick
import QtQuick.Controls
import Talvo

// The root window: the navigator (first route "/splash"), the message
// bubble host and the plain message bar used by the database export. Its
// size and place are given by the code that loads it (the last ones used,
// or a size that fits the screen).
ApplicationWindow {
    id: window
    objectName: "rootWindow"
    visible: true
    title: "Talvo"
    color: "white"

    StackView {
        id: stack
        objectName: "navigator"
        anchors.fill: parent
        Component.onCompleted: {
            Navigator.attach(stack, snackbar, messageBar)
            Navigator.pushNamed("/splash")
        }
    }

    SnackbarHost {
        id: snackbar
        objectName: "snackbarHost"
    }

    MessageBar {
        id: messageBar
        objectName: "messageBar"
    }

    AddMediaSheet { id: addMediaSheet }
    MediaActionSheet { id: mediaSheet }
    AddCategorySheet { id: addCategorySheet }
    Component.onCompleted: Navigator.attachSheets(addMediaSheet, mediaSheet, addCategorySheet)
}
