import QtQuick
import QtQuick.Controls
import Talvo

// As a sheet or dialog closes, gives the keyboard focus back to the control
// that had it when it opened, when that control is still shown in the layer
// now on top (not when the sheet's choice opened another screen).
//
//   Popup { id: sheet; readonly property FocusReturn focusReturn: FocusReturn { popup: sheet } }
QtObject {
    id: back

    // A Popup (the 6.4 qmllint does not take a Dialog for one).
    required property QtObject popup
    property Item _from: null

    readonly property Connections _watch: Connections {
        target: back.popup
        function onAboutToShow() {
            back._from = Navigator.window ? Navigator.window.activeFocusItem : null
        }
        function onClosed() {
            const item = back._from
            back._from = null
            if (item && item.visible && item.enabled && KeyboardFocus.holds(KeyboardFocus.topLayer(), item))
                item.forceActiveFocus(Qt.TabFocusReason)
        }
    }
}
