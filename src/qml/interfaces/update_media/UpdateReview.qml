import QtQuick
import QtQuick.Controls
import Talvo

// Changes the review and the rating of the selected work.
UpdateMediaFrame {
    id: page
    objectName: "UpdateReview"
    // The name screen readers give the screen.
    title: "Modifier l'évaluation"

    property real chosenRating: media ? media.rating : 0
    readonly property alias reviewField: review.area
    readonly property alias rate: rate

    Component.onCompleted: {
        chosenRating = media ? media.rating : 0
        // The review is put in after the first frame.
        // The 6.4 qmllint takes Qt.callLater for a property that may not be a method.
        Qt.callLater(() => { review.text = page.media ? page.media.review : "" }) // qmllint disable type
    }

    onConfirmRequested: {
        MediaProvider.setSelectedReview(review.currentText())
        MediaProvider.setSelectedRating(chosenRating)
        saveAndClose()
    }

    Column {
        width: parent.width
        spacing: 8

        ReviewField {
            id: review
            width: parent.width
            placeholderText: "Votre avis"
        }

        Item { width: 1; height: 8 }

        Rate {
            id: rate
            objectName: "rate"
            anchors.horizontalCenter: parent.horizontalCenter
            initialRating: page.media ? page.media.rating : 0
            onRated: (value) => { page.chosenRating = value }
        }
    }
}
