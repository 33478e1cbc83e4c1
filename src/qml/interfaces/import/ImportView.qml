pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Talvo

// The preview of an import: the format recognised, what will be added (by
// type and by status), what is left as it is, the titles that change and the
// rows refused, with "Importer" and "Annuler". A progress bar shows while the
// file is read and while it is written; Annuler and Escape stop the import at
// any point before the commit. The screen closes once the import is over;
// the message area tells the outcome.
Page {
    id: page
    objectName: "ImportView"
    // Screen readers name the screen by its title bar's title.
    Accessible.name: "Importer"
    ScreenReader.role: Accessible.Pane
    background: Rectangle { color: AppThemeLight.white }

    readonly property int step: ImportProvider.step
    readonly property bool ready: step === ImportProvider.Ready
    readonly property alias importButton: importButton
    readonly property alias cancelButton: cancelButton
    readonly property real snackbarClearance: 16 + buttons.height

    function keyBack() {
        ImportProvider.cancel()
    }

    function closeScreen() {
        const view = page.StackView.view
        if (view && view.currentItem === page)
            Navigator.pop()
    }

    // The import button takes the keyboard as soon as the plan is shown;
    // until then the cancel button holds it.
    function _placeFocus() {
        if (importButton.enabled)
            importButton.forceActiveFocus()
        else
            cancelButton.forceActiveFocus()
    }

    // Once the buttons' states follow the new step.
    onStepChanged: {
        if (step === ImportProvider.Idle)
            closeScreen()
        else
            Qt.callLater(page._placeFocus) // qmllint disable type
    }
    Component.onCompleted: Qt.callLater(page._placeFocus) // qmllint disable type

    header: AppBarCustom {
        title: "Importer"
        actions: [
            IconButtonOutline {
                outlined: false
                objectName: "importCloseButton"
                text: "Fermer"
                iconSpec: AppIconsWidgets.xmark
                // As Annuler: nothing is written; a write under way is stopped.
                onClicked: ImportProvider.cancel()
            }
        ]
    }

    // What the import changes, in sections of one line per work or row,
    // in the order they are read: the works to add by type, those present,
    // the titles renamed, the rows merged, the titles shortened, the rows
    // refused, the genres and the types.
    readonly property var sections: {
        if (!ready)
            return []
        const all = []
        for (const group of ImportProvider.addedGroups)
            all.push({ name: "importAdded", heading: group.heading, lines: group.lines })
        all.push({ name: "importPresent", heading: "Déjà dans la bibliothèque", lines: ImportProvider.alreadyPresent })
        all.push({ name: "importRenamed", heading: "Titres renommés (déjà pris par une autre oeuvre)",
                   lines: ImportProvider.renamed })
        all.push({ name: "importMerged", heading: "Lignes d'une même oeuvre, réunies en une",
                   lines: ImportProvider.merged })
        all.push({ name: "importShortened", heading: "Titres raccourcis", lines: ImportProvider.shortened })
        all.push({ name: "importRefused", heading: "Lignes refusées", lines: ImportProvider.refused })
        all.push({ name: "importGenresCreated", heading: "Genres à créer", lines: ImportProvider.genresCreated })
        all.push({ name: "importGenresReused", heading: "Genres existants repris", lines: ImportProvider.genresReused })
        all.push({ name: "importUnknownTypes", heading: "Types inconnus", lines: ImportProvider.unknownTypes })
        return all.filter(section => section.lines.length > 0)
    }
    // The first row of each section (its heading), then the row count.
    readonly property var _starts: {
        const out = []
        let at = 0
        for (const section of sections) {
            out.push(at)
            at += 1 + section.lines.length
        }
        out.push(at)
        return out
    }

    function rowAt(index: int): var {
        let s = 0
        while (s + 1 < _starts.length - 1 && _starts[s + 1] <= index)
            ++s
        const section = sections[s]
        if (!section)
            return { section: "", heading: false, text: "" }
        const line = index - _starts[s] - 1
        return line < 0 ? { section: section.name, heading: true,
                            text: section.heading + " (" + section.lines.length + ")" }
                        : { section: section.name, heading: false, text: section.lines[line] }
    }

    // One scrolling page, as wide as the screen so that the wheel scrolls it
    // anywhere: the summary, then the sections' rows, made only near the
    // view (a file of thousands of rows opens at once). It is one stop of
    // the keyboard: Tab comes in on its current row (the first one in view
    // when the last one is out of it); Up and Down go from row to row,
    // Page Up and Page Down by a screen, Ctrl+Up and Ctrl+Down from heading
    // to heading, Home and End to the two ends, the page following.
    ListView {
        id: list
        objectName: "importScroll"
        anchors.top: parent.top
        anchors.bottom: buttonsBody.top
        anchors.bottomMargin: 4
        width: parent.width
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        keyNavigationEnabled: false
        highlightFollowsCurrentItem: false
        currentIndex: -1
        activeFocusOnTab: page.ready && count > 0
        model: page.ready ? page._starts[page._starts.length - 1] : 0
        Accessible.role: Accessible.List
        Accessible.name: "Aperçu de l'import"
        ScrollBar.vertical: ScrollBar {}

        readonly property real columnWidth: Math.min(width - 32, AppThemeLight.maxContentWidth - 32)

        function _rowInView(index: int): bool {
            const item = itemAtIndex(index)
            return item !== null && item.y >= contentY && item.y + item.height <= contentY + height
        }
        function _firstRowInView(): int {
            const x = width / 2
            for (let y = contentY; y < contentY + height; y += 8) {
                const i = indexAt(x, y)
                if (i >= 0 && _rowInView(i))
                    return i
            }
            return count > 0 ? 0 : -1
        }
        function _go(index: int) {
            _moved = true
            currentIndex = Math.max(0, Math.min(count - 1, index))
            if (currentIndex === 0)
                _toTop()
            else
                positionViewAtIndex(currentIndex, ListView.Contain)
        }
        // The row about a screen above or below the current one (rows far
        // from the view are not made: counted by their mean height).
        function _pageFrom(down: bool): int {
            const perScreen = Math.max(1, Math.floor(height * count / Math.max(1, contentHeight)) - 1)
            return down ? currentIndex + perScreen : currentIndex - perScreen
        }
        function _sectionFrom(down: bool): int {
            const starts = page._starts
            for (let s = down ? 0 : starts.length - 2; s >= 0 && s < starts.length - 1; s += down ? 1 : -1)
                if (down ? starts[s] > currentIndex : starts[s] < currentIndex)
                    return starts[s]
            return currentIndex
        }

        // The summary above the rows grows once the plan is shown: until the
        // person moves in the page, it starts at its top.
        property bool _moved: false
        function _toTop() {
            contentY = originY - topMargin
        }
        function _keepAtTop() {
            if (!_moved)
                _toTop()
        }
        onMovementStarted: _moved = true
        onTopMarginChanged: Qt.callLater(list._keepAtTop) // qmllint disable type
        onCountChanged: Qt.callLater(list._keepAtTop) // qmllint disable type

        onActiveFocusChanged: {
            if (activeFocus && !_rowInView(currentIndex))
                currentIndex = _firstRowInView()
        }
        Keys.onPressed: event => {
            const ctrl = event.modifiers & Qt.ControlModifier
            if (event.key === Qt.Key_Up)
                _go(ctrl ? _sectionFrom(false) : currentIndex - 1)
            else if (event.key === Qt.Key_Down)
                _go(ctrl ? _sectionFrom(true) : currentIndex + 1)
            else if (event.key === Qt.Key_PageUp)
                _go(_pageFrom(false))
            else if (event.key === Qt.Key_PageDown)
                _go(_pageFrom(true))
            else if (event.key === Qt.Key_Home)
                _go(0)
            else if (event.key === Qt.Key_End) {
                _go(count - 1)
                positionViewAtEnd()
            } else
                return
            event.accepted = true
        }

        // The summary lies in the top margin of the rows, so that it
        // scrolls with them.
        topMargin: summary.height
        Item {
            id: summary
            parent: list.contentItem
            y: -height
            width: list.width
            height: content.implicitHeight + 16

            Column {
                id: content
                y: 8
                x: (list.width - width) / 2
                width: list.columnWidth
                spacing: 24
                    Column {
                        width: parent.width
                        spacing: 4

                        StyledText {
                            objectName: "importFileName"
                            width: parent.width
                            elide: Text.ElideMiddle
                            textStyle: AppThemeLight.bodyMediumLightGrey
                            text: ImportProvider.fileName
                        }
                        StyledText {
                            objectName: "importFormat"
                            width: parent.width
                            wrapMode: Text.Wrap
                            textStyle: AppThemeLight.bodyLargeSemiBold
                            visible: page.ready
                            text: "Format reconnu : " + ImportProvider.formatName
                        }
                    }

                    Column {
                        objectName: "importProgress"
                        width: parent.width
                        spacing: 8
                        visible: ImportProvider.busy

                        StyledText {
                            objectName: "importPhase"
                            textStyle: AppThemeLight.bodyLarge
                            text: ImportProvider.phaseText
                        }
                        Rectangle {
                            objectName: "importProgressTrack"
                            width: parent.width
                            height: 8
                            radius: 50
                            color: "#efefef"

                            Rectangle {
                                objectName: "importProgressFill"
                                width: parent.width * ImportProvider.progress / 100
                                height: parent.height
                                radius: Math.min(50, width / 2)
                                color: AppThemeLight.black
                                visible: width > 0
                            }
                        }
                        StyledText {
                            textStyle: AppThemeLight.bodyMediumGrey
                            text: ImportProvider.progress + " %"
                        }
                    }

                    Column {
                        width: parent.width
                        spacing: 8
                        visible: page.ready

                        StyledText {
                            objectName: "importToAdd"
                            width: parent.width
                            wrapMode: Text.Wrap
                            textStyle: AppThemeLight.headlineLarge
                            text: ImportProvider.toAddCount === 0 ? "Aucune oeuvre à ajouter"
                                  : ImportProvider.toAddCount === 1 ? "1 oeuvre à ajouter"
                                  : ImportProvider.toAddCount + " oeuvres à ajouter"
                        }
                        StyledText {
                            objectName: "importByType"
                            width: parent.width
                            wrapMode: Text.Wrap
                            textStyle: AppThemeLight.bodyLarge
                            text: ImportProvider.addedByType
                        }
                        StyledText {
                            objectName: "importByStatus"
                            width: parent.width
                            wrapMode: Text.Wrap
                            textStyle: AppThemeLight.bodyLarge
                            text: ImportProvider.addedByStatus
                        }
                        StyledText {
                            objectName: "importAlreadyPresent"
                            width: parent.width
                            wrapMode: Text.Wrap
                            textStyle: AppThemeLight.bodyLargeGrey
                            visible: ImportProvider.alreadyPresentCount > 0
                            text: ImportProvider.alreadyPresentCount === 1
                                  ? "1 oeuvre déjà dans la bibliothèque, laissée telle quelle"
                                  : ImportProvider.alreadyPresentCount
                                    + " oeuvres déjà dans la bibliothèque, laissées telles quelles"
                        }
                        StyledText {
                            objectName: "importUnreadableDates"
                            width: parent.width
                            wrapMode: Text.Wrap
                            textStyle: AppThemeLight.bodyLargeGrey
                            visible: text !== ""
                            text: ImportProvider.unreadableDates
                        }
                        StyledText {
                            objectName: "importEncoding"
                            width: parent.width
                            wrapMode: Text.Wrap
                            textStyle: AppThemeLight.bodyMediumGrey
                            visible: text !== ""
                            text: ImportProvider.encodingNote
                        }
                    }
            }
        }

        delegate: ImportRow {
            x: (list.width - width) / 2
            width: list.columnWidth
            entry: page.rowAt(index)
            focusSource: list
            current: ListView.isCurrentItem
        }
    }

    AppBody {
        id: buttonsBody
        anchors.bottom: parent.bottom
        width: parent.width
        height: buttons.implicitHeight + 28
        leftPadding: 16
        rightPadding: 16
        bottomPadding: 16

        Column {
            id: buttons
            anchors.bottom: parent.bottom
            width: parent.width
            spacing: 8

            PrimaryButton {
                id: importButton
                objectName: "importButton"
                text: "Importer"
                enabled: (page.ready && ImportProvider.toAddCount > 0) || page.step === ImportProvider.Writing
                busy: page.step === ImportProvider.Writing
                onClicked: ImportProvider.confirm()
            }
            OutlinedButton {
                id: cancelButton
                objectName: "importCancelButton"
                width: parent.width
                text: "Annuler"
                // Its grey hover fill alone reads like the disabled Importer
                // beside it: a dark outline says it is live.
                outlineColor: hovered || activeFocus ? AppThemeLight.black : AppThemeLight.borderGrey
                onClicked: ImportProvider.cancel()
            }
        }
    }
}
