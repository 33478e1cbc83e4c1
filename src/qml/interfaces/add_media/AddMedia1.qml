import QtQuick
import QtQuick.Controls
import Talvo

// The wizard's title page: the title, the status and, while no work is
// stored yet, the media type.
Flickable {
    id: page
    objectName: "addMedia1"

    readonly property alias titleField: titleField
    readonly property alias statusChips: statusRepeater
    readonly property alias typeChips: typeRepeater
    readonly property alias typeSection: typeSection
    readonly property int maxTitleLength: 100

    // Set once the first-run media type has been chosen.
    property bool _typePending: false

    // Validates the title and, when accepted, stores it as typed (spaces
    // included). A title longer than the table accepts is refused here, so
    // that the save cannot fail on it. String length counts UTF-16 units.
    function validate() {
        const text = titleField.text
        if (text.length === 0) {
            titleField.errorText = "Veuillez entrer un titre"
            return false
        }
        if (text.length > maxTitleLength) {
            titleField.errorText = "Le titre ne peut pas dépasser 100 caractères"
            return false
        }
        titleField.errorText = ""
        MediaFormProvider.setName(text)
        return true
    }

    function _chooseFirstType() {
        const types = MediaProvider.mediaTypes
        if (types.length === 0)
            return false
        MediaFormProvider.setMediaType(types[0].id)
        return true
    }

    // Run once the page has been shown.
    function _onFirstShown() {
        titleField.forceActiveFocus()
        MediaFormProvider.setStatut(GlobalProvider.menuIndex === 1 ? 3 : 0)
        if (MediaProvider.mediaCount === 0)
            _typePending = !_chooseFirstType()
    }

    Component.onCompleted: Qt.callLater(page._onFirstShown)

    // The media types may arrive after the page opened on a fresh file.
    Connections {
        target: MediaProvider
        enabled: page._typePending
        function onChanged() {
            if (MediaProvider.mediaCount === 0 && page._chooseFirstType())
                page._typePending = false
        }
    }

    contentWidth: width
    contentHeight: content.implicitHeight
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    interactive: contentHeight > height
    ScrollBar.vertical: ScrollBar { policy: page.interactive ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff }

    Column {
        id: content
        width: page.width
        spacing: 16

        Column {
            width: parent.width
            spacing: 8

            StyledText {
                textStyle: AppThemeLight.bodyLarge
                text: "Titre de l'oeuvre"
            }

            AppTextField {
                id: titleField
                objectName: "titleField"
                width: parent.width
                placeholderText: "Quel est le titre de l'oeuvre ?"
                // The field's label: shown inside it, never floating.
                placeholderTextColor: AppThemeLight.grey
                onTextChanged: MediaProvider.notifySearchTyping()
            }
        }

        Column {
            width: parent.width
            spacing: 8

            StyledText {
                textStyle: AppThemeLight.bodyLarge
                text: "Statut"
            }

            Flow {
                width: parent.width
                spacing: 8

                Repeater {
                    id: statusRepeater
                    model: ["Terminée", "En cours", "Abandonnee", "Envie"]
                    AppChip {
                        required property int index
                        required property string modelData
                        objectName: "statusChip" + index
                        text: modelData
                        choice: true
                        selected: MediaFormProvider.statut === index
                        onClicked: {
                            if (!selected)
                                MediaFormProvider.setStatut(index)
                        }
                    }
                }
            }
        }

        Column {
            id: typeSection
            objectName: "typeSection"
            width: parent.width
            spacing: 8
            visible: MediaProvider.mediaCount === 0

            StyledText {
                textStyle: AppThemeLight.bodyLarge
                text: "Type"
            }

            Flow {
                width: parent.width
                spacing: 8

                Repeater {
                    id: typeRepeater
                    model: MediaProvider.mediaTypes
                    AppChip {
                        required property var modelData
                        objectName: "typeChip" + modelData.id
                        text: modelData.name
                        choice: true
                        selected: MediaFormProvider.mediaType === modelData.id
                        onClicked: MediaFormProvider.setMediaType(modelData.id)
                    }
                }
            }
        }
    }
}
