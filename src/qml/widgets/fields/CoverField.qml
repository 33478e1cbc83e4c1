import QtQuick
import Talvo

// The cover box (tap, drop or paste a picture), its caption, the web image
// search for the title and the advice on the picture's format. The picked
// file is the wizard's (MediaFormProvider) or, with `selectedWork`, the
// edit screens' own (MediaProvider); `coverSource` is the stored cover
// shown without one.
Column {
    id: field

    property string coverSource: ""
    // The picked file is the selected work's edit, not the wizard's.
    property bool selectedWork: false
    readonly property bool hasPicked: selectedWork ? MediaProvider.selectedHasImage : MediaFormProvider.hasImage
    // What the web image search looks for.
    property string searchTitle: ""
    readonly property alias picker: picker
    readonly property alias captionText: captionText
    readonly property alias captionIcon: captionIcon
    readonly property alias googleButton: googleButton

    spacing: 16

    ImagePickerWidget {
        id: picker
        objectName: "imagePicker"
        anchors.horizontalCenter: parent.horizontalCenter
        pickedUrl: field.selectedWork ? MediaProvider.selectedImageUrl : MediaFormProvider.imageUrl
        coverSource: field.coverSource
        onTapped: {
            if (field.selectedWork)
                MediaProvider.pickSelectedImage()
            else
                MediaFormProvider.pickImage()
        }
        onTaken: path => {
            if (field.selectedWork)
                MediaProvider.setSelectedImagePath(path)
            else
                MediaFormProvider.setImagePath(path)
        }
    }

    Row {
        objectName: "imageCaption"
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 8
        InternalIcon {
            id: captionIcon
            objectName: "imageCaptionIcon"
            icon: field.hasPicked ? AppIconsWidgets.edit : AppIconsWidgets.mediaImage
            anchors.verticalCenter: parent.verticalCenter
        }
        StyledText {
            id: captionText
            objectName: "imageCaptionText"
            textStyle: AppThemeLight.bodyLarge
            text: field.hasPicked ? "Modifier la photo" : "Ajouter une photo"
            anchors.verticalCenter: parent.verticalCenter
        }
    }

    PrimaryButton {
        id: googleButton
        objectName: "googleImagesButton"
        width: parent.width
        text: "Rechercher sur Google Images"
        onClicked: AppFunctions.searchGoogleImages(field.searchTitle)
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
