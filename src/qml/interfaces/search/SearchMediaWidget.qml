import QtQuick
import Talvo

// One row of the search screen, 48 high: the cover, the title with either
// the wishlist note or the rating as stars, and an arrow. A tap on a
// library work opens its detail screen; wished-for works do not open.
Item {
    id: row

    required property MediaModel media
    readonly property bool isDesired: media ? media.isDesired : false
    readonly property real rating: media ? media.rating : 0
    // One star per whole number below the rating, one outline per whole
    // number below five minus the rating.
    readonly property int fullStars: Math.max(0, Math.ceil(rating))
    readonly property int outlineStars: Math.max(0, Math.ceil(5 - rating))

    // From the keyboard: Tab reaches it, Enter or Space opens it; the ring
    // shows the focus.
    activeFocusOnTab: true
    Accessible.role: Accessible.ListItem
    Accessible.name: media ? media.name : ""
    Accessible.onPressAction: row.open()
    Keys.onReturnPressed: row.open()
    Keys.onEnterPressed: row.open()
    Keys.onSpacePressed: row.open()
    FocusRing { radius: 6 }

    implicitWidth: 300
    implicitHeight: 48
    height: 48

    function open() {
        if (!media || media.isDesired)
            return
        MediaProvider.setMediaSelected(media)
        Navigator.pushNamed("/media")
    }

    Item {
        id: thumbnail
        objectName: "searchThumbnail"
        width: 48
        height: 48

        // Also stands in for a cover that is loading or cannot be decoded.
        Rectangle {
            objectName: "searchThumbnailPlaceholder"
            anchors.fill: parent
            visible: !thumbnailImage.visible
            radius: 8
            color: "#9e9e9e"
        }

        RoundedImage {
            id: thumbnailImage
            objectName: "searchThumbnailImage"
            anchors.fill: parent
            visible: row.media !== null && row.media.hasImage && status === Image.Ready
            radius: 8
            asynchronous: true
            fillMode: Image.PreserveAspectCrop
            source: row.media && row.media.hasImage ? row.media.coverSource : ""
        }
    }

    Column {
        anchors.left: thumbnail.right
        anchors.leftMargin: 16
        anchors.right: arrow.left
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 0

        StyledText {
            objectName: "searchTitle"
            width: parent.width
            elide: Text.ElideRight
            maximumLineCount: 1
            textStyle: AppThemeLight.bodyLarge
            text: row.media ? row.media.name : ""
        }

        StyledText {
            objectName: "searchWishNote"
            visible: row.isDesired
            textStyle: AppThemeLight.bodyMedium
            text: "Dans la liste d'envie"
        }

        Row {
            objectName: "searchStars"
            visible: !row.isDesired
            Repeater {
                objectName: "searchFullStars"
                model: row.isDesired ? 0 : row.fullStars
                InternalIcon { icon: AppIconsWidgets.star; size: 16 }
            }
            Repeater {
                objectName: "searchOutlineStars"
                model: row.isDesired ? 0 : row.outlineStars
                InternalIcon { icon: AppIconsWidgets.starOutline }
            }
        }
    }

    InternalIcon {
        id: arrow
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        icon: AppIconsWidgets.navArrowRight
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: row.isDesired ? Qt.ArrowCursor : Qt.PointingHandCursor
        onClicked: row.open()
    }
}
