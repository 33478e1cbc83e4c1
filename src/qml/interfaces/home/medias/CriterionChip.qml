import QtQuick
import QtQuick.Controls
import Talvo

// A criterion chip of the list pages. With a criterion (`isSet`) it is
// black with a white label and a white delete mark, whose tap emits
// `deleted` (and not `clicked`); without one it is light grey with a black
// label and no mark. From the keyboard the mark is a Tab stop of its own
// (Enter or Space removes the criterion), and Delete or Backspace on the
// chip remove it too; the focus then stays on the chip.
ChipFrame {
    id: chip

    property bool isSet: false
    readonly property color iconColor: labelStyle.color
    readonly property alias deleteMark: deleteMark

    signal deleted()

    function removeCriterion() {
        if (!isSet)
            return
        const fromMark = deleteMark.activeFocus
        deleted()
        if (fromMark)
            chip.forceActiveFocus(Qt.TabFocusReason)
    }
    Keys.onDeletePressed: removeCriterion()
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Backspace && isSet) {
            event.accepted = true
            removeCriterion()
        }
    }

    labelStyle: isSet ? AppThemeLight.bodyLargeWhite : AppThemeLight.bodyLarge
    backgroundColor: isSet ? AppThemeLight.black : "#EEEEEE"
    backgroundName: "criterionChipBackground"
    // The delete mark brings its own room on the right.
    rightPadding: AppThemeLight.chipPadding + (isSet ? 4 : 8)

    contentItem: content

    // Laid out with bindings, so the size is right as soon as the label is.
    // A child of its own, so that its parts can be named.
    Item {
        id: content
        implicitWidth: label.implicitWidth + (deleteMark.visible ? 8 + deleteMark.width : 0)
        implicitHeight: Math.max(label.implicitHeight, deleteMark.height)
        Text {
            id: label
            objectName: "criterionChipLabel"
            text: chip.text
            font: chip.font
            color: chip.labelStyle.color
            anchors.verticalCenter: parent.verticalCenter
        }
        Item {
            id: deleteMark
            objectName: "criterionChipDelete"
            visible: chip.isSet
            x: label.implicitWidth + 8
            width: 18
            height: 18
            anchors.verticalCenter: parent.verticalCenter
            activeFocusOnTab: chip.isSet
            Accessible.role: Accessible.Button
            Accessible.name: "Retirer " + chip.text
            Accessible.focusable: true
            Accessible.onPressAction: chip.removeCriterion()
            Keys.onReturnPressed: chip.removeCriterion()
            Keys.onEnterPressed: chip.removeCriterion()
            Keys.onSpacePressed: chip.removeCriterion()
            FocusRing { radius: width / 2 }
            InternalIcon {
                anchors.centerIn: parent
                icon: AppIconsWidgets.xmark
                size: 18
                color: chip.labelStyle.color
            }
            // Takes the press, so the chip itself does not see a click.
            MouseArea {
                anchors.fill: parent
                anchors.margins: -4
                onClicked: chip.deleted()
            }
        }
    }
}
