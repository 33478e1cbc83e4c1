pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Talvo

// The library page of the home screen: the criterion chips and the sort
// control in a centred block at most 800 wide, then, filling the rest, the
// placeholders while a page loads, the empty state, or the masonry grid of
// covers. The grid creates tiles only for the cells near the viewport and
// asks for the next page ahead of the view, while works remain below it.
Item {
    id: root
    objectName: "mediasView"

    // What the list area shows; tests and previews may pin it.
    property bool loading: MediaProvider.library.loading
    readonly property bool empty: MediaProvider.medias.count === 0
    // Why the last load failed ("" after a load that worked).
    readonly property string loadError: MediaProvider.library.error
    // An empty list whose load failed shows the failure, not the empty state.
    readonly property bool failed: loadError !== "" && empty
    readonly property alias filters: filters
    readonly property alias grid: grid
    readonly property alias cells: cells
    readonly property alias listArea: listArea
    readonly property alias placeholder: placeholder
    readonly property alias noData: noData
    readonly property alias loadErrorState: loadErrorState
    readonly property alias orderBySheet: orderBySheet
    // How far beyond the viewport tiles are made ahead of time.
    property real overscan: 240
    // How far below the viewport the next page is read: a fast wheel never
    // reaches the end of what is loaded while works remain.
    property real readAhead: Math.max(3 * grid.height, 1200)
    // Room that the home screen's floating menu bar takes over the bottom of
    // this page: the error state's button stays above it.
    property real bottomClearance: 0

    function showBottomSheetOrderBy() {
        orderBySheet.open()
    }

    function _openMedia(media) {
        MediaProvider.setMediaSelected(media)
        Navigator.pushNamed("/media")
    }

    function _loadNextPage() {
        MediaProvider.loadNextMedia()
    }

    Item {
        id: header
        width: Math.min(root.width, AppThemeLight.maxContentWidth)
        height: headerColumn.implicitHeight
        anchors.horizontalCenter: parent.horizontalCenter

        Column {
            id: headerColumn
            width: parent.width
            spacing: 16

            MediasFilters {
                id: filters
                width: parent.width
            }

            SortControl {
                id: sortControl
                onClicked: root.showBottomSheetOrderBy()
            }
        }
    }

    Item {
        id: listArea
        objectName: "mediasListArea"
        anchors.top: header.bottom
        anchors.topMargin: 16
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        MediasPlaceholder {
            id: placeholder
            visible: root.loading
            anchors.horizontalCenter: parent.horizontalCenter
        }

        NoDataWidget {
            id: noData
            visible: !root.loading && root.empty && !root.failed
            width: Math.min(parent.width - 32, 480)
            anchors.centerIn: parent
            message: "Ajouter une oeuvre à ta liste d'oeuvre terminées ?"
            onReset: MediaProvider.clearMediaFilters()
            onAdd: Navigator.showBottomSheetAddMedia()
        }

        // Over an empty list it stands alone; over works already shown (a
        // next page that failed) it sits at the bottom of the grid, which
        // stays usable: the next scroll to the end asks again.
        LoadErrorWidget {
            id: loadErrorState
            objectName: "mediasLoadError"
            visible: !root.loading && root.loadError !== ""
            z: 2
            width: Math.min(parent.width - 32, 480)
            anchors.horizontalCenter: parent.horizontalCenter
            readonly property real lowestY: parent.height - height - root.bottomClearance - 16
            y: Math.max(0, root.failed ? Math.min((parent.height - height) / 2, lowestY) : lowestY)
            message: root.loadError
            onRetry: MediaProvider.retryMedia()

            Rectangle {
                visible: !root.failed
                z: -1
                anchors.fill: parent
                anchors.margins: -12
                radius: 16
                color: AppThemeLight.white
                border.width: 1
                border.color: AppThemeLight.borderGrey
            }
        }

        // Kept while hidden, so its scroll position survives a load.
        Flickable {
            id: grid
            objectName: "mediasGrid"
            anchors.fill: parent
            visible: !root.loading && !root.empty
            clip: true
            contentWidth: width
            contentHeight: cells.contentHeight
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            // Arrows, Page Up/Down, Home and End scroll it from the keyboard;
            // End at the end asks for the next page as a scroll there does.
            activeFocusOnTab: true
            Accessible.role: Accessible.List
            Accessible.name: "Oeuvres"
            Keys.onPressed: event => {
                const atEnd = contentY === maxContentY
                event.accepted = ViewMath.scrollByKey(grid, event.key)
                if (event.key === Qt.Key_End && atEnd)
                    Qt.callLater(root._loadNextPage)
            }
            // On the grid itself, not on its scrolling content.
            FocusRing { parent: grid; target: grid }

            readonly property real maxContentY: Math.max(0, contentHeight - height)
            property bool _rewinding: false

            // Exactly at the end (no tolerance): the next page, asked on a
            // later turn of the event loop, once this scroll step is done.
            onContentYChanged: {
                if (!_rewinding && contentY === maxContentY)
                    // The 6.4 qmllint takes Qt.callLater for a property that may not be a method.
                    Qt.callLater(root._loadNextPage) // qmllint disable type
            }

            MasonryWindowModel {
                id: cells
                sourceModel: MediaProvider.medias
                columns: ViewMath.columnCount(listArea.width)
                columnWidth: 160
                spacing: 16
                trailingCount: 6
                trailingHeight: 60
                viewportY: grid.contentY
                viewportHeight: grid.height
                overscan: root.overscan
                readAhead: root.readAhead
                // The 6.4 qmllint takes Qt.callLater for a property that may not be a method.
                onMoreWanted: Qt.callLater(root._loadNextPage) // qmllint disable type
                // Works far from the tiles are let go; the list reads them
                // again, in place, when their tiles come back.
                onShownCellsChanged: MediaProvider.medias.keepAround(firstShownCell, lastShownCell)
            }

            // A new first page starts at the top.
            Connections {
                target: MediaProvider.medias
                function onModelReset() {
                    grid._rewinding = true
                    grid.contentY = 0
                    grid._rewinding = false
                }
            }

            Item {
                id: canvas
                objectName: "mediasGridCanvas"
                x: Math.max(0, (grid.width - cells.contentWidth) / 2)
                width: cells.contentWidth
                height: cells.contentHeight

                Repeater {
                    id: tiles
                    model: cells

                    MediaWidget {
                        required property int cellIndex
                        required property real cellX
                        required property real cellY
                        required property real cellHeight
                        x: cellX
                        y: cellY
                        tileHeight: cellHeight
                        onTapped: root._openMedia(media)
                    }
                }
            }
        }
    }

    BottomSheetOrderBy {
        id: orderBySheet
    }
}
