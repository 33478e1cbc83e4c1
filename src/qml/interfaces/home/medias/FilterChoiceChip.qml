import QtQuick
import QtQuick.Controls
import Talvo

// A choice of the Filter page in the theme's inverted chip style: black
// with a white label, or, selected, white with a black label after a black
// check mark. A tap emits `toggled(nowSelected)`; the page decides what is
// selected.
ChipFrame {
    id: chip

    property bool selected: false

    signal toggled(bool nowSelected)

    labelStyle: selected ? AppThemeLight.bodyLarge : AppThemeLight.bodyLargeWhite
    backgroundColor: selected ? AppThemeLight.white : AppThemeLight.black
    backgroundName: "choiceChipBackground"

    onClicked: toggled(!selected)
    // Read as a choice that is on or off.
    // The press itself changes nothing: `checked` only follows `selected`.
    Accessible.role: Accessible.CheckBox
    checkable: true
    checked: selected
    onToggled: checked = Qt.binding(() => selected)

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
}
