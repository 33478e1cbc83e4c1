import QtQuick
import QtQuick.Controls
import Talvo

// An entry of an AppMenu: its label whole in the app's text style, a tint
// under the pointer and the keyboard's highlight, and its label read by
// screen readers.
MenuItem {
    id: item
    implicitHeight: Math.max(44, implicitContentHeight + 16)
    implicitWidth: leftPadding + implicitContentWidth + rightPadding
    leftPadding: 20
    rightPadding: 20
    Accessible.role: Accessible.MenuItem
    Accessible.name: item.text

    contentItem: StyledText {
        textStyle: AppThemeLight.bodyLarge
        text: item.text
        color: item.enabled ? AppThemeLight.black : AppThemeLight.grey
        verticalAlignment: Text.AlignVCenter
        // Only a window narrower than the label wraps it; nothing is cut.
        wrapMode: Text.Wrap
    }

    background: Rectangle {
        anchors.fill: parent
        anchors.leftMargin: 6
        anchors.rightMargin: 6
        radius: 10
        color: item.highlighted ? Qt.rgba(0, 0, 0, item.down ? 0.1 : 0.06) : "transparent"
    }

    // The keys move the focus from entry to entry: the ring marks the one
    // they are on, around its tint, inside the menu's frame.
    FocusRing {
        target: item.background
        source: item
        offset: -1
        radius: 9
    }
}
