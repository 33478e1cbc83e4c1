pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Talvo

// The Bilan's works over time: the chart of the period's months (or
// years), and the year's calendar with its busiest day and longest run.
Column {
    id: part
    // What the screen read once per change of the figures.
    required property bool hasCharts

    spacing: 28

    BilanSection {
        objectName: "bilanOverTime"
        width: parent.width
        visible: part.hasCharts
        title: BilanProvider.overTimeTitle

        TimeChart {
            width: parent.width
            columns: BilanProvider.columns
            maximum: BilanProvider.columnMax
        }
    }

    BilanSection {
        objectName: "bilanCalendarPart"
        width: parent.width
        visible: part.hasCharts && BilanProvider.year !== 0
        title: "Jour après jour"

        YearCalendar {
            width: parent.width
            counts: BilanProvider.calendarCounts
            levels: BilanProvider.calendarLevels
            names: BilanProvider.calendarNames
            shades: BilanProvider.shades
            offset: BilanProvider.calendarOffset
        }

        StyledText {
            objectName: "bilanBusiestDay"
            width: parent.width
            wrapMode: Text.Wrap
            textStyle: AppThemeLight.bodyMedium
            text: BilanProvider.busiestDayText
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        StyledText {
            objectName: "bilanLongestRun"
            width: parent.width
            wrapMode: Text.Wrap
            textStyle: AppThemeLight.bodyMedium
            text: BilanProvider.longestRunText
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
