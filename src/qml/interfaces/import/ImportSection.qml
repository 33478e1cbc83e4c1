pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Talvo

// A heading with its count and one entry per line of `lines`. A long list scrolls inside its own frame, and only the lines in
// view are made, so a file with thousands of refused rows opens at once. The list is a stop of the keyboard (Tab): the arrows,
// Page Up/Down, Home and End scroll it.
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
        activeFocusOnTab: true
        Accessible.role: Accessible.List
        Accessible.name: section.heading
        ScrollBar.vertical: ScrollBar { policy: list.interactive ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff }

        function scrollBy(delta: real) {
            const top = list.originY
            const bottom = Math.max(top, list.originY + list.contentHeight - list.height)
            list.contentY = Math.max(top, Math.min(bottom, list.contentY + delta))
        }
        Keys.onUpPressed: list.scrollBy(-40)
        Keys.onDownPressed: list.scrollBy(40)
        Keys.onPressed: event => {
            if (event.key === Qt.Key_PageUp)
                list.scrollBy(-list.height)
            else if (event.key === Qt.Key_PageDown)
                list.scrollBy(list.height)
            else if (event.key === Qt.Key_Home)
                list.scrollBy(-list.contentHeight)
            else if (event.key === Qt.Key_End)
                list.scrollBy(list.contentHeight)
            else
                return
            event.accepted = true
        }
        FocusRing {}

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
