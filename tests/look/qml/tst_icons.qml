import QtQuick
import QtTest
import Talvo

// InternalIcon draws its icon in its own colour, the icon entry's colour,
// or the colour of its surroundings, in that order.
Item {
    id: window
    width: 400
    height: 200

    Row {
        spacing: 10
        InternalIcon { id: red; icon: AppIconsWidgets.star; size: 24; color: "#ff0000" }
        InternalIcon { id: plain; icon: AppIconsWidgets.star; size: 24 }
        IconButtonPrimary { id: primary; size: 40; iconSpec: AppIconsWidgets.star }
        IconButtonPrimary {
            id: primaryGiven
            size: 40
            InternalIcon { id: given; anchors.centerIn: parent; icon: AppIconsWidgets.star; color: "#00ff00" }
        }
        IconButtonPrimary {
            id: primaryNested
            size: 40
            InternalIcon { id: nested; anchors.centerIn: parent; icon: AppIconsWidgets.star }
        }
        IconButtonPrimary { id: primaryPlus; size: 40; iconSpec: AppIconsWidgets.plus }
        IconButtonOutline { id: outline; size: 40; iconSpec: AppIconsWidgets.star }
        Rectangle {
            id: surroundings
            property color iconColor: "#0000ff"
            width: 30; height: 30
            Item { anchors.fill: parent; InternalIcon { id: deep; anchors.centerIn: parent; icon: AppIconsWidgets.star } }
        }
    }

    TestCase {
        name: "Icons"
        when: windowShown

        function centrePixel(item) {
            const image = grabImage(item)
            return image.pixel(Math.floor(item.width / 2), Math.floor(item.height / 2))
        }

        function sameColour(actual, expected) {
            const e = Qt.color(expected)
            return Math.abs(actual.r - e.r) < 0.02 && Math.abs(actual.g - e.g) < 0.02
                    && Math.abs(actual.b - e.b) < 0.02 && Math.abs(actual.a - e.a) < 0.02
        }

        function test_colour_choice_data() {
            return [
                { tag: "own colour", item: red, color: "#ff0000" },
                { tag: "no surroundings", item: plain, color: "#000000" },
                { tag: "in a primary button", item: primary, color: "#ffffff" },
                { tag: "given colour wins in a button", item: primaryGiven, color: "#00ff00" },
                { tag: "content of a primary button", item: primaryNested, color: "#ffffff" },
                { tag: "entry colour wins in a button", item: primaryPlus, color: "#000000" },
                { tag: "in an outline button", item: outline, color: "#000000" },
                { tag: "nearest declared colour", item: surroundings, color: "#0000ff" },
            ]
        }

        function test_colour_choice(data) {
            const pixel = centrePixel(data.item)
            verify(sameColour(pixel, data.color), data.tag + ": got " + pixel + ", want " + data.color)
        }

        function test_effective_colour_follows_surroundings() {
            compare(String(deep.effectiveColor), "#0000ff")
            surroundings.iconColor = "#123456"
            compare(String(deep.effectiveColor), "#123456")
            surroundings.iconColor = "#0000ff"
            compare(String(nested.effectiveColor), "#ffffff")
            compare(String(given.effectiveColor), "#00ff00")
        }

        function test_size_from_entry_or_given() {
            compare(red.width, 24)
            const icon = createTemporaryObject(Qt.createQmlObject(
                "import QtQuick; import Talvo; Component { InternalIcon { icon: AppIconsWidgets.eye } }", window), window)
            compare(icon.width, 16)
            compare(icon.height, 16)
            icon.size = 30
            compare(icon.width, 30)
        }
    }
}
