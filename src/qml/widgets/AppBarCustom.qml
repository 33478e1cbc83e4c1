import QtQuick
import Talvo

// The top bar of a screen: 80 high across the window, its contents in a
// column at most 800 wide, centred.
//
//   AppBarCustom {
//       leading: IconButtonOutline { iconSpec: AppIconsWidgets.arrowLeft; onClicked: Navigator.pop() }
//       title: "Genres"                  // or titleItem: Row { ... }
//       actions: [ IconButtonOutline { iconSpec: AppIconsWidgets.moreVert } ]
//   }
//
// Without a leading item the title starts 16 from the column's edge; with
// one, the leading slot is 56 wide. Actions sit at the end, 16 from the
// column's right edge. Icons inside take `iconColor` (black by default).
Rectangle {
    id: root

    property string title: ""
    property alias titleItem: titleHolder.data
    property alias leading: leadingHolder.data
    property alias actions: actionsRow.data
    property bool centerTitle: false
    property color background: AppThemeLight.white
    property color iconColor: AppThemeLight.black
    property textStyle titleStyle: AppThemeLight.headlineLarge
    // How screen readers read the title: the screen's heading, unless the
    // bar shows something else (the detail screen's status).
    property int titleRole: Accessible.Heading
    property string titleAccessibleName: title
    // The column holding the bar's contents, for tests and overlays.
    readonly property alias column: column

    implicitWidth: parent ? parent.width : AppThemeLight.maxContentWidth
    implicitHeight: AppThemeLight.topBarHeight
    color: background

    Item {
        id: column
        objectName: "appBarColumn"
        width: Math.min(root.width, AppThemeLight.maxContentWidth)
        height: root.height
        anchors.horizontalCenter: parent.horizontalCenter

        Item {
            id: leadingHolder
            readonly property bool used: children.length > 0
            width: used ? Math.max(56, childrenRect.width) : 0
            height: parent.height
            anchors.left: parent.left
            // Children are centred in the slot.
            onChildrenChanged: { for (let i = 0; i < children.length; ++i) children[i].anchors.centerIn = leadingHolder }
        }

        Row {
            id: actionsRow
            anchors.right: parent.right
            anchors.rightMargin: AppThemeLight.topBarActionsRightPadding
            anchors.verticalCenter: parent.verticalCenter
            spacing: 0
        }

        Item {
            id: titleArea
            readonly property real startX: leadingHolder.used ? leadingHolder.width : 16
            readonly property real endX: actionsRow.width > 0
                                         ? actionsRow.x - 16
                                         : column.width - AppThemeLight.topBarActionsRightPadding
            x: startX
            width: Math.max(0, endX - startX)
            height: parent.height

            Text {
                id: titleText
                objectName: "appBarTitle"
                Accessible.role: root.titleRole
                Accessible.name: root.titleAccessibleName
                Accessible.ignored: text.length === 0
                // A centred title keeps the same room on both sides, so it
                // is centred on the column and not between the slots.
                readonly property real side: Math.max(titleArea.startX, column.width - titleArea.endX)
                visible: titleHolder.children.length === 0
                text: root.title
                font: root.titleStyle.font
                color: root.titleStyle.color
                elide: Text.ElideRight
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: root.centerTitle ? Text.AlignHCenter : Text.AlignLeft
                height: parent.height
                width: root.centerTitle ? Math.max(0, column.width - 2 * side) : parent.width
                x: root.centerTitle ? side - titleArea.x : 0
            }

            Item {
                id: titleHolder
                // Children are centred vertically in the bar.
                onChildrenChanged: {
                    for (let i = 0; i < children.length; ++i)
                        children[i].anchors.verticalCenter = titleHolder.verticalCenter
                }
                height: parent.height
                width: root.centerTitle ? childrenRect.width : parent.width
                x: root.centerTitle ? (column.width - width) / 2 - titleArea.x : 0
            }
        }
    }
}
