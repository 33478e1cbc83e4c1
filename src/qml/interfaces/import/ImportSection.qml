pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Talvo

// A heading with its count and one entry per line of `lines`. A long list scrolls inside its own frame, and only the lines in
// view are made, so a file with thousands of refused rows opens at once.
Column {
    id: section

    property string heading: ""
    // A string list; typed, the 6.4 qmllint refuses the provider's QStringList.
    property var lines: []
    readonly property int count: lines ? lines.length : 0
    readonly property alias list: list

    spacing: 8

    StyledText {
        objectName: "importSectionHeading"
        width: parent.width
        wrapMode: Text.Wrap
        textStyle: AppThemeLight.bodyLargeSemiBold
        text: section.heading + " (" + section.count + ")"
    }

    ListView {
        id: list
        objectName: "importSectionList"
        width: parent.width
        height: Math.min(contentHeight, 240)
        model: section.lines
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentHeight > height
        ScrollBar.vertical: ScrollBar { policy: list.interactive ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff }

        delegate: StyledText {
            required property string modelData
            objectName: "importSectionLine"
            width: list.width - 12
            topPadding: 2
            bottomPadding: 2
            wrapMode: Text.Wrap
            textStyle: AppThemeLight.bodyMedium
            text: modelData
        }
    }
}
