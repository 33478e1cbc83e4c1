import QtQuick
import QtQuick.Controls
import Talvo

// The root window: the navigator (first route "/splash"), the message
// bubble host and the plain message bar used by the database export, both
// drawn above sheets and dialogs. Its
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
        focus: true
        // The 6.4 qmllint takes Qt.callLater for a property that may not be a method.
        onCurrentItemChanged: Qt.callLater(Navigator.focusTop) // qmllint disable type
        onBusyChanged: if (!busy) Navigator.settled()
        Component.onCompleted: {
            Navigator.attach(stack, snackbar, messageBar)
            Navigator.window = window
            KeyboardFocus.keep(window, stack)
            Navigator.pushNamed("/splash")
        }

        // Window-wide keys, handed to the screen on top (Navigator.keyBack and
        // keyAction); kept under the navigator so that an open sheet or dialog
        // holds them back. Enter alone is answered by the focused control.
        Shortcut {
            // The 6.4 qmllint does not know StandardKey.
            sequence: StandardKey.Cancel // qmllint disable unqualified
            onActivated: Navigator.keyBack()
        }
        Shortcut {
            sequence: "Alt+Left"
            onActivated: Navigator.keyBack()
        }
        Shortcut {
            // The 6.4 qmllint does not know StandardKey.
            sequence: StandardKey.Find // qmllint disable unqualified
            onActivated: Navigator.keyAction("keyFind")
        }
        Shortcut {
            // The 6.4 qmllint does not know StandardKey.
            sequence: StandardKey.New // qmllint disable unqualified
            onActivated: Navigator.keyAction("keyNew")
        }
        // An export of another service, from any screen.
        Shortcut {
            sequence: "Ctrl+I"
            onActivated: ImportProvider.chooseFile()
        }
        // The Bilan, from the home screen.
        Shortcut {
            sequence: "Ctrl+B"
            onActivated: Navigator.keyAction("keyBilan")
        }
        // Text fields answer Ctrl+V themselves; elsewhere a screen may paste.
        Shortcut {
            // The 6.4 qmllint does not know StandardKey.
            sequences: [StandardKey.Paste] // qmllint disable unqualified
            onActivated: Navigator.keyAction("keyPaste")
        }
        // Multi-line fields take Enter for a new line: Ctrl+Enter submits.
        Shortcut {
            sequences: ["Ctrl+Return", "Ctrl+Enter"]
            onActivated: Navigator.keyAction("keySubmit")
        }
    }

    // The message areas live in the overlay above every sheet and dialog
    // (their z, 0 to 10, stays below): a message raised while one is open
    // is read at once, not after it closes.
    SnackbarHost {
        id: snackbar
        objectName: "snackbarHost"
        parent: Overlay.overlay
    }

    MessageBar {
        id: messageBar
        objectName: "messageBar"
        parent: Overlay.overlay
    }

    ImportFlow {}
    LaunchFiles {}
    BackupFlow {}

    AddMediaSheet { id: addMediaSheet }
    MediaActionSheet { id: mediaSheet }
    AddCategorySheet { id: addCategorySheet }
    Component.onCompleted: Navigator.attachSheets(addMediaSheet, mediaSheet, addCategorySheet)
}
