import QtQuick
import QtQuick.Controls
import Talvo

// Changes the title of the selected work. The title is checked before it
// is saved (not empty, not too long, not another work's title), and the
// reason shows under the field.
UpdateMediaFrame {
    id: page
    objectName: "UpdateTitleView"

    property string titleError: ""
    readonly property alias titleField: field

    Component.onCompleted: field.text = media ? media.name : ""

    onConfirmRequested: {
        titleError = MediaProvider.titleError(field.text)
        if (titleError !== "")
            return
        MediaProvider.setSelectedName(field.text)
        saveAndClose()
    }

    Column {
        width: parent.width
        spacing: 8

        StyledText {
            textStyle: AppThemeLight.bodyLarge
            text: "Titre de l'oeuvre"
        }

        AppTextField {
            id: field
            objectName: "titleField"
            width: parent.width
            placeholderText: "Title"
            Accessible.name: "Titre de l'oeuvre"
            placeholderTextColor: AppThemeLight.grey
            errorText: page.titleError
        }
    }
}
