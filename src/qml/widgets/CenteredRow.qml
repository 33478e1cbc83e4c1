import QtQuick

// A row of items that stays centred in the size it is given and is as
// large as the row when left to itself: the content of the text buttons.
//
//   contentItem: CenteredRow { spacing: 8; InternalIcon { … } Text { … } }
Item {
    default property alias content: row.data
    property alias spacing: row.spacing

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    Row {
        id: row
        anchors.centerIn: parent
    }
}
