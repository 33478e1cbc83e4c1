import QtQuick
import QtQuick.Controls
import Talvo

// The wizard's photo page: an optional cover picked from disk, and a web
// image search for the title. Always validates.
Item {
    id: page
    objectName: "addMedia3"

    readonly property alias picker: picker
    readonly property alias captionText: captionText
    readonly property alias captionIcon: captionIcon
    readonly property alias googleButton: googleButton

    function validate() {
        return true
    }

    StyledText {
        id: heading
        width: parent.width
        wrapMode: Text.Wrap
        textStyle: AppThemeLight.bodyLarge
        text: "Photo de couverture (non obligatoire)"
    }

    Flickable {
        id: flick
        anchors.top: heading.bottom
        anchors.topMargin: 16
        anchors.bottom: parent.bottom
        width: parent.width
        contentWidth: width
        // Centred in the room left under the heading, scrolling when taller.
        contentHeight: Math.max(height, content.implicitHeight)
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        interactive: content.implicitHeight > height
        ScrollBar.vertical: ScrollBar { policy: flick.interactive ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff }

        Column {
            id: content
            width: flick.width
            y: Math.max(0, (flick.height - implicitHeight) / 2)
            spacing: 16

            ImagePickerWidget {
                id: picker
                objectName: "imagePicker"
                anchors.horizontalCenter: parent.horizontalCenter
                pickedUrl: MediaFormProvider.imageUrl
                onTapped: MediaFormProvider.pickImage()
            }

            Row {
                objectName: "imageCaption"
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 8
                InternalIcon {
                    id: captionIcon
                    objectName: "imageCaptionIcon"
                    icon: MediaFormProvider.hasImage ? AppIconsWidgets.edit : AppIconsWidgets.mediaImage
                    anchors.verticalCenter: parent.verticalCenter
                }
                StyledText {
                    id: captionText
                    objectName: "imageCaptionText"
                    textStyle: AppThemeLight.bodyLarge
                    text: MediaFormProvider.hasImage ? "Modifier la photo" : "Ajouter une photo"
                    anchors.verticalCenter: parent.verticalCenter
                }
            }

            PrimaryButton {
                id: googleButton
                objectName: "googleImagesButton"
                width: parent.width
                text: "Rechercher sur Google Images"
                onClicked: AppFunctions.searchGoogleImages(MediaFormProvider.name)
            }

            StyledText {
                objectName: "imageAdvice"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                textStyle: AppThemeLight.bodyMediumLight
                text: "Préférez une photo au format portrait, idéalement de taille 720x1080px pour un rendu optimal."
            }
        }
    }
}
