pragma ComponentBehavior: Bound

import QtQuick
import Talvo

// The days of a year as a contribution calendar: one column per week
// (Monday on top), each cell shaded by the works of its day. One stop of
// the keyboard: the arrows go from day to day (Up and Down within the
// week, Left and Right by a week). A screen reader reads the calendar as a
// whole (how many works on how many days), then each day, which takes the
// focus in turn, by its French name.
FocusScope {
    id: calendar

    property var counts: []
    property var levels: []
    property var names: []
    property var shades: []
    // The weekday of the 1st of January, 0 for Monday.
    property int offset: 0
    property int current: 0
    readonly property int days: counts.length
    readonly property int weeks: Math.ceil((days + offset) / 7)
    readonly property real gap: 2
    readonly property real cell: weeks > 0 ? Math.max(5, Math.floor((width - gap * (weeks - 1)) / weeks)) : 0

    objectName: "bilanCalendar"
    implicitHeight: 7 * cell + 6 * gap + 18
    activeFocusOnTab: days > 0
    Accessible.role: Accessible.Table
    Accessible.name: {
        let total = 0
        let filled = 0
        for (let i = 0; i < days; ++i) {
            total += counts[i]
            if (counts[i] > 0)
                ++filled
        }
        return total === 0 ? "Calendrier : aucune oeuvre"
                           : "Calendrier : " + grouped(total) + (total > 1 ? " oeuvres" : " oeuvre") + " sur "
                             + grouped(filled) + (filled > 1 ? " jours" : " jour")
    }
    // "1 234", its digits grouped as the Bilan's figures.
    function grouped(n: int): string {
        return Number(n).toLocaleString(Qt.locale("fr_FR"), "f", 0).replace(/\s/g, "\u00a0")
    }
    Keys.onUpPressed: current = Math.max(0, current - 1)
    Keys.onDownPressed: current = Math.min(days - 1, current + 1)
    Keys.onLeftPressed: current = Math.max(0, current - 7)
    Keys.onRightPressed: current = Math.min(days - 1, current + 7)
    onDaysChanged: current = Math.min(current, Math.max(0, days - 1))
    // The day in hand holds the focus, so that a screen reader reads it as
    // the arrows reach it. Given straight from one to the next, the focus
    // does not pass by the whole, which would be read again at each step.
    onCurrentChanged: {
        const held = dayRepeater.itemAt(current)
        if (held)
            held.focus = true
    }

    // The month names above the week where each month starts.
    Repeater {
        model: calendar.days > 0 ? 12 : 0

        StyledText {
            required property int index
            // The day of the year of the month's 1st, from 0.
            readonly property int firstDay: {
                const lengths = [31, calendar.days === 366 ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31]
                let d = 0
                for (let m = 0; m < index; ++m)
                    d += lengths[m]
                return d
            }
            x: Math.floor((firstDay + calendar.offset) / 7) * (calendar.cell + calendar.gap)
            textStyle: AppThemeLight.bodySmallLightGrey
            font.pixelSize: 10
            text: ["Jan", "Fév", "Mar", "Avr", "Mai", "Juin", "Juil", "Aoû", "Sep", "Oct", "Nov", "Déc"][index]
        }
    }

    Repeater {
        id: dayRepeater
        model: calendar.days
        onItemAdded: (index, item) => item.focus = index === calendar.current

        Rectangle {
            id: day
            required property int index
            readonly property int slot: index + calendar.offset
            objectName: "bilanDay"
            x: Math.floor(slot / 7) * (calendar.cell + calendar.gap)
            y: 18 + (slot % 7) * (calendar.cell + calendar.gap)
            width: calendar.cell
            height: calendar.cell
            radius: 2
            color: calendar.shades[calendar.levels[index]] ?? AppThemeLight.borderGrey
            border.width: calendar.activeFocus && calendar.current === index ? 2 : 0
            border.color: "#2F6FEB"
            Accessible.role: Accessible.Cell
            Accessible.name: calendar.names[index] ?? ""
        }
    }
}
