import QtQuick
import QtQuick.Controls

// A full-window page pushed over the screen that opened it: black at 90 %,
// the screen below kept drawn so it shows through, and no press, hover or
// wheel reaching it. `close()` returns to that screen at once.
//
//   OverlayPage { AppBarCustom { … onClicked: close() } … }
Rectangle {
    id: root

    color: Qt.rgba(0, 0, 0, 0.9)
    // Read as a screen of its own; each page gives its name.
    Accessible.role: Accessible.Pane

    // Escape and Alt+Left close the page.
    function keyBack() {
        close()
    }

    function close() {
        const view = StackView.view
        if (view && StackView.index > 0)
            view.pop(view.get(StackView.index - 1), StackView.Immediate)
    }

    // The stack hides the screen below once this page is on top.
    readonly property Item _below: StackView.view && StackView.index > 0 ? StackView.view.get(StackView.index - 1)
                                                                        : null
    StackView.onActivated: if (_below) _below.visible = true
    Connections {
        target: root._below
        enabled: root.StackView.status === StackView.Active
        function onVisibleChanged() {
            if (!root._below.visible)
                root._below.visible = true
        }
    }

    // Tab and Shift+Tab, and the arrow keys that no control takes, go round
    // this page's controls only; the screen below stays drawn but out of
    // reach.
    Keys.onTabPressed: _moveFocus(true)
    Keys.onBacktabPressed: _moveFocus(false)
    Keys.onDownPressed: _moveFocus(true)
    Keys.onRightPressed: _moveFocus(true)
    Keys.onUpPressed: _moveFocus(false)
    Keys.onLeftPressed: _moveFocus(false)
    function _moveFocus(forward) {
        let item = root.Window.activeFocusItem
        for (let step = 0; item && step < 500; ++step) {
            item = item.nextItemInFocusChain(forward)
            if (item && item !== root && root.contains(root.mapFromItem(item, 0, 0)) && _holds(item)) {
                item.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
                return
            }
        }
    }
    function _holds(item) {
        for (let p = item; p; p = p.parent)
            if (p === root)
                return true
        return false
    }

    MouseArea {
        objectName: "overlayInputBlocker"
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
        onWheel: wheel => wheel.accepted = true
    }
}
