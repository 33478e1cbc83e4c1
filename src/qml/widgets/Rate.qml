pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Talvo

// The rating control: a minus button, five stars arranged in a small
// pyramid inside a clipped 100 × 50 area, and a plus button.
//
//   Rate { initialRating: MediaFormProvider.rating; onRated: value => MediaFormProvider.setRating(value) }
//
// `rating` takes `initialRating` once, when the control is created; a later
// change of `initialRating` leaves it alone. Each effective press changes
// the rating by one within 1..5 and then emits `rated(newValue)`; a press at
// a bound changes nothing and emits nothing. The stars take the icon colour
// of the surroundings.
Item {
    id: root

    property real initialRating: 1
    property real rating: initialRating
    signal rated(real value)

    // The slot of each star for the current rating.
    readonly property var slots: ViewMath.stars(rating)
    readonly property alias starArea: starArea
    readonly property alias minusButton: minusButton
    readonly property alias plusButton: plusButton

    function decrement() {
        if (rating > 1) {
            rating = rating - 1
            rated(rating)
        }
    }

    function increment() {
        if (rating < 5) {
            rating = rating + 1
            rated(rating)
        }
    }

    // Keep the first value only: the binding above just supplies it.
    Component.onCompleted: rating = initialRating

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    component StepButton: AbstractButton {
        id: button
        property string iconName: ""
        implicitWidth: 48
        implicitHeight: 48
        hoverEnabled: true
        padding: 0
        // Enter presses it, as Space does; the ring shows the keyboard focus.
        Keys.onReturnPressed: button.clicked()
        Keys.onEnterPressed: button.clicked()
        Accessible.name: button.text
        FocusRing { radius: width / 2 }
        // Icon only: the tooltip and the accessible name say what it does.
        ToolTip.visible: button.text !== "" && (button.hovered || button.visualFocus)
        ToolTip.text: button.text
        ToolTip.delay: 700
        contentItem: Item {
            // The plain icons, in the surroundings' colour.
            InternalIcon {
                name: button.iconName
                size: 24
                anchors.centerIn: parent
            }
        }
        background: Rectangle {
            radius: width / 2
            color: button.down ? Qt.rgba(0, 0, 0, 0.08) : button.hovered ? Qt.rgba(0, 0, 0, 0.04) : "transparent"
        }
    }

    Row {
        id: row
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom

        StepButton {
            id: minusButton
            objectName: "rateMinus"
            text: "Diminuer la note"
            iconName: "minus"
            anchors.bottom: parent.bottom
            onClicked: root.decrement()
        }

        Item {
            id: starArea
            objectName: "rateStarArea"
            Accessible.role: Accessible.StaticText
            Accessible.name: "Note : " + Math.trunc(root.rating) + " sur 5"
            width: 100
            height: 50
            clip: true

            Repeater {
                id: stars
                model: 5

                InternalIcon {
                    id: star
                    objectName: "rateStar"
                    required property int index
                    readonly property var slot: root.slots[index]
                    // Animated slot values; the rotation follows at once.
                    property real slotLeft: slot.left
                    property real slotRight: slot.right
                    property real slotBottom: slot.bottom
                    // Whether any part of the star lies inside the area.
                    readonly property bool shown: y < starArea.height && y + height > 0
                                                  && x < starArea.width && x + width > 0

                    icon: AppIconsWidgets.star
                    size: 24
                    x: (slotLeft + starArea.width - slotRight) / 2 - width / 2
                    y: starArea.height - height - slotBottom
                    rotation: slot.rotation * 180 / Math.PI

                    Behavior on slotLeft { NumberAnimation { duration: AppThemeLight.starDuration; easing.type: Easing.Linear } }
                    Behavior on slotRight { NumberAnimation { duration: AppThemeLight.starDuration; easing.type: Easing.Linear } }
                    Behavior on slotBottom { NumberAnimation { duration: AppThemeLight.starDuration; easing.type: Easing.Linear } }
                }
            }
        }

        StepButton {
            id: plusButton
            objectName: "ratePlus"
            text: "Augmenter la note"
            iconName: "plus"
            anchors.bottom: parent.bottom
            onClicked: root.increment()
        }
    }
}
