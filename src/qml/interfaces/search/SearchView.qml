import QtQuick
import QtQuick.Controls
import Talvo

// Searches works by title as the user types. With an empty field it shows
// the recent works instead. A tap on a library work opens its detail
// screen.
Page {
    id: view
    objectName: "SearchView"
    // A page takes its title as its name only when it was built before
    // assistive tools turned on: the screen is named by its title whenever
    // it was built.
    Accessible.name: title
    ScreenReader.role: Accessible.Pane
    // The name screen readers give the screen.
    title: "Recherche"

    readonly property alias searchField: searchField
    readonly property alias clearButton: clearButton
    readonly property alias backButton: backButton
    readonly property alias resultList: resultList
    readonly property alias recentList: recentList
    readonly property alias recentLabel: recentLabel
    readonly property bool showsResults: searchField.text !== ""

    background: Rectangle { color: AppThemeLight.white }

    // Once shown: the cursor is ready, an earlier visit's results are gone
    // and the recent works are read again.
    // The 6.4 qmllint takes Qt.callLater for a property that may not be a method.
    Component.onCompleted: Qt.callLater(() => { // qmllint disable type
        searchField.forceActiveFocus()
        MediaSearchProvider.resetSearch()
        MediaProvider.refreshMediasSearch()
    })

    // Ctrl+F here puts the cursor back in the field, its text selected.
    function keyFind() {
        searchField.forceActiveFocus()
        searchField.selectAll()
    }

    // The rows shown: the results, or the recent works while the field is
    // empty. From the field, Down goes to their first row; Up and Down then
    // go from row to row, and Up from the first back to the field.
    readonly property ListView shownList: showsResults ? resultList : recentList
    function focusRow(index) {
        const list = shownList
        if (index < 0 || index >= list.count)
            return false
        list.positionViewAtIndex(index, ListView.Contain)
        const row = list.itemAtIndex(index)
        if (!row)
            return false
        row.forceActiveFocus(Qt.TabFocusReason)
        return true
    }
    function _rowKey(list, event) {
        const up = event.key === Qt.Key_Up
        if (up || event.key === Qt.Key_Down) {
            let at = -1
            for (let i = 0; i < list.count && at < 0; ++i) {
                const row = list.itemAtIndex(i)
                if (row && row.activeFocus)
                    at = i
            }
            if (at >= 0) {
                event.accepted = true
                if (up && at === 0)
                    searchField.forceActiveFocus(Qt.BacktabFocusReason)
                else
                    focusRow(up ? at - 1 : at + 1)
                return
            }
        }
        event.accepted = ViewMath.scrollByKey(list, event.key)
    }

    // A work deleted from its detail screen leaves the results.
    Connections {
        target: MediaProvider
        function onMediaDeleted(id) { MediaSearchProvider.forget(id) }
    }

    AppBody {
        anchors.fill: parent
        leftPadding: 27
        rightPadding: 27
        topPadding: 16

        Item {
            id: searchRow
            width: parent.width
            height: searchField.height

            AbstractButton {
                id: backButton
                objectName: "searchBackButton"
                // Enter presses it, as Space does; the ring shows the keyboard focus.
                Keys.onReturnPressed: backButton.clicked()
                Keys.onEnterPressed: backButton.clicked()
                Accessible.name: backButton.text
                FocusRing { radius: width / 2 }
                // Icon only: the tooltip and the accessible name say what it does.
                ToolTip.visible: backButton.text !== "" && (backButton.hovered || backButton.visualFocus)
                ToolTip.text: backButton.text
                ToolTip.delay: 700
                text: "Retour"
                readonly property color iconColor: AppThemeLight.black
                width: 40
                height: 40
                anchors.verticalCenter: parent.verticalCenter
                hoverEnabled: true
                onClicked: Navigator.pop()
                contentItem: Item {
                    InternalIcon {
                        icon: AppIconsWidgets.arrowLeft
                        anchors.centerIn: parent
                    }
                }
                background: Rectangle {
                    radius: width / 2
                    color: AppThemeLight.black
                    opacity: backButton.down ? 0.1 : backButton.hovered ? 0.05 : 0
                }
            }

            AppTextField {
                id: searchField
                objectName: "searchField"
                anchors.left: backButton.right
                anchors.leftMargin: 16
                anchors.right: parent.right
                placeholderText: "Rechercher..."
                accessibleName: "Rechercher une oeuvre par son titre"
                placeholderTextColor: AppThemeLight.bodyLargeGrey.color
                textStyle: AppThemeLight.bodyLarge
                // The search icon's block (16 + 20 + 8), then the inner padding.
                leftPadding: 44 + 24
                rightPadding: (clearButton.visible ? 48 : 0) + 24
                // Only the user's edits search; clearing the field does not.
                onTextEdited: MediaSearchProvider.search(text)
                onAccepted: MediaSearchProvider.submit(text)
                Keys.onDownPressed: event => event.accepted = view.focusRow(0)

                Item {
                    objectName: "searchIconBox"
                    x: 16
                    width: 20
                    height: 20
                    y: (searchField.boxHeight - height) / 2
                    InternalIcon {
                        icon: AppIconsWidgets.search
                        anchors.centerIn: parent
                        iconColor: AppThemeLight.black
                    }
                }

                AbstractButton {
                    id: clearButton
                    objectName: "searchClearButton"
                    // Enter presses it, as Space does; the ring shows the keyboard focus.
                    Keys.onReturnPressed: clearButton.clicked()
                    Keys.onEnterPressed: clearButton.clicked()
                    Accessible.name: clearButton.text
                    FocusRing { radius: width / 2 }
                    // Icon only: the tooltip and the accessible name say what it does.
                    ToolTip.visible: clearButton.text !== "" && (clearButton.hovered || clearButton.visualFocus)
                    ToolTip.text: clearButton.text
                    ToolTip.delay: 700
                    text: "Effacer la recherche"
                    visible: searchField.text !== ""
                    width: 40
                    height: 40
                    x: searchField.width - 8 - width
                    y: (searchField.boxHeight - height) / 2
                    hoverEnabled: true
                    onClicked: {
                        searchField.clear()
                        MediaSearchProvider.resetSearch()
                    }
                    contentItem: Item {
                        InternalIcon {
                            icon: AppIconsWidgets.xmark
                            size: 20
                            iconColor: AppThemeLight.black
                            anchors.centerIn: parent
                        }
                    }
                    background: Rectangle {
                        radius: width / 2
                        color: AppThemeLight.black
                        opacity: clearButton.down ? 0.1 : clearButton.hovered ? 0.05 : 0
                    }
                }
            }
        }

        ListView {
            id: resultList
            objectName: "searchResults"
            anchors.top: searchRow.bottom
            anchors.topMargin: 16
            anchors.bottom: parent.bottom
            width: parent.width
            visible: view.showsResults
            clip: true
            spacing: 16
            boundsBehavior: Flickable.StopAtBounds
            model: MediaSearchProvider.results
            delegate: SearchMediaWidget {
                width: ListView.view.width
            }
            ScrollBar.vertical: ScrollBar {}
            // Its rows are the Tab stops, not the list.
            Accessible.role: Accessible.List
            Accessible.name: "Résultats de la recherche"
            Keys.onPressed: event => view._rowKey(resultList, event)
        }

        Column {
            id: recentPart
            objectName: "recentPart"
            anchors.top: searchRow.bottom
            anchors.topMargin: 16
            width: parent.width
            visible: !view.showsResults
            spacing: 16

            StyledText {
                id: recentLabel
                objectName: "recentLabel"
                textStyle: AppThemeLight.bodyMediumLight
                text: "Recherche récente"
            }

            ListView {
                id: recentList
                objectName: "recentList"
                width: parent.width
                height: 200
                clip: true
                spacing: 16
                boundsBehavior: Flickable.StopAtBounds
                model: MediaProvider.mediasSearch
                Accessible.role: Accessible.List
                Accessible.name: "Recherche récente"
                Keys.onPressed: event => view._rowKey(recentList, event)
                delegate: SearchMediaWidget {
                    width: ListView.view.width
                }
            }
        }

    }
}
