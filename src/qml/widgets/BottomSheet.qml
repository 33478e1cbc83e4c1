import QtQuick
import QtQuick.Controls
import Talvo

// A modal sheet that rises from the bottom of the window: white, at most
// 800 wide and centred, top corners rounded (16), a grab handle, the rest
// of the window dimmed. It closes on a press outside, on Escape, or when
// dragged down by more than a quarter of its height. Its height follows
// the content, up to `maxHeightRatio` of the window. `dockSize` adds room
// under the content for the dock.
//
//   BottomSheet {
//       id: sheet
//       Column { width: parent.width; … }       // the content
//   }
//   … sheet.open()
Popup {
    id: sheet

    property real dockSize: 0
    property real maxHeightRatio: 9 / 16
    property bool showHandle: true
    // 0 hidden … 1 fully shown; animated on open and close.
    property real reveal: 0
    // How far the sheet is being dragged down.
    property real dragOffset: 0
    // While a finger or the mouse drags the sheet, it follows at once.
    property bool dragging: false
    readonly property real handleArea: showHandle ? 28 : 0

    parent: Overlay.overlay
    modal: true
    dim: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    width: parent ? Math.min(parent.width, AppThemeLight.maxContentWidth) : 0
    height: parent ? Math.min(implicitHeight, parent.height * maxHeightRatio) : implicitHeight
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - height * reveal + dragOffset : 0

    padding: 0
    topPadding: handleArea
    bottomPadding: dockSize

    onAboutToShow: {
        dragOffset = 0
        _movedSinceShown = false
    }
    readonly property FocusReturn focusReturn: FocusReturn { popup: sheet }

    // The keyboard. As the sheet shows, its first entry takes the focus
    // with the ring, whatever had it when the sheet last closed (a sheet
    // that puts it in its field itself says `focusFirstEntry: false`). Tab,
    // Shift+Tab, Up and Down go round the sheet's entries only: each
    // sheet's content hands its keys here (Keys.onPressed: event =>
    // sheet.keyPressed(event)). Enter and Space are the entries' own.
    property bool focusFirstEntry: true
    // A key that moved the focus while the sheet rose wins over the first
    // entry: the person's Down is not undone once the sheet is up.
    property bool _movedSinceShown: false
    onOpened: if (focusFirstEntry) Qt.callLater(_focusFirst) // qmllint disable type
    function _focusFirst() {
        const entries = _entries()
        if (!opened || entries.length === 0 || _movedSinceShown)
            return
        entries[0].forceActiveFocus(Qt.TabFocusReason)
        _showEntry(entries[0])
    }

    function keyPressed(event) {
        const forward = event.key === Qt.Key_Tab || event.key === Qt.Key_Down
        const backward = event.key === Qt.Key_Backtab || event.key === Qt.Key_Up
        if (!forward && !backward)
            return
        event.accepted = true
        moveFocus(forward)
    }

    function moveFocus(forward) {
        _movedSinceShown = true
        const entries = _entries()
        if (entries.length === 0)
            return
        const at = _entryIndex(entries)
        const next = at < 0 ? (forward ? 0 : entries.length - 1)
                            : (at + (forward ? 1 : entries.length - 1)) % entries.length
        entries[next].forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
        _showEntry(entries[next])
    }

    // What the Tab key reaches in the sheet, in reading order.
    function _entries() {
        const out = []
        const walk = item => {
            if (!item.visible || !item.enabled)
                return
            if (item.activeFocusOnTab)
                out.push(item)
            for (let i = 0; i < item.children.length; ++i)
                walk(item.children[i])
        }
        if (contentItem)
            walk(contentItem)
        return out
    }

    // The entry that holds the focus (a field's inner editor counts), or -1.
    function _entryIndex(entries) {
        for (let item = contentItem ? contentItem.Window.activeFocusItem : null; item; item = item.parent) {
            const at = entries.indexOf(item)
            if (at >= 0)
                return at
        }
        return -1
    }

    // A sheet taller than the window scrolls: the focused entry is brought
    // into its view.
    function _showEntry(entry) {
        for (let item = entry.parent; item && item !== contentItem; item = item.parent) {
            if (!(item instanceof Flickable))
                continue
            const top = entry.mapToItem(item.contentItem, 0, 0).y
            const maxY = Math.max(0, item.contentHeight - item.height)
            if (top < item.contentY)
                item.contentY = Math.max(0, top - 8)
            else if (top + entry.height > item.contentY + item.height)
                item.contentY = Math.min(maxY, top + entry.height - item.height + 8)
            return
        }
    }

    enter: Transition {
        NumberAnimation { property: "reveal"; from: 0; to: 1; duration: AppThemeLight.sheetEnterDuration; easing.type: Easing.OutCubic }
    }
    exit: Transition {
        NumberAnimation { property: "reveal"; to: 0; duration: AppThemeLight.sheetExitDuration; easing.type: Easing.InCubic }
    }

    Overlay.modal: Rectangle {
        color: AppThemeLight.scrim
    }

    background: Rectangle {
        objectName: "bottomSheetBackground"
        color: AppThemeLight.white
        radius: AppThemeLight.bottomSheetRadius
        // Square bottom corners.
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: parent.radius
            color: parent.color
        }

        Rectangle {
            objectName: "bottomSheetHandle"
            visible: sheet.showHandle
            width: 40
            height: 4
            radius: 2
            color: AppThemeLight.grey
            anchors.horizontalCenter: parent.horizontalCenter
            y: 12
        }

        DragHandler {
            target: null
            xAxis.enabled: false
            onTranslationChanged: sheet.dragOffset = Math.max(0, translation.y)
            onActiveChanged: {
                sheet.dragging = active
                if (active)
                    return
                if (sheet.dragOffset > sheet.height / 4)
                    sheet.close()
                else
                    sheet.dragOffset = 0
            }
        }
    }

    Behavior on dragOffset {
        enabled: !sheet.dragging
        NumberAnimation { duration: AppThemeLight.sheetSettleDuration; easing.type: Easing.OutCubic }
    }
}
