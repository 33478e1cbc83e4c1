import QtQuick
import QtQuick.Controls
import Talvo

// A criterion chip of the list pages. With a criterion (`isSet`) it is
// black with a white label and a white delete mark, whose tap emits
// `deleted` (and not `clicked`); without one it is light grey with a black
// label and no mark.
AbstractButton {
    id: chip

    property bool isSet: false
    readonly property textStyle labelStyle: isSet ? AppThemeLight.bodyLargeWhite : AppThemeLight.bodyLarge
    readonly property color iconColor: labelStyle.color
    readonly property alias deleteMark: deleteMark

    signal deleted()

    hoverEnabled: true
    // Enter presses it, as Space does; the ring shows the keyboard focus.
    Keys.onReturnPressed: chip.clicked()
    Keys.onEnterPressed: chip.clicked()
    Accessible.name: chip.text
    FocusRing { radius: height / 2 }
    topPadding: AppThemeLight.chipPadding
    bottomPadding: AppThemeLight.chipPadding
    leftPadding: AppThemeLight.chipPadding + 8
    rightPadding: AppThemeLight.chipPadding + (isSet ? 4 : 8)
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    font: labelStyle.font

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
                Accessible.role: Accessible.Button
                Accessible.name: "Retirer " + chip.text
                Accessible.onPressAction: chip.deleted()
            }
        }
    }

    background: Rectangle {
        objectName: "criterionChipBackground"
        radius: AppThemeLight.pillRadius
        color: chip.isSet ? AppThemeLight.black : "#EEEEEE"
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: chip.labelStyle.color
            opacity: chip.down ? 0.12 : chip.hovered ? 0.06 : 0
        }
    }
}
