pragma ComponentBehavior: Bound

import QtQuick
import Talvo

// The step indicator of a wizard: `pageCount` dots over a black bar that
// grows from the left up to the current step. Dots up to the current one
// are white with a black ring, the others small and grey.
//
//   SlidePageIndex { currentIndex: pager.currentIndex; pageCount: 4 }
Item {
    id: root

    property int currentIndex: 0
    property int pageCount: 4
    readonly property alias bar: bar

    implicitWidth: 60
    implicitHeight: 12 + 2 * 8

    Rectangle {
        id: bar
        objectName: "slidePageBar"
        anchors.verticalCenter: parent.verticalCenter
        x: 0
        height: 12
        radius: 20
        color: AppThemeLight.black
        width: ViewMath.stepWidth(root.currentIndex)
        Behavior on width { NumberAnimation { duration: AppThemeLight.indicatorDuration } }
    }

    Row {
        id: dots
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4

        Repeater {
            model: root.pageCount

            Item {
                id: slot
                required property int index
                readonly property bool reached: index <= root.currentIndex
                width: dot.width
                height: dot.height + 2 * 8
                anchors.verticalCenter: parent.verticalCenter

                Rectangle {
                    id: dot
                    objectName: "slidePageDot"
                    readonly property bool reached: slot.reached
                    anchors.centerIn: parent
                    width: slot.reached ? 12 : 6
                    height: width
                    radius: width / 2
                    color: slot.reached ? AppThemeLight.white : AppThemeLight.grey
                    border.width: slot.reached ? 2 : 0
                    border.color: AppThemeLight.black

                    Behavior on width { NumberAnimation { duration: AppThemeLight.indicatorDuration } }
                    Behavior on color { ColorAnimation { duration: AppThemeLight.indicatorDuration } }
                }
            }
        }
    }
}
