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
            // One stop of the keyboard for all its tiles: Tab comes in on the
            // current tile (the first one in view when the last current one
            // is out of it) and goes on out of the grid; the arrows move
            // from tile to tile, Page Up/Down by a screen, Home and End to
            // the first and last works loaded; Enter or Space opens the
            // work. End on the last one asks for the next page, as a scroll
            // to the end does.
            activeFocusOnTab: true
            Accessible.role: Accessible.List
            Accessible.name: "Oeuvres"
            Keys.onPressed: event => grid._key(event)
            onActiveFocusChanged: if (activeFocus) grid._takeCurrent()

            readonly property real maxContentY: Math.max(0, contentHeight - height)
            property bool _rewinding: false
            // The cell the keyboard is on, -1 before the grid is reached.
            property int currentCell: -1

            function _inView(cell: int): bool {
                const r = cells.cellRect(cell)
                return cell >= 0 && r.height > 0 && r.y >= contentY && r.y + r.height <= contentY + _seen
            }
            // The height not covered by the home screen's floating menu bar.
            readonly property real _seen: Math.max(height / 2, height - root.bottomClearance)

            function _takeCurrent() {
                if (!_inView(currentCell))
                    currentCell = cells.firstCellBetween(contentY, contentY + _seen)
            }

            // Scrolls just enough for the cell to show whole.
            function _show(cell: int) {
                const r = cells.cellRect(cell)
                const margin = 8
                if (r.y < contentY + margin)
                    contentY = Math.max(0, r.y - margin)
                else if (r.y + r.height > contentY + _seen - margin)
                    contentY = Math.min(maxContentY, r.y + r.height - _seen + margin)
            }

            function _key(event: KeyEvent) {
                const open = event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space
                if (event.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier))
                    return
                if (open) {
                    event.accepted = true
                    if (currentCell >= 0 && currentCell < MediaProvider.medias.count)
                        root._openMedia(MediaProvider.medias.get(currentCell))
                    return
                }
                let to = cells.cellByKey(currentCell, event.key, _seen)
                if (to < 0)
                    return
                // Scrolled away from the current tile, a move starts from
                // the tiles in view.
                if (!_inView(currentCell) && event.key !== Qt.Key_Home && event.key !== Qt.Key_End)
                    to = Math.max(0, cells.firstCellBetween(contentY, contentY + _seen))
                event.accepted = true
                if (event.key === Qt.Key_End && to === currentCell)
                    Qt.callLater(root._loadNextPage)
                currentCell = to
                _show(to)
            }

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
                    grid.currentCell = -1
                    if (grid.activeFocus)
                        Qt.callLater(grid._takeCurrent) // qmllint disable type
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
                        focusSource: grid
                        current: grid.currentCell === cellIndex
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
