import QtQuick
import Talvo

// One row of the wishlist: 105 high on a light grey card (radius 16, 16
// inside, 8 above and below): the 72 × 72 cover, the name and the genres,
// and two buttons: the eye opens the review of the work, the three dots
// its action sheet. The row itself reacts to no tap.
Item {
    id: row
    objectName: "wishlistItem"

    required property MediaModel media
    readonly property color cardColor: "#F5F5F5"
    readonly property alias reviewButton: reviewButton
    readonly property alias moreButton: moreButton

    implicitWidth: 400
    implicitHeight: 105 + 16

    function _review() {
        MediaProvider.setMediaSelected(media)
        Navigator.pushNamed("/update_wishlist")
    }

    function _more() {
        MediaProvider.setMediaSelected(media)
        Navigator.showBottomSheetMedia(true, null)
    }

    Rectangle {
        id: card
        objectName: "wishlistItemCard"
        y: 8
        width: row.width
        height: 105
        radius: 16
        color: row.cardColor

        Rectangle {
            id: coverBox
            objectName: "wishlistItemCoverBox"
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            width: 72
            height: 72
            radius: 8
            color: "#9E9E9E"
            RoundedImage {
                objectName: "wishlistItemCover"
                anchors.fill: parent
                visible: row.media && row.media.hasImage
                radius: 8
                maskColor: row.cardColor
                asynchronous: true
                source: row.media && row.media.hasImage ? row.media.coverSource : ""
            }
        }

        Column {
            anchors.left: coverBox.right
            anchors.leftMargin: 16
            anchors.right: buttons.left
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            spacing: 5

            StyledText {
                objectName: "wishlistItemName"
                width: parent.width
                textStyle: AppThemeLight.bodyLarge
                text: row.media ? row.media.name : ""
                elide: Text.ElideRight
            }
            StyledText {
                objectName: "wishlistItemGenres"
                width: parent.width
                textStyle: AppThemeLight.bodyMediumGrey
                text: row.media ? row.media.categoriesText : ""
                elide: Text.ElideRight
            }
        }

        Item {
            id: buttons
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            width: 32
            height: 32 + 8 + 32

            IconButtonPrimary {
                id: reviewButton
                objectName: "wishlistItemReview"
                text: "Donner un avis"
                Accessible.name: "Donner un avis sur " + (row.media ? row.media.name : "")
                size: 32
                iconSpec: AppIconsWidgets.eye
                onClicked: row._review()
            }
            IconButtonOutline {
                id: moreButton
                objectName: "wishlistItemMore"
                text: "Actions sur l'oeuvre"
                Accessible.name: "Actions sur l'oeuvre " + (row.media ? row.media.name : "")
                size: 32
                y: 32 + 8
                iconSpec: AppIconsWidgets.moreVert
                iconSize: 16
                onClicked: row._more()
            }
        }
    }
}
