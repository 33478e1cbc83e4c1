import QtQuick
import QtQuick.Controls
import Talvo

// A chip in the theme's look: a pill with 8 of padding and a bodyLarge
// label.
//   default:   off-white, black label; selected: white, with a check mark
//   inverted:  black, white label (the filter chips); selected stays black
// The check mark takes the style's check colour (white, or black when
// inverted); `showCheckmark: false` leaves it out. `choice: true` makes a
// choice chip: selected, it takes the theme's secondary colours (black,
// white label). `deletable` adds a cross after the label that emits
// `deleted`.
ChipFrame {
    id: chip

    property bool selected: false
    property bool inverted: false
    property bool choice: false
    property bool showCheckmark: true
    property bool deletable: false
    property var deleteIcon: AppIconsWidgets.xmark
    signal deleted()

    // Read as a choice that is on or off.
    // The press itself changes nothing: `checked` only follows `selected`.
    Accessible.role: Accessible.CheckBox
    checkable: true
    checked: selected
    onToggled: checked = Qt.binding(() => selected)

    backgroundColor: !enabled ? AppThemeLight.offWhite
                     : inverted ? AppThemeLight.black
                     : selected ? (choice ? AppThemeLight.black : AppThemeLight.white)
                     : AppThemeLight.offWhite
    labelStyle: inverted || (choice && selected) ? AppThemeLight.bodyLargeWhite : AppThemeLight.bodyLarge
    readonly property color checkmarkColor: inverted ? AppThemeLight.black : AppThemeLight.white
    readonly property color iconColor: labelStyle.color

    contentItem: Row {
        spacing: 8
        InternalIcon {
            objectName: "chipCheckmark"
            visible: chip.selected && chip.showCheckmark
            name: "check"
            size: 18
            color: chip.checkmarkColor
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            objectName: "chipLabel"
            text: chip.text
            font: chip.font
            color: chip.labelStyle.color
            anchors.verticalCenter: parent.verticalCenter
        }
        InternalIcon {
            objectName: "chipDelete"
            visible: chip.deletable
            icon: chip.deleteIcon
            size: 18
            anchors.verticalCenter: parent.verticalCenter
            TapHandler { onTapped: chip.deleted() }
            Accessible.role: Accessible.Button
            Accessible.name: "Retirer " + chip.text
            Accessible.onPressAction: chip.deleted()
        }
    }
}
