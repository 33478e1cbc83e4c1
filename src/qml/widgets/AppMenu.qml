import QtQuick
import QtQuick.Controls
import Talvo

// A pop-up menu in the app's look (its title is the name screen readers
// give it): white, rounded, with a soft shadow,
// entries in the app's font. Its width follows its widest entry, so no
// label is ever cut, within the window's width. Opened by the keyboard,
// the first entry is highlighted; arrows, Enter and Escape work as in any
// menu.
//
//   AppMenu { id: menu; AppMenuItem { text: "…"; onTriggered: … } }
//   menu.openAt(button, x, y, byKeyboard)
Menu {
    id: menu
    ScreenReader.name: title

    readonly property real margin: 8
    // The widest entry, the whole label shown.
    readonly property real widestEntry: {
        let widest = 0
        for (let i = 0; i < count; ++i) {
            const entry = itemAt(i)
            if (entry)
                widest = Math.max(widest, entry.implicitWidth)
        }
        return widest
    }
    property bool _byKeyboard: false

    // Opened by a key (Return or Space on a button, a shortcut) whether or
    // not the caller says so.
    function openAt(item, x, y, byKeyboard) {
        _byKeyboard = byKeyboard || KeyboardFocus.fromKeyboard
        popup(item, x, y)
    }

    // The menu resets its highlight as it opens. Opened by a key, the first
    // entry takes the focus, ringed, and the next key moves on from it.
    onOpened: {
        currentIndex = _byKeyboard ? 0 : -1
        const first = itemAt(0)
        if (_byKeyboard && first)
            first.forceActiveFocus(Qt.TabFocusReason)
    }

    topPadding: 8
    bottomPadding: 8
    leftPadding: 0
    rightPadding: 0
    margins: margin
    implicitWidth: Math.max(220, widestEntry)
    width: Window.window ? Math.min(implicitWidth, Window.window.width - 2 * margin) : implicitWidth

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: AppThemeLight.menuEnterDuration }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: AppThemeLight.menuExitDuration }
    }

    background: Item {
        objectName: "appMenuBackground"
        implicitWidth: 220

        // A soft shadow of a few faint rounded layers, drawn by every
        // renderer (no shader effect).
        Repeater {
            model: 4
            Rectangle {
                required property int index
                anchors.fill: parent
                anchors.margins: -(index + 1)
                anchors.topMargin: -(index + 1) + 2
                anchors.bottomMargin: -(index + 1) - 2
                radius: 16 + index + 1
                color: "transparent"
                border.width: 1
                border.color: Qt.rgba(0, 0, 0, 0.06 - index * 0.012)
            }
        }
        Rectangle {
            objectName: "appMenuSurface"
            anchors.fill: parent
            radius: 16
            color: AppThemeLight.white
            border.width: 1
            border.color: AppThemeLight.borderGrey
        }
    }
}
