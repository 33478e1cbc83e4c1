import QtQuick
import QtQuick.Controls
import Talvo

// Turns the selected wished-for work into a library work: a status, a
// rating and a review, then it leaves the wishlist for the library.
Page {
    id: page
    objectName: "UpdateWishlist"
    // A page takes its title as its name only when it was built before
    // assistive tools turned on: the screen is named by its title whenever
    // it was built.
    Accessible.name: title
    ScreenReader.role: Accessible.Pane
    // The name screen readers give the screen.
    title: "Ajouter un avis" + (page.media ? " : " + page.media.name : "")

    readonly property MediaModel media: MediaProvider.mediaSelected
    // Start values, whatever the work held before.
    property int chosenStatus: StatusEnum.Finished
    property real chosenRating: 1
    readonly property alias reviewField: review.area
    readonly property alias rate: rate
    readonly property alias confirmButton: confirmButton
    readonly property real snackbarClearance: 16 + bottomPart.height

    background: Rectangle { color: AppThemeLight.white }

    header: AppBarCustom {
        title: "Ajouter un avis"
        titleStyle: AppThemeLight.headlineLarge
        leading: IconButtonOutline {
            objectName: "backButton"
            text: "Retour"
            outlined: false
            iconSpec: AppIconsWidgets.arrowLeft
            onClicked: page.closeScreen()
        }
    }

    // Enter (Ctrl+Enter in the review) confirms.
    function keySubmit() {
        confirm()
    }
    Keys.onReturnPressed: keySubmit()
    Keys.onEnterPressed: keySubmit()

    function closeScreen() {
        const view = page.StackView.view
        if (view && view.currentItem === page)
            Navigator.pop()
    }

    // Writes the three values into the selected work and saves it away
    // from the window (SQLite writes the whole row again, a large cover
    // included); the button shows it is working meanwhile. Once it is
    // stored both lists reload and the screen closes; a failure leaves it
    // open and the error channel says why.
    function confirm() {
        if (!media || MediaProvider.savingSelected)
            return
        MediaProvider.setSelectedStatus(chosenStatus)
        MediaProvider.setSelectedRating(chosenRating)
        MediaProvider.setSelectedReview(review.currentText())
        MediaProvider.setMediaSelected(media)
        MediaProvider.startSaveSelectedMedia("")
    }

    // No outcome of an earlier screen's save.
    Component.onCompleted: MediaProvider.beginSelectedEdit()

    Connections {
        target: MediaProvider
        function onSelectedMediaSaved(ok) {
            if (!ok)
                return
            const work = page.media
            Navigator.showSnackbar("Modification enregistrée", work && work.hasImage ? work.coverSource : "")
            page.closeScreen()
        }
    }

    AppBody {
        anchors.fill: parent
        leftPadding: 16
        rightPadding: 16
        bottomPadding: 16

        Flickable {
            id: flick
            anchors.top: parent.top
            anchors.bottom: bottomPart.top
            anchors.bottomMargin: 16
            width: parent.width
            contentWidth: width
            contentHeight: form.height
            boundsBehavior: Flickable.StopAtBounds
            interactive: contentHeight > height
            clip: true
            ScrollBar.vertical: ScrollBar { policy: flick.interactive ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff }

            Column {
                id: form
                width: flick.width
                topPadding: 8
                spacing: 8

                StatusField {
                    width: parent.width
                    statuses: StatusLabels.library
                    status: page.chosenStatus
                    onChosen: (chosen) => { page.chosenStatus = chosen }
                }

                Item { width: 1; height: 8 }

                ReviewField {
                    id: review
                    width: parent.width
                    placeholderText: "Rediriger l'avis sur l'oeuvre "
                }
            }
        }

        Column {
            id: bottomPart
            anchors.bottom: parent.bottom
            width: parent.width
            spacing: 16

            Rate {
                id: rate
                objectName: "rate"
                anchors.horizontalCenter: parent.horizontalCenter
                initialRating: 1
                onRated: (value) => { page.chosenRating = value }
            }

            ConfirmCheckButton {
                id: confirmButton
                objectName: "confirmButton"
                width: parent.width
                text: "Confirmer l'avis"
                busy: MediaProvider.savingSelected
                onClicked: page.confirm()
            }
        }
    }
}
