pragma ComponentBehavior: Bound

import QtQuick
import Talvo

// The "Genre de l'oeuvre" label over one choice chip per known genre. The
// chips of `chosenIds` are selected; a tap emits `toggled` with the genre,
// and the screen decides what is chosen.
Column {
    id: field

    // The ids of the chosen genres.
    property var chosenIds: []
    // Chips named after their genre ("genreChip3", …) rather than all
    // "categoryChip".
    property bool namedById: false
    readonly property alias chips: repeater

    signal toggled(var genre)

    spacing: 8

    StyledText {
        textStyle: AppThemeLight.bodyLarge
        text: "Genre de l'oeuvre"
    }

    Flow {
        width: parent.width
        spacing: 8

        Repeater {
            id: repeater
            model: MediaProvider.categories
            AppChip {
                // A value of the form: Enter submits it.
                enterPresses: false
                required property var modelData
                readonly property var categoryId: modelData.id
                objectName: field.namedById ? "genreChip" + modelData.id : "categoryChip"
                text: modelData.name
                choice: true
                selected: field.chosenIds.indexOf(modelData.id) !== -1
                onClicked: field.toggled(modelData)
            }
        }
    }
}
