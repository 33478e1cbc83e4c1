import QtQuick
import QtTest
import Talvo

Item {
    id: window
    width: 1000
    height: 700

    Component {
        id: hostComponent
        SnackbarHost {}
    }

    TestCase {
        name: "Snackbar"
        when: windowShown

        function makeHost() {
            const host = createTemporaryObject(hostComponent, window)
            verify(host)
            return host
        }

        function test_bubble_is_244_wide_and_shows_the_whole_message_data() {
            return [
                // lines 0: more than one.
                { tag: "short", message: "Modifié", lines: 1 },
                { tag: "confirmation", message: "Modifications enregistrée", lines: 1 },
                { tag: "long", message: "Ajouté à la liste des oeuvres : Le Seigneur des anneaux, la communauté de l'anneau", lines: 0 },
            ]
        }

        function test_bubble_is_244_wide_and_shows_the_whole_message(data) {
            const host = makeHost()
            host.show(data.message, "", null)
            tryCompare(host.bubble, "opacity", 1)
            const bubble = host.bubble
            compare(bubble.width, 244)
            compare(bubble.radius, 16)
            compare(String(bubble.color), "#000000")
            const label = bubble.messageLabel
            compare(label.text, data.message)
            compare(label.truncated, false)
            if (data.lines === 1)
                compare(label.lineCount, 1)
            else
                verify(label.lineCount > 1, "lines: " + label.lineCount)
            compare(bubble.wraps, data.lines !== 1)
            // One line keeps the 56-high row; more lines grow the bubble.
            compare(bubble.height, data.lines === 1 ? 56 : label.implicitHeight + 16)
            // The text stays inside the bubble's 8-unit side padding.
            const left = label.mapToItem(bubble, 0, 0).x
            compare(left, 8)
            verify(left + label.width <= bubble.width - 8)
            compare(label.font.pixelSize, 12)
            compare(label.font.weight, Font.Light)
            compare(String(label.color), "#ffffff")
            // Centred near the bottom of the window.
            fuzzyCompare(bubble.mapToItem(window, bubble.width / 2, 0).x, window.width / 2, 1)
            verify(bubble.mapToItem(window, 0, bubble.height).y <= window.height)
        }

        function test_failure_message_is_shown_whole() {
            const host = makeHost()
            // Longer than three lines of the bubble.
            const message = "La base de données library.db ne peut pas être ouverte : sa table « media » n'a pas "
                          + "la colonne « created_at », ce fichier ne vient pas de Talvo. Il n'a pas été modifié."
            host.show(message, "", null)
            tryCompare(host.bubble, "opacity", 1)
            const bubble = host.bubble
            const label = bubble.messageLabel
            compare(bubble.width, 244)
            compare(label.truncated, false)
            verify(label.lineCount > 3, "lines: " + label.lineCount)
            // The bubble grows with its text and keeps it inside.
            verify(bubble.height >= label.implicitHeight + 16)
            const top = label.mapToItem(bubble, 0, (label.height - label.contentHeight) / 2).y
            verify(top >= 0 && top + label.contentHeight <= bubble.height, "text from " + top)
            verify(bubble.mapToItem(window, 0, 0).y >= 0)
            verify(bubble.mapToItem(window, 0, bubble.height).y <= window.height)
            // The next short message is back on one line.
            host.show("Modifié", "", null)
            compare(bubble.wraps, false)
            compare(bubble.height, 56)
        }

        function test_thumbnail_left_of_text() {
            const host = makeHost()
            host.show("Sans image", "", null)
            tryCompare(host.bubble, "opacity", 1)
            compare(host.bubble.thumbnail.visible, false)
            compare(host.bubble.messageLabel.mapToItem(host.bubble, 0, 0).x, 8)

            host.show("Avec image", "image://icon/star", null)
            tryCompare(host.bubble, "opacity", 1)
            const thumb = host.bubble.thumbnail
            const label = host.bubble.messageLabel
            compare(thumb.visible, true)
            // The row places its items at its next polish.
            tryCompare(label, "x", 40 + 8)
            compare(thumb.width, 40)
            compare(thumb.height, 40)
            compare(thumb.radius, 8)
            compare(thumb.mapToItem(host.bubble, 0, 0).x, 8)
            compare(thumb.mapToItem(host.bubble, 0, 0).y, 8)
            compare(label.mapToItem(host.bubble, 0, 0).x, 8 + 40 + 8)
            compare(host.bubble.width, 244)
            tryCompare(thumb, "status", Image.Ready)
        }

        function test_tap_hides_then_runs_action() {
            const host = makeHost()
            let shownDuringAction = null
            let runs = 0
            host.show("Ajouté", "", function() { runs++; shownDuringAction = host.shown })
            tryCompare(host.bubble, "opacity", 1)
            mouseClick(host.bubble)
            compare(runs, 1)
            compare(shownDuringAction, false)
            compare(host.shown, false)
            tryCompare(host.bubble, "visible", false)
        }

        function test_tap_without_action_only_hides() {
            const host = makeHost()
            host.show("Modifié")
            tryCompare(host.bubble, "opacity", 1)
            mouseClick(host.bubble)
            compare(host.shown, false)
        }

        function test_second_message_replaces_first() {
            const host = makeHost()
            let firstRuns = 0
            let secondRuns = 0
            host.show("Premier", "image://icon/star", function() { firstRuns++ })
            host.show("Second", "", function() { secondRuns++ })
            compare(host.message, "Second")
            tryCompare(host.bubble, "opacity", 1)
            compare(host.bubble.thumbnail.visible, false)
            mouseClick(host.bubble)
            compare(firstRuns, 0)
            compare(secondRuns, 1)
        }

        function test_hides_by_itself() {
            const host = makeHost()
            compare(host.duration, 4000)
            host.duration = 100
            host.show("Bref")
            compare(host.shown, true)
            tryCompare(host, "shown", false, 5000)
            tryCompare(host.bubble, "visible", false)
        }

        function test_hidden_host_lets_presses_through() {
            const host = makeHost()
            verify(!host.shown)
            compare(host.bubble.visible, false)
            compare(host.bubble.enabled, false)
        }
    }
}
