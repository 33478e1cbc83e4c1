import QtQuick
import Talvo

// The "Votre avis sur l'oeuvre" label over an eight-line review area. Read
// the review with currentText(): a long one is edited piecewise and `text`
// may not hold all of it.
Column {
    id: field

    property alias text: area.text
    property alias placeholderText: area.placeholderText
    readonly property AppTextArea area: area

    spacing: 8

    function currentText() {
        return area.currentText()
    }

    StyledText {
        textStyle: AppThemeLight.bodyLarge
        text: "Votre avis sur l'oeuvre"
    }

    AppTextArea {
        id: area
        objectName: "reviewField"
        width: parent.width
        minLines: 8
        maxLines: 8
    }
}
