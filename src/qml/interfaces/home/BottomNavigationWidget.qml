import QtQuick
import Talvo

// The floating bar that holds the home menu. It blurs what lies behind it
// (`backdrop`, the page area under the bar) and tints it with a white
// gradient that thickens downwards.
//
//   BottomNavigationWidget { backdrop: pageArea; menuIndex: …; onItemTapped: index => … }
Item {
    id: root

    // The item drawn behind the bar, whose part under the bar is blurred.
    property Item backdrop: null
    property int menuIndex: 0
    signal itemTapped(int index)

    readonly property real radius: 10
    readonly property alias menu: menu

    implicitHeight: menu.implicitHeight + 2 * 21

    // What lies under the bar, in backdrop coordinates.
    // The geometry reads make the mapping follow moves and resizes.
    readonly property rect _under: backdrop && x + y + width + height + backdrop.x + backdrop.y + backdrop.width >= -1e9
                                   ? mapToItem(backdrop, 0, 0, width, height) : Qt.rect(0, 0, 0, 0)

    BlurredBackdrop {
        anchors.fill: parent
        source: root.backdrop
        sourceRect: root._under
        radius: root.radius
    }

    Rectangle {
        objectName: "navigationTint"
        anchors.fill: parent
        radius: root.radius
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(1, 1, 1, 0.01) }
            GradientStop { position: 1; color: Qt.rgba(1, 1, 1, 0.9) }
        }
    }

    MenuWidget {
        id: menu
        objectName: "menuWidget"
        anchors.centerIn: parent
        menuIndex: root.menuIndex
        onItemTapped: index => root.itemTapped(index)
    }
}
