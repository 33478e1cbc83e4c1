import QtQuick
import Talvo

// The body of a screen: its content in a column at most 800 wide, centred
// horizontally, inside an optional padding (none by default). Children are
// placed in `contentItem`, the padded area, and usually fill it:
//
//   AppBody {
//       anchors.fill: parent
//       leftPadding: 16; rightPadding: 16
//       ListView { anchors.fill: parent; ... }
//   }
Item {
    id: root

    default property alias content: inner.data
    property real padding: 0
    property real leftPadding: padding
    property real rightPadding: padding
    property real topPadding: padding
    property real bottomPadding: padding
    // The padded area that holds the children.
    readonly property alias contentItem: inner
    // The centred column, padding included.
    readonly property alias column: column

    implicitWidth: AppThemeLight.maxContentWidth
    // As tall as the tallest child's implicit height (a Column inside a
    // Flickable, say) plus the padding; geometry is not read, so children
    // anchored to the body cause no binding loop.
    implicitHeight: {
        let tallest = 0
        for (let i = 0; i < inner.children.length; ++i)
            tallest = Math.max(tallest, inner.children[i].implicitHeight)
        return tallest + topPadding + bottomPadding
    }

    Item {
        id: column
        objectName: "appBodyColumn"
        width: Math.min(root.width, AppThemeLight.maxContentWidth)
        height: root.height
        anchors.horizontalCenter: parent.horizontalCenter

        Item {
            id: inner
            objectName: "appBodyContent"
            anchors.fill: parent
            anchors.leftMargin: root.leftPadding
            anchors.rightMargin: root.rightPadding
            anchors.topMargin: root.topPadding
            anchors.bottomMargin: root.bottomPadding
        }
    }
}
