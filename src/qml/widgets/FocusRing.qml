import QtQuick
import QtQuick.Templates as T

// The keyboard focus mark: a 2-unit ring just outside `target`, shown only
// while the focus came from the keyboard (Tab, Shift+Tab), never after a
// click. Put it inside the control, or beside it with `target` set.
//
//   AbstractButton { … FocusRing { radius: width / 2 } }
Rectangle {
    id: ring

    property Item target: parent
    // The item whose focus it shows, when not the one it surrounds.
    property Item source: target
    property real offset: 2
    // Controls tell a keyboard focus apart (visualFocus); other items take
    // the focus only from the keyboard.
    readonly property bool shown: source !== null && (source instanceof T.Control ? (source as T.Control).visualFocus
                                                                                  : source.activeFocus)

    objectName: "focusRing"
    anchors.fill: target
    anchors.margins: -offset
    radius: 8
    z: 100
    visible: shown
    color: "transparent"
    border.width: 2
    border.color: "#2F6FEB"
}
