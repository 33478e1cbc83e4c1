import QtQuick
import QtTest
import Talvo
import TalvoTest

Item {
    id: root
    width: 400
    height: 400

    ImagePickerWidget { id: picker }

    SignalSpy {
        id: taps
        target: picker
        signalName: "tapped"
    }

    TestCase {
        name: "ImagePicker"
        when: windowShown

        property string cover: ""

        function initTestCase() {
            // The media holder is ready once its first loads are in.
            tryVerify(() => MediaProvider.mediaTypes.length === 7)
            Harness.clearWorks()
            Harness.addWork("Couverte", 0, 3, [], 1, 0, Harness.writePng("stored.png", 30, 30, "#00ff00"))
            MediaProvider.loadMedia()
            tryVerify(() => MediaProvider.medias.count === 1 && MediaProvider.medias.get(0).hasImage)
            cover = MediaProvider.medias.get(0).coverSource
            verify(cover !== "")
        }

        function init() {
            picker.pickedUrl = ""
            picker.coverSource = ""
            taps.clear()
        }

        // The colour drawn at the middle of the box.
        function centre() {
            const img = grabImage(picker)
            return String(img.pixel(80, 120))
        }

        function test_box_and_gradient() {
            compare(picker.width, 160)
            compare(picker.height, 240)
            compare(picker.radius, 10)
            compare(picker.shownSource, "", "nothing drawn over the gradient")
            const img = grabImage(picker)
            // Dark at the bottom-left, light at the top-right.
            const dark = Qt.color(img.pixel(15, 225))
            const light = Qt.color(img.pixel(145, 15))
            verify(dark.hslLightness < 0.35, "bottom-left " + dark)
            verify(light.hslLightness > 0.75, "top-right " + light)
            // Corners are rounded: the very corner pixel is not grey.
            compare(String(img.pixel(0, 239)), "#ffffff")
        }

        function test_shown_picture_data() {
            return [
                { tag: "stored cover only", picked: false, stored: true, colour: "#00ff00" },
                { tag: "picked file only", picked: true, stored: false, colour: "#ff0000" },
                { tag: "picked file wins", picked: true, stored: true, colour: "#ff0000" },
            ]
        }

        function test_shown_picture(data) {
            if (data.stored)
                picker.coverSource = cover
            if (data.picked)
                picker.pickedUrl = "file://" + Harness.writePng("picked.png", 20, 40, "#ff0000")
            tryCompare(picker.image, "status", Image.Ready)
            compare(picker.image.fillMode, Image.PreserveAspectCrop)
            compare(picker.image.sourceSize.width, 160)
            compare(picker.image.sourceSize.height, 240)
            tryVerify(() => centre() === data.colour, 2000, "the picture covers the box")
        }

        function test_tap() {
            mouseClick(picker)
            compare(taps.count, 1)
        }
    }
}
