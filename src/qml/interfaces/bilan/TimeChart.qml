pragma ComponentBehavior: Bound

import QtQuick
import Talvo

// Works per month (or per year) as columns stacked by media type. One stop
// of the keyboard: Left and Right go from column to column. A screen reader
// reads the chart as a whole (how many works, the fullest column), then
// each column, which takes the focus in turn, by its French name.
FocusScope {
    id: chart

    property var columns: []
    property int maximum: 0
    property int current: 0
    readonly property int count: columns.length
    readonly property real gap: count > 20 ? 2 : 6
    readonly property real columnWidth: count > 0 ? Math.min(48, (width - gap * (count - 1)) / count) : 0
    readonly property real barArea: 160
    // Labels that do not fit under every column show under every other.
    readonly property int labelStep: columnWidth >= 30 ? 1 : columnWidth >= 14 ? 2 : 4

    objectName: "bilanTimeChart"
    implicitHeight: barArea + 24
    activeFocusOnTab: count > 0
    Accessible.role: Accessible.Chart
    Accessible.name: {
        let total = 0
        let top = 0
        for (let i = 0; i < count; ++i) {
            total += columns[i].total
            if (columns[i].total > columns[top].total)
                top = i
        }
        return total === 0 ? "Graphique : aucune oeuvre"
                           : "Graphique : " + works(total) + " en tout, le plus en " + columns[top].label + " ("
                             + works(columns[top].total) + ")"
    }
    // "1 oeuvre", "1 234 oeuvres", its digits grouped as the Bilan's figures.
    function works(n: int): string {
        return Number(n).toLocaleString(Qt.locale("fr_FR"), "f", 0).replace(/\s/g, "\u00a0")
               + (n > 1 ? " oeuvres" : " oeuvre")
    }
    Keys.onLeftPressed: current = Math.max(0, current - 1)
    Keys.onRightPressed: current = Math.min(count - 1, current + 1)
    onColumnsChanged: current = Math.min(current, Math.max(0, count - 1))
    // The column in hand holds the focus, so that a screen reader reads it as
    // the arrows reach it. Given straight from one to the next, the focus
    // does not pass by the whole, which would be read again at each step.
    onCurrentChanged: {
        const held = columnRepeater.itemAt(current)
        if (held)
            held.focus = true
    }

    Row {
        id: row
        spacing: chart.gap
        anchors.horizontalCenter: parent.horizontalCenter

        Repeater {
            id: columnRepeater
            // Columns keep their items from one year to the next.
            model: chart.columns.length
            onItemAdded: (index, item) => item.focus = index === chart.current

            Item {
                id: column
                required property int index
                readonly property var modelData: chart.columns[index] ?? ({})
                objectName: "bilanColumn"
                width: chart.columnWidth
                height: chart.implicitHeight
                Accessible.role: Accessible.StaticText
                Accessible.name: modelData.accessibleName
                Accessible.description: modelData.description

                Column {
                    anchors.bottom: label.top
                    anchors.bottomMargin: 4
                    width: parent.width

                    Repeater {
                        // The first media type at the bottom.
                        model: (column.modelData.segments ?? []).slice().reverse()

                        Rectangle {
                            required property var modelData
                            objectName: "bilanSegment"
                            width: column.width
                            height: chart.maximum > 0 ? chart.barArea * modelData.count / chart.maximum : 0
                            color: modelData.color
                        }
                    }
                }

                Rectangle {
                    objectName: "bilanColumnBase"
                    anchors.bottom: label.top
                    anchors.bottomMargin: 2
                    width: parent.width
                    height: 1
                    color: AppThemeLight.borderGrey
                }

                StyledText {
                    id: label
                    anchors.bottom: parent.bottom
                    anchors.horizontalCenter: parent.horizontalCenter
                    textStyle: AppThemeLight.bodySmallLightGrey
                    font.pixelSize: chart.columnWidth < 30 ? 10 : 12
                    text: column.index % chart.labelStep === 0 ? column.modelData.shortLabel : ""
                }

                Rectangle {
                    objectName: "bilanColumnFocus"
                    anchors.fill: parent
                    anchors.margins: -2
                    radius: 4
                    color: "transparent"
                    border.width: 2
                    border.color: "#2F6FEB"
                    visible: chart.activeFocus && chart.current === column.index
                }
            }
        }
    }
}
