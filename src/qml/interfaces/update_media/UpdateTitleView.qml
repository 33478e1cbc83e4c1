import QtQuick
import QtQuick.Controls
import Talvo

// Changes the title of the selected work. The title is checked before it
// is saved (not empty, not too long, not another work's title), and the
// reason shows under the field.
UpdateMediaFrame {
    id: page
    objectName: "UpdateTitleView"
    // The name screen readers give the screen.
    title: "Modifier le titre"

    property string titleError: ""
    readonly property alias titleField: title.editor

    Component.onCompleted: title.text = media ? media.name : ""

    onConfirmRequested: {
        titleError = MediaProvider.titleError(title.text)
        if (titleError !== "")
            return
        MediaProvider.setSelectedName(title.text)
        saveAndClose()
    }

    TitleField {
        id: title
        width: parent.width
        placeholderText: "Title"
        accessibleName: "Titre de l'oeuvre"
        errorText: page.titleError
    }
}
