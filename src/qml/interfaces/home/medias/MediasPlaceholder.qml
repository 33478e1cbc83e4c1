pragma ComponentBehavior: Bound

import QtQuick
import Talvo

// What the library shows while a page loads: 2 columns of 6 grey tiles
// (heights as the grid's, corner radius 16), 16 apart, under a sheen that
// sweeps between a light grey and a lighter grey.
Item {
    id: root
    objectName: "mediasPlaceholder"

    readonly property int tileCount: 6
    readonly property list<real> heights: {
        const out = []
        for (let i = 0; i < tileCount; ++i)
            out.push(ViewMath.tileHeight(i))
        return out
    }
    readonly property var places: ViewMath.masonry(heights, 2, 160, 16)
    // Where the sheen's brightest line is, across each tile (-0.5 … 1.5).
    property real sheen: -0.5
    readonly property alias tiles: tileRepeater

    implicitWidth: 2 * 160 + 16
    implicitHeight: ViewMath.masonryHeight(heights, 2, 160, 16)

    NumberAnimation {
        target: root
        property: "sheen"
        from: -0.5
        to: 1.5
        duration: AppThemeLight.sheenDuration
        loops: Animation.Infinite
        running: root.visible
    }

    Repeater {
        id: tileRepeater
        model: root.tileCount

        Rectangle {
            required property int index
            objectName: "placeholderTile"
            x: root.places[index].x
            y: root.places[index].y
            width: 160
            height: root.heights[index]
            radius: 16
            color: "#9E9E9E"
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: "#E0E0E0" }
                GradientStop { position: Math.max(0.001, Math.min(0.998, root.sheen - 0.25)); color: "#E0E0E0" }
                GradientStop { position: Math.max(0.002, Math.min(0.999, root.sheen)); color: "#F5F5F5" }
                GradientStop { position: Math.max(0.003, Math.min(1, root.sheen + 0.25)); color: "#E0E0E0" }
                GradientStop { position: 1; color: "#E0E0E0" }
            }
        }
    }
}
