pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Talvo

// The Bilan: a period (every year, or one year that holds works) chosen
// with chips or Left and Right, then what the library holds for it: counts,
// works over time, the year's calendar, ratings, genres, the best rated
// works and the statuses. A media type, a status or a genre opens the
// library (or the wishlist) with that criterion; a work opens its screen.
// "Enregistrer l'image" saves the figures as a picture in Downloads.
Page {
    id: page
    objectName: "BilanView"
    // Screen readers name the screen by its title bar's title.
    Accessible.name: "Bilan"
    ScreenReader.role: Accessible.Pane
    background: Rectangle { color: AppThemeLight.white }

    readonly property alias sheet: sheet
    readonly property alias periodRow: periodRow
    readonly property alias saveButton: saveButton
    readonly property alias scroller: flick
    readonly property bool hasFigures: BilanProvider.loaded && !BilanProvider.isEmpty
    readonly property bool hasCharts: hasFigures && !BilanProvider.libraryEmpty
    // Read once per change: the parts' rows keep their items when a period
    // has as many rows as the one before, and only take new values.
    readonly property var types: BilanProvider.types
    readonly property var ratings: BilanProvider.ratings
    readonly property var genres: BilanProvider.genres
    readonly property var favourites: BilanProvider.favourites
    readonly property var statuses: BilanProvider.statuses
    // The parts are made over three turns once the figures are there
    // (counts, then months and calendar, then the rest): every part is
    // there when `complete` holds.
    property int _stage: 0
    readonly property bool complete: BilanProvider.loaded && !BilanProvider.loading && (!hasFigures || _stage >= 2)

    onHasFiguresChanged: if (hasFigures && _stage === 0) _nextStage()
    Component.onCompleted: {
        BilanProvider.open()
        if (hasFigures)
            _nextStage()
    }

    // One stage per turn of the event loop.
    function _nextStage() {
        Qt.callLater(() => { // qmllint disable type
            page._stage += 1
            if (page._stage < 2)
                page._nextStage()
        })
    }

    function keyBack() {
        Navigator.pop()
    }

    // Back on the home screen, with the library (or the wishlist, for a
    // wished-for status) showing only what was tapped.
    function openList(typeId: int, status: int, genreId: int) {
        if (status === 3) {
            MediaProvider.clearWishlistFilters()
            if (typeId > 0)
                MediaProvider.filterWishlistByType(typeId)
            GlobalProvider.setMenuIndex(1)
        } else {
            MediaProvider.clearMediaFilters()
            if (typeId > 0)
                MediaProvider.filterMediaByType(typeId)
            if (status >= 0)
                MediaProvider.filterMediaByStatus(status)
            if (genreId > 0)
                MediaProvider.filterMediaByGenres([genreId])
            GlobalProvider.setMenuIndex(0)
        }
        Navigator.pop()
    }

    function openWork(work: MediaModel) {
        MediaProvider.setMediaSelected(work)
        Navigator.pushNamed("/media")
    }

    function saveImage() {
        // Twice the size on screen, within what a texture may hold.
        const scale = Math.max(1, Math.min(2, 8000 / Math.max(1, sheet.height)))
        sheet.grabToImage(result => BilanProvider.saveImage(result.image),
                          Qt.size(Math.round(sheet.width * scale), Math.round(sheet.height * scale)))
    }

    // Keeps the item that takes the keyboard in view.
    function reveal(item: Item) {
        const top = item.mapToItem(flick.contentItem, 0, 0).y
        if (top < flick.contentY)
            flick.contentY = Math.max(0, top - 16)
        else if (top + item.height > flick.contentY + flick.height)
            flick.contentY = Math.min(flick.contentHeight - flick.height, top + item.height - flick.height + 16)
    }

    // Back from a work's screen: what was edited there shows.
    StackView.onActivated: if (BilanProvider.loaded) BilanProvider.load()

    Connections {
        target: BilanProvider
        function onMessageRequested(text: string) { Navigator.showMessage(text) }
    }

    Connections {
        target: page.Window.window
        function onActiveFocusItemChanged() {
            const item = page.Window.window ? page.Window.window.activeFocusItem : null
            // The whole stop that holds it: the chart for its column, the
            // calendar for its day.
            let stop = item
            for (let up = item; up; up = up.parent)
                if (up.activeFocusOnTab) {
                    stop = up
                    break
                }
            for (let up = item; up; up = up.parent)
                if (up === sheet || up === periodRow) {
                    page.reveal(stop)
                    return
                }
        }
    }

    header: AppBarCustom {
        objectName: "bilanAppBar"
        title: "Bilan"
        leading: IconButtonOutline {
            objectName: "closeButton"
            text: "Fermer"
            outlined: false
            iconSpec: AppIconsWidgets.xmark
            onClicked: Navigator.pop()
        }
    }

    AppBody {
        anchors.fill: parent
        leftPadding: 16
        rightPadding: 16

        Flickable {
            id: flick
            objectName: "bilanScroll"
            anchors.fill: parent
            contentWidth: width
            contentHeight: content.height + 32
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

            Column {
                id: content
                y: 8
                width: flick.width
                spacing: 16

                // The periods: Left and Right step through them.
                Flow {
                    id: periodRow
                    objectName: "bilanPeriods"
                    width: parent.width
                    spacing: 8
                    Accessible.role: Accessible.List
                    Accessible.name: "Période"

                    Repeater {
                        model: BilanProvider.periods

                        AppChip {
                            id: chip
                            required property var modelData
                            objectName: "bilanPeriod"
                            text: modelData.label
                            choice: true
                            showCheckmark: false
                            selected: BilanProvider.year === modelData.year
                            Accessible.name: modelData.accessibleName
                            Accessible.role: Accessible.RadioButton
                            Accessible.checked: selected
                            onClicked: BilanProvider.setYear(modelData.year)
                            Keys.onLeftPressed: page._step(-1)
                            Keys.onRightPressed: page._step(1)
                        }
                    }
                }

                OutlinedButton {
                    id: saveButton
                    objectName: "bilanSaveImage"
                    text: "Enregistrer l'image"
                    visible: page.hasFigures
                    enabled: !BilanProvider.savingImage
                    onClicked: page.saveImage()
                }

                StyledText {
                    objectName: "bilanLoading"
                    visible: BilanProvider.loading && !BilanProvider.loaded
                    textStyle: AppThemeLight.bodyMediumGrey
                    text: "Calcul du bilan…"
                }

                StyledText {
                    objectName: "bilanError"
                    width: parent.width
                    visible: BilanProvider.loadError !== ""
                    wrapMode: Text.Wrap
                    textStyle: AppThemeLight.bodyLargeRed
                    text: BilanProvider.loadError
                }

                // What the picture holds.
                Rectangle {
                    id: sheet
                    objectName: "bilanSheet"
                    width: parent.width
                    height: sheetColumn.height + 16
                    color: AppThemeLight.white
                    visible: BilanProvider.loaded

                    // A margin of its own, so that the picture has one too.
                    Column {
                        id: sheetColumn
                        x: 8
                        y: 8
                        width: parent.width - 16
                        spacing: 28

                        StyledText {
                            objectName: "bilanTitle"
                            width: parent.width
                            wrapMode: Text.Wrap
                            textStyle: AppThemeLight.headlineLarge
                            text: BilanProvider.title
                        }

                        StyledText {
                            objectName: "bilanEmpty"
                            width: parent.width
                            visible: BilanProvider.isEmpty || BilanProvider.libraryEmpty
                            wrapMode: Text.Wrap
                            textStyle: AppThemeLight.bodyLargeGrey
                            text: BilanProvider.emptyText
                        }

                        BilanCounts {
                            hasFigures: page.hasFigures
                            types: page.types
                            onListAsked: (typeId, status, genreId) => page.openList(typeId, status, genreId)
                        }

                        // Made on a later turn than the counts, so that no turn
                        // of the window takes long.
                        Repeater {
                            objectName: "bilanStageOne"
                            model: page._stage >= 1 ? 1 : 0

                            BilanOverTime {
                                width: sheetColumn.width
                                hasCharts: page.hasCharts
                            }
                        }

                        // Made on the turn after the months and the calendar.
                        Repeater {
                            objectName: "bilanStageTwo"
                            model: page._stage >= 2 ? 1 : 0

                            BilanTastes {
                                width: sheetColumn.width
                                hasFigures: page.hasFigures
                                hasCharts: page.hasCharts
                                ratings: page.ratings
                                genres: page.genres
                                favourites: page.favourites
                                statuses: page.statuses
                                onListAsked: (typeId, status, genreId) => page.openList(typeId, status, genreId)
                                onWorkAsked: work => page.openWork(work)
                            }
                        }
                    }
                }
            }
        }
    }

    function _step(delta: int) {
        if (BilanProvider.stepPeriod(delta)) {
            for (let i = 0; i < periodRow.children.length; ++i) {
                const chip = periodRow.children[i] as AppChip
                if (chip && chip.selected)
                    chip.forceActiveFocus(Qt.TabFocusReason)
            }
        }
    }
}
