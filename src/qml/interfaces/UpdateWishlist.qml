import QtQuick
import QtQuick.Controls

Page {
    objectName: "UpdateWishlist"
    Label {
        anchors.centerIn: parent
        text: "UpdateWishlist"
    }
}
