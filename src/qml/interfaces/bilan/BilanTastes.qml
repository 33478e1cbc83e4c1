pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Talvo

// The Bilan's tastes: ratings, genres, the best rated works and the
// statuses by media type; each opens the list, or the work, it names.
Column {
    id: part
    // What the screen read once per change of the figures.
    required property bool hasFigures
    required property bool hasCharts
    required property var ratings
    required property var genres
    required property var favourites
    required property var statuses
    // A status, a media type or a genre asks for the list with that criterion.
    signal listAsked(int typeId, int status, int genreId)
    signal workAsked(MediaModel work)

    spacing: 28

    BilanSection {
        objectName: "bilanRatings"
        width: parent.width
        visible: part.hasCharts
        title: "Notes"

        Repeater {
            model: part.ratings.length

            Item {
                id: ratingRow
                required property int index
                readonly property var modelData: part.ratings[index] ?? ({})
                objectName: "bilanRating"
                width: parent.width
                height: 24
                activeFocusOnTab: true
                Accessible.role: Accessible.StaticText
                Accessible.name: modelData.accessibleName

                StyledText {
                    id: ratingLabel
                    width: 90
                    anchors.verticalCenter: parent.verticalCenter
                    textStyle: AppThemeLight.bodyMedium
                    text: ratingRow.modelData.label
                }
                Rectangle {
                    objectName: "bilanRatingBar"
                    anchors.left: ratingLabel.right
                    anchors.verticalCenter: parent.verticalCenter
                    height: 14
                    radius: 3
                    width: BilanProvider.ratingMax > 0
                           ? (parent.width - 150) * ratingRow.modelData.count / BilanProvider.ratingMax : 0
                    color: ratingRow.modelData.stars > 0 ? AppThemeLight.black : AppThemeLight.lightGrey
                }
                StyledText {
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    textStyle: AppThemeLight.bodyMediumGrey
                    text: ratingRow.modelData.countText
                }
                FocusRing { radius: 4 }
            }
        }
    }

    BilanSection {
        objectName: "bilanGenres"
        width: parent.width
        visible: part.hasCharts
        title: "Genres"

        StyledText {
            width: parent.width
            visible: part.genres.length === 0
            wrapMode: Text.Wrap
            textStyle: AppThemeLight.bodyMediumGrey
            text: "Aucune oeuvre de la période n'a de genre."
        }

        Repeater {
            model: part.genres.length

            FigureButton {
                id: genreButton
                required property int index
                readonly property var modelData: part.genres[index] ?? ({})
                objectName: "bilanGenre"
                width: parent.width
                text: modelData.accessibleName
                onClicked: part.listAsked(0, -1, modelData.id)
                contentItem: Column {
                    spacing: 6
                    StyledText {
                        width: parent.width
                        textStyle: AppThemeLight.bodyMedium
                        elide: Text.ElideRight
                        text: genreButton.modelData.name + " · " + genreButton.modelData.countText
                              + " · " + genreButton.modelData.averageText
                    }
                    Rectangle {
                        objectName: "bilanGenreBar"
                        height: 6
                        radius: 3
                        width: BilanProvider.genreMax > 0
                               ? parent.width * genreButton.modelData.count / BilanProvider.genreMax : 0
                        color: AppThemeLight.black
                    }
                }
            }
        }
    }

    BilanSection {
        objectName: "bilanFavourites"
        width: parent.width
        visible: part.hasCharts
        title: "Les mieux notées"

        StyledText {
            width: parent.width
            visible: part.favourites.length === 0
            wrapMode: Text.Wrap
            textStyle: AppThemeLight.bodyMediumGrey
            text: "Aucune oeuvre de la période n'est notée."
        }

        Flow {
            width: parent.width
            spacing: 12

            Repeater {
                model: part.favourites.length

                FigureButton {
                    id: favourite
                    // A work of the former period may go before its tile.
                    required property int index
                    readonly property MediaModel modelData: part.favourites[index] ?? null
                    readonly property string title: modelData?.name ?? ""
                    readonly property real rating: modelData?.rating ?? 0
                    readonly property bool hasImage: modelData?.hasImage ?? false
                    objectName: "bilanFavourite"
                    width: 104
                    padding: 2
                    text: title + ", " + BilanProvider.starsText(rating)
                    onClicked: part.workAsked(modelData)
                    contentItem: Column {
                        spacing: 4
                        Rectangle {
                            width: 100
                            height: 150
                            radius: 8
                            color: AppThemeLight.lightGrey
                            RoundedImage {
                                anchors.fill: parent
                                visible: favourite.hasImage
                                asynchronous: true
                                source: favourite.hasImage ? favourite.modelData.coverSource : ""
                            }
                            RateWidget {
                                anchors.left: parent.left
                                anchors.top: parent.top
                                anchors.margins: 6
                                rating: favourite.rating
                            }
                        }
                        StyledText {
                            width: 100
                            textStyle: AppThemeLight.bodySmall
                            elide: Text.ElideRight
                            maximumLineCount: 2
                            wrapMode: Text.Wrap
                            text: favourite.title
                        }
                    }
                }
            }
        }
    }

    BilanSection {
        objectName: "bilanStatuses"
        width: parent.width
        visible: part.hasFigures
        title: "Statuts"

        Row {
            width: parent.width
            Item { width: parent.width * 0.28; height: 20 }
            Repeater {
                model: BilanProvider.statusLabels
                StyledText {
                    required property string modelData
                    width: parent.width * 0.18
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    textStyle: AppThemeLight.bodySmallLightGrey
                    text: modelData
                }
            }
        }

        Repeater {
            model: part.statuses.length

            Row {
                id: statusRow
                required property int index
                readonly property var modelData: part.statuses[index] ?? ({})
                objectName: "bilanStatusRow"
                width: parent.width

                StyledText {
                    width: parent.width * 0.28
                    anchors.verticalCenter: parent.verticalCenter
                    elide: Text.ElideRight
                    textStyle: AppThemeLight.bodyMedium
                    text: statusRow.modelData.name
                }

                Repeater {
                    model: 4

                    FigureButton {
                        id: cellButton
                        required property int index
                        readonly property var modelData: statusRow.modelData.cells?.[index] ?? ({})
                        objectName: "bilanStatusCell"
                        width: statusRow.width * 0.18
                        enabled: modelData.count > 0
                        text: modelData.accessibleName
                        onClicked: part.listAsked(statusRow.modelData.typeId, modelData.status, 0)
                        contentItem: StyledText {
                            horizontalAlignment: Text.AlignHCenter
                            textStyle: cellButton.modelData.count > 0 ? AppThemeLight.bodyMedium
                                                                      : AppThemeLight.bodyMediumLightGrey
                            text: BilanProvider.numberText(cellButton.modelData.count)
                        }
                    }
                }
            }
        }
    }
}
