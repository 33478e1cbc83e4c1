import QtQuick
import Talvo

// One cover tile of the library grid, `tileWidth` × `tileHeight`, corner
// radius 8: the cover (decoded at the tile's size off the interface
// thread) or a grey fill, a dark gradient rising from the bottom, the
// rating badge at the top and the title and date at the bottom.
//
//   MediaWidget { media: MediaProvider.medias.get(0); tileHeight: 240; onTapped: … }
//
// `media` is required, so a delegate of a model with a "media" role gets
// its work by name.
Item {
    id: tile
    objectName: "mediaTile"

    required property MediaModel media
    property real tileHeight: 160
    property real tileWidth: 160
    // Drawn around the rounded corners; the colour behind the tile.
    property color maskColor: AppThemeLight.white
    readonly property bool hasImage: media ? media.hasImage : false
    readonly property real rating: media ? media.rating : 0
    readonly property string title: media ? media.name : ""
    readonly property string subtitle: media ? media.createdAtText : ""
    readonly property alias cover: cover

    // The grid holds the keyboard for its tiles: the ring shows around the
    // tile it calls current while `focusSource` (the grid) has the focus.
    property Item focusSource: null
    property bool current: false

    signal tapped()

    // Read as it shows: the title, the rating badge, the date.
    Accessible.role: Accessible.ListItem
    Accessible.name: tile.title + (tile.rating >= 1 ? ", Note : " + Math.trunc(tile.rating) + " sur 5" : "")
                     + (tile.subtitle !== "" ? ", " + tile.subtitle : "")
    Accessible.onPressAction: tile.tapped()
    ScreenReader.current: tile.current && tile.focusSource !== null && tile.focusSource.activeFocus
    FocusRing {
        radius: 8
        source: tile.focusSource
        when: tile.current
    }

    width: tileWidth
    height: tileHeight

    Rectangle {
        objectName: "mediaTileBackground"
        anchors.fill: parent
        radius: 8
        color: "#9E9E9E"
    }

    RoundedImage {
        id: cover
        objectName: "mediaTileCover"
        anchors.fill: parent
        visible: tile.hasImage
        radius: 8
        maskColor: tile.maskColor
        asynchronous: true
        // Asked only once laid out: a request made at size zero would
        // decode the whole picture.
        source: tile.hasImage && cover.width > 0 && cover.height > 0 ? tile.media.coverSource : ""
    }

    Rectangle {
        objectName: "mediaTileShade"
        anchors.fill: parent
        radius: 8
        // From the top: clear down to 91 % from the bottom, then darker
        // towards the bottom edge.
        gradient: Gradient {
            GradientStop { position: 0.0; color: Qt.rgba(0, 0, 0, 0) }
            GradientStop { position: 0.09; color: Qt.rgba(0, 0, 0, 0) }
            GradientStop { position: 0.36; color: Qt.rgba(0, 0, 0, 0.23) }
            GradientStop { position: 0.68; color: Qt.rgba(0, 0, 0, 0.75) }
            GradientStop { position: 1.0; color: Qt.rgba(0, 0, 0, 0.75) }
        }
    }

    // A work without a rating (imported from a service that had none)
    // shows no badge rather than "0".
    RateWidget {
        objectName: "mediaTileRating"
        visible: tile.rating >= 1
        x: 8
        y: 8
        rating: tile.rating
    }

    Column {
        x: 8
        width: tile.width - 16
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 8

        StyledText {
            objectName: "mediaTileTitle"
            width: parent.width
            textStyle: AppThemeLight.bodyLargeWhite
            text: tile.title
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        StyledText {
            objectName: "mediaTileSubtitle"
            width: parent.width
            textStyle: AppThemeLight.bodySmallLightWhite
            text: tile.subtitle
            elide: Text.ElideRight
        }
    }

    TapHandler {
        onTapped: tile.tapped()
    }
}
