import QtQuick
import Talvo

// An image cropped to cover its box, with rounded corners. The corners are
// hidden by painting `maskColor` over them, which works on every renderer
// (Qt 6.4 has no rounded clipping), so `maskColor` must be the colour of
// what lies behind the image. The mask reaches a few units outside the box.
Item {
    id: root

    property alias source: image.source
    property alias status: image.status
    property alias fillMode: image.fillMode
    property alias asynchronous: image.asynchronous
    property real radius: 8
    property color maskColor: AppThemeLight.white
    readonly property alias image: image

    Image {
        id: image
        anchors.fill: parent
        fillMode: Image.PreserveAspectCrop
        sourceSize.width: Math.ceil(root.width)
        sourceSize.height: Math.ceil(root.height)
        clip: true
        smooth: true
    }

    Rectangle {
        // The inner edge of a border follows a radius of (radius - border
        // width); a border of at least radius × (√2 − 1) covers the corners.
        readonly property real band: Math.ceil(root.radius * 0.5) + 1
        visible: root.radius > 0
        x: -band
        y: -band
        width: root.width + 2 * band
        height: root.height + 2 * band
        radius: root.radius + band
        color: "transparent"
        border.width: band
        border.color: root.maskColor
    }
}
