import QtQuick
import QtQuick.Controls
import Talvo

// The keyboard focus mark around `target` (just outside it; inside it with
// a negative `offset`), shown while `source` has the focus and the person
// works by keyboard, never after a click. Put it inside the control, or
// beside it with `target` set.
//
//   AbstractButton { … FocusRing { radius: width / 2 } }
//
// This item only marks the place: the ring itself is painted in the
// window's overlay, so no clipping list, sheet or frame cuts it. It is a
// white line against the control inside a blue one, read on light and on
// dark colours alike. Painted, it stays within the scrolling views that
// hold the control (a band of its own width beyond their edges) and within
// the window; a control half scrolled away is ringed around what shows.
Rectangle {
    id: ring

    property Item target: parent
    // The item whose focus it shows, when not the one it surrounds.
    property Item source: target
    property real offset: 2
    // A further condition: the current cell of a focused view.
    property bool when: true
    readonly property bool shown: when && source !== null && source.activeFocus && KeyboardFocus.fromKeyboard
    // The blue line's width, outside the white one.
    readonly property real outerWidth: 3
    readonly property real innerWidth: 2
    // The ring painted in the overlay, made only while it shows (a grid
    // holds one of these marks per tile).
    readonly property Item painted: painter.item as Item

    objectName: "focusRing"
    anchors.fill: target
    anchors.margins: -offset
    radius: 8
    z: 100
    visible: shown
    color: "transparent"

    function _place() {
        const paint = ring.painted
        const layer = paint ? paint.parent : null
        if (!ring.shown || !layer || layer === painter)
            return
        const band = ring.outerWidth
        const box = ring.mapToItem(layer, -band, -band, ring.width + 2 * band, ring.height + 2 * band)
        // Room beyond a clipping view's edge for the ring of a control
        // flush with it.
        const room = Math.max(0, ring.offset) + ring.outerWidth
        let left = 0
        let top = 0
        let right = layer.width
        let bottom = layer.height
        for (let p = ring.parent; p && p !== layer; p = p.parent) {
            if (!p.clip)
                continue
            const c = p.mapToItem(layer, -room, -room, p.width + 2 * room, p.height + 2 * room)
            left = Math.max(left, c.x)
            top = Math.max(top, c.y)
            right = Math.min(right, c.x + c.width)
            bottom = Math.min(bottom, c.y + c.height)
        }
        const x = Math.max(box.x, left)
        const y = Math.max(box.y, top)
        const w = Math.min(box.x + box.width, right) - x
        const h = Math.min(box.y + box.height, bottom) - y
        if (paint.x !== x)
            paint.x = x
        if (paint.y !== y)
            paint.y = y
        if (paint.width !== w)
            paint.width = w
        if (paint.height !== h)
            paint.height = h
    }

    Loader {
        id: painter
        active: ring.shown
        // Above every sheet and dialog; the 6.4 qmllint takes the overlay
        // for a plain object.
        onLoaded: ring.painted.parent = ring.Overlay.overlay ? ring.Overlay.overlay : ring // qmllint disable type
        // Not a bound component: Qt 6.4 refuses to make one of those from a
        // control's own file, and the 6.4 qmllint calls the ring's id
        // unqualified in it.
        // qmllint disable unqualified
        sourceComponent: Item {
            objectName: "focusRingPaint"
            z: 1000000
            // Too little of the control left in view to ring.
            visible: width > 2 * ring.outerWidth + 4 && height > 2 * ring.outerWidth + 4
            onParentChanged: ring._place()

            // Views scroll and screens slide without telling the control:
            // the ring follows at each frame while it shows.
            Connections {
                target: ring.Window.window
                function onAfterAnimating() {
                    ring._place()
                }
                function onFrameSwapped() {
                    ring._place()
                }
            }

            Rectangle {
                anchors.fill: parent
                radius: ring.radius + ring.outerWidth
                color: "transparent"
                border.width: ring.outerWidth
                border.color: "#1F5FD9"
            }
            Rectangle {
                anchors.fill: parent
                anchors.margins: ring.outerWidth
                radius: ring.radius
                color: "transparent"
                border.width: ring.innerWidth
                border.color: "#FFFFFF"
            }
        }
        // qmllint enable unqualified
    }
}
