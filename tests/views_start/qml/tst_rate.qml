import QtQuick
import QtQuick.Controls
import QtTest
import Talvo
import TalvoTest

Item {
    id: root
    width: 800
    height: 600

    StackView { id: stack; anchors.fill: parent }
    SnackbarHost { id: snackbar }
    MessageBar { id: messages }
    AddMediaSheet { id: addMediaSheet }
    MediaActionSheet { id: mediaSheet }
    AddCategorySheet { id: addCategorySheet }

    Component {
        id: rateComponent
        Rate {}
    }

    Component {
        id: badgeComponent
        RateWidget {}
    }

    SignalSpy { id: ratedSpy; signalName: "rated" }

    TestCase {
        name: "Rate"
        when: windowShown

        // Where each visible star must sit: horizontal centre in the area,
        // height of its bottom above the area's bottom, turn in radians.
        readonly property var bottomLeft: ({ cx: 38, bottom: 0, turn: -0.1 })
        readonly property var bottomRight: ({ cx: 62, bottom: 0, turn: 0.1 })
        readonly property var expected: ({
            1: [{ cx: 50, bottom: 0, turn: 0 }, null, null, null, null],
            2: [bottomLeft, bottomRight, null, null, null],
            3: [bottomLeft, bottomRight, { cx: 50, bottom: 20, turn: 0 }, null, null],
            4: [bottomLeft, bottomRight, { cx: 38, bottom: 20, turn: -0.1 }, { cx: 62, bottom: 20, turn: 0.1 }, null],
            5: [bottomLeft, bottomRight, { cx: 25, bottom: 20, turn: -0.1 }, { cx: 75, bottom: 20, turn: 0.1 },
                { cx: 50, bottom: 20, turn: 0 }],
        })

        function initTestCase() {
            // The stars' moves are checked as they run.
            AppThemeLight.instantAnimations = false
            Navigator.attach(stack, snackbar, messages)
            Navigator.attachSheets(addMediaSheet, mediaSheet, addCategorySheet)
        }

        function cleanup() {
            ratedSpy.clear()
            stack.clear(StackView.Immediate)
        }

        function starsOf(rate) {
            const out = []
            const kids = rate.starArea.children
            for (let i = 0; i < kids.length; ++i)
                if (kids[i].objectName === "rateStar")
                    out.push(kids[i])
            out.sort((a, b) => a.index - b.index)
            compare(out.length, 5)
            return out
        }

        function makeRate(initial) {
            const rate = createTemporaryObject(rateComponent, root, { initialRating: initial })
            verify(rate)
            ratedSpy.target = rate
            return rate
        }

        // Waits until every star has reached the slots of `rating`.
        function checkStars(rate, rating) {
            const area = rate.starArea
            compare(area.width, 100)
            compare(area.height, 50)
            verify(area.clip)
            const stars = starsOf(rate)
            const want = expected[rating] || [null, null, null, null, null]
            for (let i = 0; i < 5; ++i) {
                const star = stars[i]
                compare(star.width, 24)
                if (want[i] === null) {
                    // Wholly below the clipped area.
                    tryVerify(() => star.y >= area.height, 1000, "star " + (i + 1) + " hidden at " + rating)
                } else {
                    tryCompare(star, "x", want[i].cx - 12, 1000, "star " + (i + 1) + " x at " + rating)
                    tryCompare(star, "y", area.height - 24 - want[i].bottom, 1000, "star " + (i + 1) + " y at " + rating)
                    fuzzyCompare(star.rotation, want[i].turn * 180 / Math.PI, 1e-9)
                }
            }
        }

        function test_slots_data() {
            // The linter types an array literal as QVariantList; at run time it is a JS array.
            return [0, 1, 2, 3, 4, 5, 2.5, 4.9].map(v => ({ tag: String(v), rating: v })) // qmllint disable type
        }

        function test_slots(data) {
            const rate = makeRate(data.rating)
            compare(rate.rating, data.rating)
            checkStars(rate, data.rating)
        }

        function test_press_at_bounds_does_nothing_data() {
            return [
                { tag: "minus at 1", start: 1, button: "minusButton" },
                { tag: "plus at 5", start: 5, button: "plusButton" },
                { tag: "minus at 0", start: 0, button: "minusButton" },
            ]
        }

        function test_press_at_bounds_does_nothing(data) {
            const rate = makeRate(data.start)
            mouseClick(rate[data.button])
            mouseClick(rate[data.button])
            compare(rate.rating, data.start)
            compare(ratedSpy.count, 0)
            checkStars(rate, data.start)
        }

        function test_each_press_moves_one_step() {
            const rate = makeRate(3)
            mouseClick(rate.plusButton)
            compare(rate.rating, 4)
            compare(ratedSpy.count, 1)
            compare(ratedSpy.signalArguments[0][0], 4)
            // The fourth star rises from below into the upper row.
            const fourth = starsOf(rate)[3]
            verify(fourth.y > 50 - 24 - 20, "starts from below its slot")
            checkStars(rate, 4)

            mouseClick(rate.minusButton)
            mouseClick(rate.minusButton)
            compare(rate.rating, 2)
            compare(ratedSpy.count, 3)
            compare(ratedSpy.signalArguments[2][0], 2)
            checkStars(rate, 2)
        }

        function test_turn_is_immediate_and_moves_take_time() {
            const rate = makeRate(1)
            const first = starsOf(rate)[0]
            mouseClick(rate.plusButton)
            // The turn changes at once while the slide has only started.
            fuzzyCompare(first.rotation, -0.1 * 180 / Math.PI, 1e-9)
            verify(first.x > 38 - 12, "still on its way to the left")
            checkStars(rate, 2)
        }

        function test_zero_then_plus_shows_one_star() {
            const rate = makeRate(0)
            mouseClick(rate.plusButton)
            compare(rate.rating, 1)
            compare(ratedSpy.count, 1)
            compare(ratedSpy.signalArguments[0][0], 1)
            checkStars(rate, 1)
            mouseClick(rate.minusButton)
            compare(rate.rating, 1)
            compare(ratedSpy.count, 1)
        }

        function test_later_initial_rating_is_ignored() {
            const rate = makeRate(2)
            rate.initialRating = 4
            compare(rate.rating, 2)
            checkStars(rate, 2)
        }

        function test_row_centred_and_on_the_bottom() {
            const rate = makeRate(3)
            rate.width = 400
            rate.height = 120
            const area = rate.starArea.mapToItem(rate, 0, 0)
            compare(area.x, (400 - 100) / 2)
            compare(area.y + 50, 120)
            const minus = rate.minusButton.mapToItem(rate, 0, 0)
            const plus = rate.plusButton.mapToItem(rate, 0, 0)
            verify(minus.x + rate.minusButton.width <= area.x)
            verify(plus.x >= area.x + 100)
            compare(minus.y + rate.minusButton.height, 120)
        }

        function test_badge_data() {
            return [
                { tag: "3.9", rating: 3.9, text: "3" },
                { tag: "4.0", rating: 4.0, text: "4" },
                { tag: "5", rating: 5, text: "5" },
                { tag: "0.5", rating: 0.5, text: "0" },
            ]
        }

        function test_badge(data) {
            const badge = createTemporaryObject(badgeComponent, root, { rating: data.rating })
            verify(badge)
            compare(badge.width, 37)
            compare(badge.height, 25)
            compare(badge.radius, 4)
            verify(Qt.colorEqual(badge.color, "#a3000000"))
            const text = findChild(badge, "rateWidgetText")
            compare(text.text, data.text)
            compare(text.font.pixelSize, 14)
            verify(Qt.colorEqual(text.color, "white"))
            const star = findChild(badge, "rateWidgetStar")
            compare(star.size, 13)
            verify(Qt.colorEqual(star.effectiveColor, "white"))
            // Star, gap of 4, then the number, inside 4 of side padding.
            const starPos = star.mapToItem(badge, 0, 0)
            const textPos = text.mapToItem(badge, 0, 0)
            compare(starPos.x, 4)
            compare(textPos.x, 4 + 13 + 4)
        }

        function test_route_shows_five_stars() {
            Navigator.pushNamed("/rate")
            tryCompare(stack, "busy", false)
            const view = stack.currentItem
            compare(view.objectName, "RateView")
            // The item is declared as Item; which page it is shows only at run time.
            const rate = view.rate // qmllint disable type
            compare(rate.rating, 5)
            checkStars(rate, 5)
            mouseClick(rate.minusButton)
            compare(rate.rating, 4)
            compare(stack.depth, 1)
            compare(stack.currentItem, view)
        }
    }
}
