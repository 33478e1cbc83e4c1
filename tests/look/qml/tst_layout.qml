import QtQuick
import QtTest
import Talvo

// The top bar and the page body share one column: at most 800 wide,
// centred, full width below that.
Item {
    id: window
    width: 1200
    height: 800

    Component {
        id: bodyComponent
        AppBody {
            anchors.fill: parent
            Rectangle { objectName: "child"; anchors.fill: parent; color: "red" }
        }
    }

    Component {
        id: flowBodyComponent
        AppBody {
            width: parent.width
            topPadding: 12
            bottomPadding: 8
            Column {
                width: parent.width
                Rectangle { width: 10; height: 100 }
                Rectangle { width: 10; height: 50 }
            }
        }
    }

    Component {
        id: barComponent
        AppBarCustom {
            width: parent.width
            title: "Genres"
        }
    }

    Component {
        id: fullBarComponent
        AppBarCustom {
            width: parent.width
            title: "Titre"
            leading: Rectangle { objectName: "lead"; width: 40; height: 40 }
            actions: [ Rectangle { objectName: "act"; width: 40; height: 40 } ]
        }
    }

    TestCase {
        name: "Layout"
        when: windowShown

        function findChild(item, name) {
            if (item.objectName === name)
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = findChild(item.children[i], name)
                if (found)
                    return found
            }
            return null
        }

        function test_column_data() {
            return [
                { tag: "wide window", width: 1200, columnWidth: 800, columnX: 200 },
                { tag: "exactly 800", width: 800, columnWidth: 800, columnX: 0 },
                { tag: "narrow window", width: 600, columnWidth: 600, columnX: 0 },
                { tag: "very narrow", width: 320, columnWidth: 320, columnX: 0 },
            ]
        }

        function test_column(data) {
            window.width = data.width
            const body = createTemporaryObject(bodyComponent, window)
            const bar = createTemporaryObject(barComponent, window)
            verify(body && bar)

            // AppBody without padding: the child is flush with the column.
            const child = findChild(body, "child")
            const topLeft = child.mapToItem(window, 0, 0)
            compare(child.width, data.columnWidth)
            compare(topLeft.x, data.columnX)
            compare(child.height, window.height)

            const column = bar.column
            compare(column.width, data.columnWidth)
            compare(column.mapToItem(window, 0, 0).x, data.columnX)
            // The bar itself spans the window, 80 high.
            compare(bar.width, data.width)
            compare(bar.height, 80)
            window.width = 1200
        }

        function test_body_padding() {
            window.width = 1200
            const body = createTemporaryObject(bodyComponent, window,
                                               { leftPadding: 16, rightPadding: 24, topPadding: 10, bottomPadding: 4 })
            const child = findChild(body, "child")
            const topLeft = child.mapToItem(window, 0, 0)
            compare(topLeft.x, 200 + 16)
            compare(topLeft.y, 10)
            compare(child.width, 800 - 16 - 24)
            compare(child.height, 800 - 10 - 4)
        }

        function test_body_height_follows_content() {
            // In a Flickable a body is sized by its content, not the window.
            const body = createTemporaryObject(flowBodyComponent, window)
            compare(body.implicitHeight, 150 + 12 + 8)
            compare(body.height, 170)
        }

        function test_bar_title_and_slots() {
            window.width = 1200
            const bar = createTemporaryObject(barComponent, window)
            const title = findChild(bar, "appBarTitle")
            compare(title.text, "Genres")
            compare(title.font.pixelSize, 24)
            compare(title.font.weight, Font.Medium)
            // No leading item: the title starts 16 into the column.
            compare(title.mapToItem(bar.column, 0, 0).x, 16)
        }

        function test_bar_slots_data() {
            return [
                { tag: "wide", width: 1200 },
                { tag: "narrow", width: 500 },
            ]
        }

        function test_bar_slots(data) {
            window.width = data.width
            const bar = createTemporaryObject(fullBarComponent, window)
            const column = bar.column
            const lead = findChild(bar, "lead")
            const act = findChild(bar, "act")
            const title = findChild(bar, "appBarTitle")
            // The leading item is centred in a 56-wide slot at the column's start.
            compare(lead.mapToItem(column, 0, 0).x, 8)
            compare(lead.mapToItem(column, 0, 0).y, 20)
            compare(title.mapToItem(column, 0, 0).x, 56)
            // Actions end 16 before the column's right edge.
            compare(act.mapToItem(column, act.width, 0).x, column.width - 16)
            verify(title.mapToItem(column, title.width, 0).x <= act.mapToItem(column, 0, 0).x)

            bar.centerTitle = true
            const centre = title.mapToItem(column, title.width / 2, 0).x
            fuzzyCompare(centre, column.width / 2, 1)
            compare(title.horizontalAlignment, Text.AlignHCenter)
            verify(title.mapToItem(column, 0, 0).x >= 56)
            window.width = 1200
        }
    }
}
