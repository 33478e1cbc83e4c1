import QtQuick
import QtQuick.Controls
import Talvo

// Changes the cover of the selected work. The picked file is the edit
// screens' own (none when the screen opens); without one the stored cover
// stays.
UpdateMediaFrame {
    id: page
    objectName: "UpdateImage"
    // The name screen readers give the screen.
    title: "Modifier l'image"

    readonly property alias picker: cover.picker

    // Ctrl+V takes the clipboard's image as the new cover.
    function keyPaste() {
        cover.picker.dropArea.paste()
    }

    onConfirmRequested: saveAndClose(MediaProvider.selectedImagePath)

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
            height: Math.max(cover.implicitHeight, page.contentAreaHeight - heading.height - column.spacing)

            CoverField {
                id: cover
                width: parent.width
                anchors.verticalCenter: parent.verticalCenter
                selectedWork: true
                coverSource: page.media && page.media.hasImage ? page.media.coverSource : ""
                searchTitle: page.media ? page.media.name : ""
            }
        }
    }
}
