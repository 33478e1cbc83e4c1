import QtQuick
import QtQuick.Controls
import Talvo

// A choice of the Filter page in the theme's inverted chip style: black
// with a white label, or, selected, white with a black label after a black
// check mark. A tap emits `toggled(nowSelected)`; the page decides what is
// selected.
AbstractButton {
    id: chip

    property bool selected: false
    readonly property textStyle labelStyle: selected ? AppThemeLight.bodyLarge : AppThemeLight.bodyLargeWhite

    signal toggled(bool nowSelected)

    hoverEnabled: true
    // Enter presses it, as Space does; the ring shows the keyboard focus.
    Keys.onReturnPressed: chip.clicked()
    Keys.onEnterPressed: chip.clicked()
    Accessible.name: chip.text
    FocusRing { radius: height / 2 }
    topPadding: AppThemeLight.chipPadding
    bottomPadding: AppThemeLight.chipPadding
    leftPadding: AppThemeLight.chipPadding + 8
    rightPadding: AppThemeLight.chipPadding + 8
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    font: labelStyle.font

    onClicked: toggled(!selected)

    contentItem: content

    // Laid out with bindings, so the size is right as soon as the label is.
    // A child of its own, so that its parts can be named.
    Item {
        id: content
        implicitWidth: (check.visible ? check.width + 8 : 0) + label.implicitWidth
        implicitHeight: Math.max(label.implicitHeight, check.height)
        InternalIcon {
            id: check
            objectName: "choiceChipCheckmark"
            visible: chip.selected
            name: "check"
            size: 18
            color: AppThemeLight.black
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            id: label
            objectName: "choiceChipLabel"
            x: check.visible ? check.width + 8 : 0
            text: chip.text
            font: chip.font
            color: chip.labelStyle.color
            anchors.verticalCenter: parent.verticalCenter
        }
    }

    background: Rectangle {
        objectName: "choiceChipBackground"
        radius: AppThemeLight.pillRadius
        color: chip.selected ? AppThemeLight.white : AppThemeLight.black
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: chip.labelStyle.color
            opacity: chip.down ? 0.12 : chip.hovered ? 0.06 : 0
        }
    }
}
