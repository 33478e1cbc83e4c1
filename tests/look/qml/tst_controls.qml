import QtQuick
import QtQuick.Controls
import QtTest
import Talvo

// The theme's buttons, chips and fields.
Item {
    id: window
    width: 600
    height: 700

    Column {
        id: narrow
        width: 180
        PrimaryButton { id: primary; text: "Continuer" }
        PrimaryButton { id: disabledPrimary; text: "Continuer"; enabled: false }
        FlatTextButton { id: flat; text: "Annuler" }
        OutlinedButton { id: outlined; text: "Modifier" }
    }

    Row {
        y: 300
        spacing: 8
        AppChip { id: chip; text: "Films" }
        AppChip { id: selectedChip; text: "Films"; selected: true }
        AppChip { id: invertedChip; text: "Films"; inverted: true }
        FilterChoiceChip { id: choiceChip; text: "Drame" }
        CriterionChip { id: criterionChip; text: "Action"; isSet: true }
    }

    SignalSpy {
        id: chipClicks
        signalName: "clicked"
    }

    AppTextField { id: themeField; y: 380; width: 300; placeholderText: "Titre" }
    AppTextField { id: customField; y: 460; width: 300; placeholderText: "Titre"; customDecoration: true }
    AppTextArea { id: area; y: 540; width: 300; placeholderText: "Avis"; minLines: 2; maxLines: 4 }

    TestCase {
        name: "Controls"
        when: windowShown

        function findChild(item, name) {
            if (item.objectName === name)
                return item
            const kids = item.children
            for (let i = 0; i < kids.length; ++i) {
                const found = findChild(kids[i], name)
                if (found)
                    return found
            }
            return null
        }

        function test_primary_button_states() {
            // Enabled: black with a white label; disabled: 0xFFEBECEE with a 0xFF576067 label.
            compare(String((primary.background as Rectangle).color), "#000000")
            compare(String(findChild(primary.contentItem, "primaryButtonLabel").color), "#ffffff")
            compare(String((disabledPrimary.background as Rectangle).color), "#ebecee")
            compare(String(findChild(disabledPrimary.contentItem, "primaryButtonLabel").color), "#576067")
            compare((primary.background as Rectangle).radius, 78)
            compare(findChild(primary.contentItem, "primaryButtonLabel").font.pixelSize, 16)
        }

        function test_primary_button_takes_the_column_width() {
            compare(primary.width, 180)
            verify(primary.height >= 44)
            narrow.width = 420
            compare(primary.width, 420)
            narrow.width = 180
        }

        function test_flat_button_shows_no_highlight() {
            const before = grabImage(flat)
            mouseMove(flat, flat.width / 2, flat.height / 2)
            tryCompare(flat, "hovered", true)
            const hovered = grabImage(flat)
            mousePress(flat)
            tryCompare(flat, "pressed", true)
            const pressed = grabImage(flat)
            mouseRelease(flat)
            verify(before.equals(hovered), "hover changes nothing")
            verify(before.equals(pressed), "press changes nothing")
            compare(String(findChild(flat.contentItem, "flatTextButtonLabel").color), "#000000")
        }

        function test_outlined_button() {
            compare((outlined.background as Rectangle).border.width, 1)
            compare(String((outlined.background as Rectangle).border.color), "#ebecee")
            compare(String(findChild(outlined.contentItem, "outlinedButtonLabel").color), "#000000")
        }

        function test_chip_looks_data() {
            return [
                { tag: "default", chip: chip, bg: "#f8f8f6", label: "#000000", check: false },
                { tag: "selected", chip: selectedChip, bg: "#ffffff", label: "#000000", check: true },
                { tag: "inverted", chip: invertedChip, bg: "#000000", label: "#ffffff", check: false },
            ]
        }

        function test_chip_looks(data) {
            compare(String(data.chip.background.color), data.bg)
            compare(data.chip.background.radius, 78)
            compare(String(findChild(data.chip.contentItem, "chipLabel").color), data.label)
            compare(findChild(data.chip.contentItem, "chipCheckmark").visible, data.check)
            compare(data.chip.topPadding, 8)
            compare(data.chip.bottomPadding, 8)
        }

        // The three chip kinds share one frame: the keys that press them,
        // the keyboard ring, the pill and its padding.
        function test_chip_kinds_share_keys_ring_and_pill_data() {
            return [
                { tag: "chip", chip: chip, background: "chipBackground" },
                { tag: "filter choice", chip: choiceChip, background: "choiceChipBackground" },
                { tag: "criterion", chip: criterionChip, background: "criterionChipBackground" },
            ]
        }

        function test_chip_kinds_share_keys_ring_and_pill(data) {
            const c = data.chip
            chipClicks.target = c
            chipClicks.clear()
            const ring = findChild(c, "focusRing")
            themeField.forceActiveFocus()
            mouseClick(c, 4, c.height / 2)
            compare(chipClicks.count, 1)
            verify(!ring.visible, "no ring after a click")
            c.forceActiveFocus(Qt.TabFocusReason)
            verify(!ring.visible, "focused, but the last input was a click")
            keyClick(Qt.Key_Up)
            verify(ring.visible, "a key shows the ring")
            keyClick(Qt.Key_Return)
            keyClick(Qt.Key_Enter)
            keyClick(Qt.Key_Space)
            compare(chipClicks.count, 4, "Return, Enter and Space each press it once")
            compare(c.background.objectName, data.background)
            compare(c.background.radius, 78)
            compare(c.implicitHeight, c.implicitContentHeight + 16)
            compare(c.leftPadding, 16)
        }

        function test_field_decorations() {
            // The theme's own hint is white on a white fill; the screens'
            // decoration shows it in grey with corners of 20.
            compare(String(themeField.placeholderTextColor), "#ffffff")
            compare(String((themeField.background as Rectangle).color), "#ffffff")
            compare((themeField.background as Rectangle).radius, 78)
            compare(String((themeField.background as Rectangle).border.color), "#ebecee")
            compare(String(customField.placeholderTextColor), "#576067")
            compare((customField.background as Rectangle).radius, 20)
            compare(String((customField.background as Rectangle).border.color), "#ebecee")
        }

        function test_field_error_text() {
            const height = themeField.height
            themeField.errorText = "Ce champ est requis"
            const label = themeField.errorLabel
            verify(label.visible)
            verify(themeField.height > height)
            verify(label.mapToItem(themeField, 0, 0).y >= themeField.boxHeight)
            compare(themeField.boxHeight, height)
            compare(String((themeField.background as Rectangle).border.color), "#a91f1f")
            themeField.errorText = ""
            compare(themeField.height, height)
            verify(!label.visible)
        }

        function test_text_area_grows_then_scrolls() {
            // The field declares its editor as an Item; it is a TextArea.
            compare((area.textArea as TextArea).placeholderTextColor.toString(), "#576067")
            const minHeight = area.boxHeight
            verify(minHeight >= 2 * area.lineHeight)
            area.text = "un\ndeux\ntrois"
            tryVerify(() => area.boxHeight > minHeight)
            area.text = "1\n2\n3\n4\n5\n6\n7\n8"
            tryCompare(area, "boxHeight", 4 * area.lineHeight + 32)
            area.text = ""
            tryCompare(area, "boxHeight", minHeight)
        }
    }
}
