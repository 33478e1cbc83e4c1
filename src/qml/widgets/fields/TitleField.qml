import QtQuick
import Talvo

// The "Titre de l'oeuvre" label over the title's text field. The screen
// checks the title and puts the refusal's French reason in `errorText`,
// which shows under the field.
Column {
    id: field

    property alias text: input.text
    property alias errorText: input.errorText
    property alias placeholderText: input.placeholderText
    // What a screen reader says for the field: its label (the placeholder,
    // a question, is read as its description).
    property string accessibleName: "Titre de l'oeuvre"
    readonly property AppTextField editor: input

    spacing: 8

    StyledText {
        textStyle: AppThemeLight.bodyLarge
        text: "Titre de l'oeuvre"
    }

    AppTextField {
        id: input
        objectName: "titleField"
        width: parent.width
        Accessible.name: field.accessibleName
        // The field's label: shown inside it, never floating.
        placeholderTextColor: AppThemeLight.grey
    }
}
