import QtQuick
import Talvo

// The body of a modal sheet: a column as wide as the sheet, 26 free left
// and right and 16 above and below, that starts with the grab handle
// (40 × 4, centred, named `handleName`, dark grey unless the sheet gives
// its own `handleColor`); the children follow it.
//
//   SheetColumn { id: content; handleName: "categorySheetHandle"; StyledText { … } }
Column {
    id: content

    property string handleName
    property color handleColor: AppThemeLight.grey
    // The width left between the paddings.
    readonly property real innerWidth: width - leftPadding - rightPadding

    width: parent ? parent.width : 0
    leftPadding: 26
    rightPadding: 26
    topPadding: 16
    bottomPadding: 16

    Rectangle {
        objectName: content.handleName
        // A column leaves x as given, padding or not: centre on its full width.
        x: (content.width - width) / 2
        width: 40
        height: 4
        radius: 2
        color: content.handleColor
    }
}
