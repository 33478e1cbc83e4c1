import QtQuick
import QtQuick.Controls
import QtTest
import Talvo

Item {
    id: window
    width: 1200
    height: 800

    Component {
        id: sheetComponent
        BottomSheet {
            Column {
                width: parent ? parent.width : 0
                Rectangle { objectName: "sheetContent"; width: parent.width; height: 200; color: "#eeeeee" }
            }
        }
    }

    TestCase {
        name: "BottomSheet"
        when: windowShown

        function openSheet(props) {
            const sheet = createTemporaryObject(sheetComponent, window, props || {})
            verify(sheet)
            sheet.open()
            tryCompare(sheet, "opened", true)
            tryCompare(sheet, "reveal", 1)
            return sheet
        }

        function test_width_and_place_data() {
            return [
                { tag: "wide", width: 1200, sheetWidth: 800, x: 200 },
                { tag: "narrow", width: 500, sheetWidth: 500, x: 0 },
            ]
        }

        function test_width_and_place(data) {
            window.width = data.width
            const sheet = openSheet()
            compare(sheet.width, data.sheetWidth)
            compare(sheet.x, data.x)
            // Sits on the bottom edge, as high as its content and handle.
            compare(sheet.y + sheet.height, window.height)
            compare(sheet.height, 200 + sheet.handleArea)
            compare(sheet.background.radius, 16)
            compare(String(sheet.background.color), "#ffffff")
            sheet.close()
            tryCompare(sheet, "visible", false)
            window.width = 1200
        }

        function test_dock_size_adds_room_below() {
            const sheet = openSheet({ dockSize: 34 })
            compare(sheet.height, 200 + sheet.handleArea + 34)
            compare(sheet.y + sheet.height, window.height)
        }

        function test_height_capped() {
            const sheet = openSheet({ maxHeightRatio: 0.125 })
            compare(sheet.height, 100)
        }

        function test_closes_on_press_outside() {
            const sheet = openSheet()
            mouseClick(window, 20, 20)
            tryCompare(sheet, "visible", false)
        }

        function test_closes_when_dragged_down() {
            const sheet = openSheet()
            const x = window.width / 2
            const y = sheet.y + 10
            mouseDrag(window, x, y, 0, sheet.height / 2, Qt.LeftButton, Qt.NoModifier, 20)
            tryCompare(sheet, "visible", false)
        }

        function test_short_drag_springs_back() {
            const sheet = openSheet()
            const x = window.width / 2
            const y = sheet.y + 10
            mouseDrag(window, x, y, 0, 20, Qt.LeftButton, Qt.NoModifier, 20)
            tryCompare(sheet, "dragOffset", 0)
            verify(sheet.opened)
        }
    }
}
