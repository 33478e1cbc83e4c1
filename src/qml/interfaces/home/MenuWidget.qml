pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Talvo

// The home screen's two-entry menu: a black pill holding the library and
// wishlist icons and a small white dot under the entry shown.
//
//   MenuWidget { menuIndex: GlobalProvider.menuIndex; onItemTapped: index => … }
Rectangle {
    id: root

    property int menuIndex: 0
    // Runs with the position of the entry tapped.
    signal itemTapped(int index)

    readonly property alias inner: inner
    readonly property alias dot: dot

    function _onItemTapped(position) {
        itemTapped(position)
    }

    implicitWidth: 120
    implicitHeight: 44
    radius: 50
    color: AppThemeLight.black

    Item {
        id: inner
        objectName: "menuInner"
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        anchors.topMargin: 2
        anchors.bottomMargin: 2

        Row {
            anchors.centerIn: parent

            Repeater {
                model: [
                    { icon: AppIconsWidgets.viewGrid, name: "menuLibrary", label: "Oeuvres" },
                    { icon: AppIconsWidgets.bookmark, name: "menuWishlist", label: "Liste d'envies" },
                ]

                AbstractButton {
                    id: entry
                    required property int index
                    required property var modelData
                    readonly property bool selected: root.menuIndex === index
                    readonly property color iconColor: selected ? AppThemeLight.white : AppThemeLight.grey
                    objectName: modelData.name
                    text: modelData.label
                    width: 48
                    height: inner.height
                    padding: 0
                    // Enter presses it, as Space does; the ring shows the keyboard focus.
                    Keys.onReturnPressed: entry.clicked()
                    Keys.onEnterPressed: entry.clicked()
                    Accessible.name: entry.text
                    FocusRing { radius: width / 2 }
                    // Icon only: the tooltip and the accessible name say what it does.
                    ToolTip.visible: entry.text !== "" && (entry.hovered || entry.visualFocus)
                    ToolTip.text: entry.text
                    ToolTip.delay: 700
                    contentItem: Item {
                        InternalIcon {
                            objectName: "menuIcon"
                            icon: entry.modelData.icon
                            color: entry.iconColor
                            anchors.centerIn: parent
                        }
                    }
                    background: null
                    onClicked: root._onItemTapped(index)
                }
            }
        }

        Rectangle {
            id: dot
            objectName: "menuDot"
            width: 2
            height: 2
            color: AppThemeLight.white
            x: ViewMath.dotOffset(root.menuIndex)
            y: inner.height - 5 - height

            Behavior on x {
                NumberAnimation { duration: AppThemeLight.indicatorDuration; easing.type: Easing.Bezier; easing.bezierCurve: [0.42, 0, 0.58, 1, 1, 1] }
            }
        }
    }
}
