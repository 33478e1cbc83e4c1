import QtQuick
import QtTest
import Talvo

Item {
    id: root
    width: 400
    height: 200

    Component {
        id: indexComponent
        SlidePageIndex {}
    }

    TestCase {
        name: "SlidePageIndex"
        when: windowShown

        function dotsOf(indicator) {
            const dots = []
            const collect = item => {
                for (let i = 0; i < item.children.length; ++i) {
                    const c = item.children[i]
                    if (c.objectName === "slidePageDot")
                        dots.push(c)
                    collect(c)
                }
            }
            collect(indicator)
            dots.sort((a, b) => a.mapToItem(indicator, 0, 0).x - b.mapToItem(indicator, 0, 0).x)
            return dots
        }

        function checkDots(indicator, current, count) {
            const dots = dotsOf(indicator)
            compare(dots.length, count)
            for (let i = 0; i < count; ++i) {
                const d = dots[i]
                if (i <= current) {
                    tryCompare(d, "width", 12)
                    compare(d.height, 12)
                    verify(Qt.colorEqual(d.color, "white"), "dot " + i + " white")
                    compare(d.border.width, 2)
                    verify(Qt.colorEqual(d.border.color, "black"))
                } else {
                    tryCompare(d, "width", 6)
                    compare(d.height, 6)
                    tryVerify(() => Qt.colorEqual(d.color, AppThemeLight.grey), 1000, "dot " + i + " grey")
                    compare(d.border.width, 0)
                }
                // 8 free above and below: each dot sits in the middle of the 28-high row.
                const centreY = d.mapToItem(indicator, 0, 0).y + d.height / 2
                compare(centreY, 14)
            }
            // Dots 4 apart, from the left end. The row places its slots on its
            // next polish, one frame after the widths settle: wait for it.
            for (let i = 1; i < count; ++i) {
                const gap = () => dots[i].parent.mapToItem(indicator, 0, 0).x
                              - (dots[i - 1].parent.mapToItem(indicator, 0, 0).x + dots[i - 1].parent.width)
                tryVerify(() => gap() === 4, 1000, "gap after dot " + (i - 1) + " is " + gap())
            }
        }

        function test_layout_data() {
            return [
                { tag: "first of four", current: 0, count: 4, bar: 12 },
                { tag: "second of four", current: 1, count: 4, bar: 27 },
                { tag: "last of four", current: 3, count: 4, bar: 57 },
                { tag: "last of three", current: 2, count: 3, bar: 42 },
            ]
        }

        function test_layout(data) {
            const indicator = createTemporaryObject(indexComponent, root,
                                                    { currentIndex: data.current, pageCount: data.count })
            verify(indicator)
            compare(indicator.width, 60)
            compare(indicator.height, 28)
            const bar = indicator.bar
            compare(bar.x, 0)
            compare(bar.height, 12)
            compare(bar.radius, 20)
            verify(Qt.colorEqual(bar.color, "black"))
            tryCompare(bar, "width", data.bar)
            checkDots(indicator, data.current, data.count)
        }

        function cleanup() {
            AppThemeLight.instantAnimations = true
        }

        function test_changes_animate() {
            AppThemeLight.instantAnimations = false
            const indicator = createTemporaryObject(indexComponent, root, { currentIndex: 0, pageCount: 4 })
            const bar = indicator.bar
            compare(bar.width, 12)
            indicator.currentIndex = 3
            // The bar grows over time rather than jumping.
            verify(bar.width < 57)
            tryCompare(bar, "width", 57)
            checkDots(indicator, 3, 4)
            indicator.currentIndex = 1
            tryCompare(bar, "width", 27)
            checkDots(indicator, 1, 4)
        }
    }
}
