import QtQuick
import QtQuick.Controls
import Talvo

// Changes the cover of the selected work. The picked file is held by
// MediaFormProvider (cleared when the screen opens); without one the
// stored cover stays.
UpdateMediaFrame {
    id: page
    objectName: "UpdateImage"

    readonly property alias picker: picker

    // Ctrl+V takes the clipboard's image as the new cover.
    function keyPaste() {
        picker.dropArea.paste()
    }

    // The wizard shares the picked-file slot: start without its file.
    // The 6.4 qmllint takes Qt.callLater for a property that may not be a method.
    Component.onCompleted: Qt.callLater(MediaFormProvider.clearImage) // qmllint disable type

    onConfirmRequested: saveAndClose(MediaFormProvider.hasImage ? MediaFormProvider.imagePath : "")

    Column {
        id: column
        width: parent.width
        spacing: 16

        StyledText {
            id: heading
            textStyle: AppThemeLight.bodyLarge
            text: "Photo de couverture (non obligatoire)"
        }

        // The picker and its controls, centred in the room left.
        Item {
            width: parent.width
            height: Math.max(centred.implicitHeight, page.contentAreaHeight - heading.height - column.spacing)

            Column {
                id: centred
                width: parent.width
                anchors.verticalCenter: parent.verticalCenter
                spacing: 16

                ImagePickerWidget {
                    id: picker
                    objectName: "imagePicker"
                    anchors.horizontalCenter: parent.horizontalCenter
                    pickedUrl: MediaFormProvider.imageUrl
                    coverSource: page.media && page.media.hasImage ? page.media.coverSource : ""
                    onTapped: MediaFormProvider.pickImage()
                }

                Row {
                    objectName: "imageCaption"
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 8
                    InternalIcon {
                        objectName: "imageCaptionIcon"
                        icon: MediaFormProvider.hasImage ? AppIconsWidgets.edit : AppIconsWidgets.mediaImage
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    StyledText {
                        objectName: "imageCaptionText"
                        textStyle: AppThemeLight.bodyLarge
                        text: MediaFormProvider.hasImage ? "Modifier la photo" : "Ajouter une photo"
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }

                PrimaryButton {
                    objectName: "googleImagesButton"
                    width: parent.width
                    text: "Rechercher sur Google Images"
                    onClicked: AppFunctions.searchGoogleImages(page.media ? page.media.name : "")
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
}
