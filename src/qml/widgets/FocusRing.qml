import QtQuick
import Talvo

// The keyboard focus mark: a 2-unit ring just outside `target` (inside it
// with a negative `offset`, where a clipping parent would cut it), shown
// while `source` has the focus and the person works by keyboard, never
// after a click. Put it inside the control, or beside it with `target` set.
//
//   AbstractButton { … FocusRing { radius: width / 2 } }
Rectangle {
    id: ring

    property Item target: parent
    // The item whose focus it shows, when not the one it surrounds.
    property Item source: target
    property real offset: 2
    readonly property bool shown: source !== null && source.activeFocus && KeyboardFocus.fromKeyboard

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
