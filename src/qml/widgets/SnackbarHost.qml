import QtQuick
import Talvo

// The window's message area. It fills its parent and shows one bubble at a
// time near the bottom edge, centred:
//
//   snackbarHost.show("Ajouté à la liste des oeuvres", "image://cover/12-ab…", () => …)
//
// show() returns at once. The bubble stays `duration` ms; a second message
// replaces the one on screen and starts a new period. A tap hides the
// bubble, then runs the action given with it (if any).
//
// The bubble sits above the main button or bar of the screen on top (a
// screen says how much room those take at its bottom edge with a
// `snackbarClearance` property), and above the window's message bar while
// that one shows.
//
// It is also where failures of the user's actions are told: each one the
// error channel raises becomes a bubble, unless the screen that asked showed
// it in its own error text first (ErrorChannel.take()). Failures raised
// together are shown one after another, each for the whole period.
Item {
    id: host

    property int duration: AppThemeLight.snackbarDuration
    property real bottomMargin: 24
    readonly property bool shown: _shown
    readonly property alias bubble: bubble
    readonly property string message: bubble.message
    readonly property real screenClearance: {
        const screen = Navigator.stack ? Navigator.stack.currentItem : null
        return screen && screen.snackbarClearance !== undefined ? screen.snackbarClearance : 0
    }
    readonly property real messageBarRoom: {
        const bar = Navigator.messageHost
        return bar && bar.visible ? (bar.bottomRoom || 0) + bar.height + 8 : 0
    }
    readonly property real effectiveBottomMargin: Math.max(screenClearance > 0 ? screenClearance + 12 : bottomMargin,
                                                           messageBarRoom)

    property bool _shown: false
    property bool _showingError: false
    property var _onClick: null

    function show(message, imageSource, onClick) {
        _showingError = false
        bubble.message = message
        bubble.imageSource = imageSource || ""
        _onClick = typeof onClick === "function" ? onClick : null
        _shown = true
        timer.restart()
    }

    function hide() {
        timer.stop()
        _shown = false
        _onClick = null
        _showingError = false
        if (ErrorChannel.pending)
            Qt.callLater(host._showPendingError) // qmllint disable type
    }

    anchors.fill: parent
    z: 1000

    Connections {
        target: ErrorChannel
        // The 6.4 qmllint takes Qt.callLater for a property that may not be a method.
        function onRaised() { Qt.callLater(host._showPendingError) } // qmllint disable type
    }
    function _showPendingError() {
        if (!ErrorChannel.pending || _showingError)
            return
        show(ErrorChannel.next())
        _showingError = true
    }

    SnackbarWidget {
        id: bubble
        objectName: "snackbarBubble"
        anchors.horizontalCenter: parent.horizontalCenter
        y: host.height - host.effectiveBottomMargin - height + (host._shown ? 0 : 12)
        opacity: host._shown ? 1 : 0
        visible: opacity > 0
        enabled: host._shown
        // Faded as one picture, so the thumbnail's corner mask does not
        // show through while the bubble fades.
        layer.enabled: opacity > 0 && opacity < 1

        Behavior on opacity { NumberAnimation { duration: AppThemeLight.snackbarFadeDuration } }
        Behavior on y { NumberAnimation { duration: AppThemeLight.snackbarFadeDuration; easing.type: Easing.OutCubic } }

        onTapped: {
            const action = host._onClick
            host.hide()
            if (action)
                action()
        }
    }

    Timer {
        id: timer
        interval: host.duration
        onTriggered: host.hide()
    }
}
