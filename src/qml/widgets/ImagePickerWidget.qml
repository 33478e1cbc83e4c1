import QtQuick
import Talvo

// The cover box of the photo pages: 160 × 240, corners of radius 10, a
// diagonal grey gradient (dark bottom-left, light top-right) when there is
// no picture. Shows the picked file when one is given, else the stored
// cover, cropped to cover the box. A tap emits `tapped`.
//
//   ImagePickerWidget { pickedUrl: MediaFormProvider.imageUrl; onTapped: MediaFormProvider.pickImage() }
Item {
    id: root

    // The file chosen in the dialog, drawn from disk; empty for none.
    property url pickedUrl
    // A stored cover ("image://cover/…"); empty for none.
    property string coverSource: ""
    // What lies behind the box: the rounded corners are painted in it.
    property color maskColor: AppThemeLight.white
    readonly property real radius: 10
    readonly property string shownSource: String(pickedUrl) !== "" ? String(pickedUrl) : coverSource
    readonly property alias image: cover.image

    // Takes drops; paste() takes the clipboard's image.
    readonly property alias dropArea: dropArea

    signal tapped()
    // A file dropped or pasted on the box.
    signal taken(string path)

    // From the keyboard: Tab reaches it, Space opens the image dialog; the
    // ring shows the focus. It is a value of its screen's form: Enter goes
    // on to the form, which it submits.
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: "Choisir une photo de couverture"
    Accessible.onPressAction: root.tapped()
    Keys.onSpacePressed: root.tapped()
    FocusRing { radius: root.radius + 2 }

    implicitWidth: 160
    implicitHeight: 240
    width: implicitWidth
    height: implicitHeight

    Canvas {
        id: gradient
        objectName: "imagePickerGradient"
        anchors.fill: parent
        onPaint: {
            const ctx = getContext("2d")
            const w = width
            const h = height
            const r = root.radius
            ctx.reset()
            const g = ctx.createLinearGradient(0, h, w, 0)
            g.addColorStop(0.0, "#424242")
            g.addColorStop(0.33, "#616161")
            g.addColorStop(0.66, "#9e9e9e")
            g.addColorStop(1.0, "#e0e0e0")
            ctx.fillStyle = g
            ctx.beginPath()
            ctx.moveTo(r, 0)
            ctx.arcTo(w, 0, w, h, r)
            ctx.arcTo(w, h, 0, h, r)
            ctx.arcTo(0, h, 0, 0, r)
            ctx.arcTo(0, 0, w, 0, r)
            ctx.closePath()
            ctx.fill()
        }
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()
    }

    RoundedImage {
        id: cover
        objectName: "imagePickerImage"
        anchors.fill: parent
        visible: root.shownSource !== ""
        radius: root.radius
        maskColor: root.maskColor
        asynchronous: true
        fillMode: Image.PreserveAspectCrop
        source: root.shownSource
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.tapped()
    }

    CoverDropArea {
        id: dropArea
        onTaken: path => root.taken(path)
        objectName: "coverDropArea"
        radius: root.radius
    }
}
