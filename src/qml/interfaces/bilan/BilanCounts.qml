pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Talvo

// The Bilan's counts: the library's works, by status and by media type;
// a status or a type opens the list with that criterion.
BilanSection {
    id: part
    // What the screen read once per change of the figures.
    required property bool hasFigures
    required property var types
    // A status, a media type or a genre asks for the list with that criterion.
    signal listAsked(int typeId, int status, int genreId)

    objectName: "bilanCounts"
    width: parent.width
    visible: part.hasFigures
    title: "En chiffres"

    StyledText {
        objectName: "bilanLibraryCount"
        width: parent.width
        textStyle: AppThemeLight.headlineLarge
        // Wished-for works are counted beside it, not in it.
        text: BilanProvider.libraryText + " dans la bibliothèque"
        wrapMode: Text.Wrap
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    Flow {
        width: parent.width
        spacing: 4

        Repeater {
            model: 4

            FigureButton {
                id: statusButton
                required property int index
                readonly property int works: BilanProvider.figuresByStatus[index] ?? 0
                objectName: "bilanStatusCount"
                text: BilanProvider.statusLabels[index] + " : " + BilanProvider.worksText(works)
                onClicked: part.listAsked(0, index, 0)
                contentItem: StyledText {
                    textStyle: AppThemeLight.bodyMedium
                    text: BilanProvider.statusLabels[statusButton.index] + " : "
                          + BilanProvider.numberText(statusButton.works)
                }
            }
        }
    }

    StyledText {
        objectName: "bilanAverage"
        width: parent.width
        wrapMode: Text.Wrap
        textStyle: AppThemeLight.bodyMedium
        text: BilanProvider.ratingText
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    StyledText {
        objectName: "bilanReviews"
        width: parent.width
        wrapMode: Text.Wrap
        textStyle: AppThemeLight.bodyMedium
        text: BilanProvider.reviewsText
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    Flow {
        width: parent.width
        spacing: 8

        Repeater {
            model: part.types.length

            FigureButton {
                id: typeButton
                required property int index
                readonly property var modelData: part.types[index] ?? ({})
                objectName: "bilanType"
                text: modelData.accessibleName
                onClicked: part.listAsked(modelData.id, modelData.library > 0 ? -1 : 3, 0)
                contentItem: Row {
                    spacing: 6
                    Rectangle {
                        width: 10
                        height: 10
                        radius: 5
                        color: typeButton.modelData.color ?? "transparent"
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    StyledText {
                        textStyle: AppThemeLight.bodyMedium
                        text: typeButton.modelData.name + " · " + typeButton.modelData.text
                    }
                }
            }
        }
    }
}
