import QtQuick
import Qt5Compat.GraphicalEffects

// The part `sourceRect` of `source` (in its coordinates), blurred, in a box
// with rounded corners. Hidden without a source.
//
//   BlurredBackdrop { anchors.fill: parent; source: page; sourceRect: under; radius: 10 }
//
// Not linted (see src/CMakeLists.txt): Debian's package of
// Qt5Compat.GraphicalEffects lacks the type file of its private part, which
// the tool reports on the import. Keep it to the effect alone.
Item {
    id: root

    property Item source: null
    property rect sourceRect
    property real radius: 0

    visible: source !== null
    layer.enabled: true
    layer.effect: OpacityMask {
        maskSource: Rectangle {
            width: root.width
            height: root.height
            radius: root.radius
        }
    }

    ShaderEffectSource {
        id: behind
        anchors.fill: parent
        sourceItem: root.source
        sourceRect: root.sourceRect
        live: true
        hideSource: false
        visible: false
    }

    GaussianBlur {
        anchors.fill: parent
        source: behind
        deviation: 2
        radius: 6
        samples: 13
    }
}
