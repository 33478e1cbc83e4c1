import QtQuick
import QtQuick.Controls
import Talvo

// One work of the library: cover, title, stars, then a white panel with its
// genres and review. Everything is read from the selected work, so an edit
// made on an edit screen shows as soon as that screen closes.
Page {
    id: page
    objectName: "MediaView"
    // A page takes its title as its name only when it was built before
    // assistive tools turned on: the screen is named by its title whenever
    // it was built.
    Accessible.name: title
    ScreenReader.role: Accessible.Pane
    // The name screen readers give the screen.
    title: MediaProvider.mediaSelected ? MediaProvider.mediaSelected.name : "Oeuvre"

    readonly property MediaModel media: MediaProvider.mediaSelected
    readonly property real rating: media ? media.rating : 0

    background: Rectangle { color: AppThemeLight.white }

    header: AppBarCustom {
        objectName: "mediaAppBar"
        centerTitle: true
        title: page.media ? page.media.statusLabel : ""
        titleRole: Accessible.StaticText
        titleAccessibleName: "Statut : " + title
        titleStyle: AppThemeLight.bodyLarge
        leading: IconButtonOutline {
            objectName: "backButton"
            text: "Retour"
            outlined: false
            iconSpec: AppIconsWidgets.arrowLeft
            onClicked: Navigator.pop()
        }
        actions: [
            IconButtonPrimary {
                objectName: "moreButton"
                text: "Actions sur l'oeuvre"
                backgroundColor: AppThemeLight.white
                iconColor: AppThemeLight.black
                iconSpec: AppIconsWidgets.moreVert
                iconSize: 20
                onClicked: {
                    if (page.media)
                        Navigator.showBottomSheetMedia(page.media.isDesired, page)
                }
            }
        ]
    }

    AppBody {
        anchors.fill: parent

        // The review is laid out piece by piece, as its pieces scroll into
        // view: a review of a megabyte opens as fast as a short one.
        ListView {
            id: flick
            objectName: "detailList"
            anchors.fill: parent
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            cacheBuffer: 400
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
            model: page.media ? page.media.reviewBlocks : [""]

            // The list makes its header in a context of its own, which Qt 6.4
            // refuses to bound components (pragma ComponentBehavior): the
            // header reads the page's values through `page`, which the tool
            // cannot resolve there.
            // qmllint disable unqualified
            header: Column {
                width: ListView.view.width

                Column {
                    id: upper
                    width: parent.width
                    topPadding: 8
                    bottomPadding: 24
                    spacing: 16

                    Image {
                        id: cover
                        objectName: "detailCover"
                        visible: page.media !== null && page.media.hasImage
                        width: 150
                        height: 192
                        anchors.horizontalCenter: parent.horizontalCenter
                        source: visible ? page.media.coverSource : ""
                        sourceSize.width: 150
                        sourceSize.height: 192
                        asynchronous: true
                        fillMode: Image.PreserveAspectCrop
                        clip: true

                        // Stands in while the cover loads or when it cannot be
                        // decoded.
                        Rectangle {
                            objectName: "detailCoverPlaceholder"
                            anchors.fill: parent
                            z: -1
                            visible: cover.status !== Image.Ready
                            color: "#9e9e9e"
                        }
                    }

                    // A title or genre names written by another program can
                    // be of any length: each keeps to a few lines, so that
                    // the stars, "Commentaire" and the review stay in reach.
                    StyledText {
                        objectName: "detailTitle"
                        width: parent.width - 32
                        anchors.horizontalCenter: parent.horizontalCenter
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        maximumLineCount: 4
                        elide: Text.ElideRight
                        textStyle: AppThemeLight.headlineLargeMedium
                        text: page.media ? page.media.name : ""
                        Accessible.role: Accessible.Heading
                    }

                    Row {
                        objectName: "detailStars"
                        Accessible.role: Accessible.StaticText
                        Accessible.name: "Note : " + Math.trunc(page.rating) + " sur 5"
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 2
                        Repeater {
                            model: 5
                            InternalIcon {
                                objectName: "detailStar"
                                required property int index
                                readonly property bool lit: index < page.rating
                                name: "star"
                                size: 16
                                // A lit star keeps the icon's own colour.
                                color: lit ? undefined : AppThemeLight.grey
                            }
                        }
                    }
                }

                Column {
                    id: details
                    objectName: "detailPanel"
                    width: parent.width
                    topPadding: 16
                    leftPadding: 16
                    rightPadding: 16
                    spacing: 4

                    StyledText {
                        textStyle: AppThemeLight.bodyLargeGrey
                        text: "Genre(s)"
                    }
                    StyledText {
                        objectName: "detailGenres"
                        width: details.width - 32
                        wrapMode: Text.Wrap
                        maximumLineCount: 6
                        elide: Text.ElideRight
                        textStyle: AppThemeLight.bodyLarge
                        text: page.media ? page.media.categoriesText : ""
                    }
                    Item { width: 1; height: 12 }
                    StyledText {
                        objectName: "detailComment"
                        textStyle: AppThemeLight.bodyLargeGrey
                        text: "Commentaire"
                    }
                    Item { width: 1; height: 0 }
                }
            }

            // qmllint enable unqualified

            delegate: StyledText {
                required property string modelData
                objectName: "detailReview"
                x: 16
                width: ListView.view.width - 32
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                textStyle: AppThemeLight.bodyLarge
                // A piece cut at a line end starts the next one on a new
                // line already.
                text: modelData.endsWith("\n") ? modelData.slice(0, -1) : modelData
            }

            footer: Item { width: 1; height: 16 }
        }
    }
}
