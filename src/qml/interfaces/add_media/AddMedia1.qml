import QtQuick
import QtQuick.Controls
import Talvo

// The wizard's title page: the title, the status and, while no work is
// stored yet, the media type.
Flickable {
    id: page
    objectName: "addMedia1"

    readonly property alias titleField: title.editor
    readonly property alias statusChips: status.chips
    readonly property alias typeChips: typeRepeater
    readonly property alias typeSection: typeSection

    // Set once the first-run media type has been chosen.
    property bool _typePending: false

    // Validates the title and, when accepted, stores it as typed (spaces
    // included). A title longer than the table accepts is refused here, so
    // that the save cannot fail on it. A refused title takes the keyboard
    // back, ready to be corrected.
    function validate() {
        const text = title.text
        title.errorText = MediaFormProvider.titleError(text)
        if (title.errorText !== "") {
            title.editor.forceActiveFocus()
            return false
        }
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
        title.editor.forceActiveFocus()
        MediaFormProvider.setStatut(GlobalProvider.menuIndex === 1 ? StatusEnum.Desired : StatusEnum.Finished)
        if (MediaProvider.mediaCount === 0)
            _typePending = !_chooseFirstType()
    }

    // The 6.4 qmllint takes Qt.callLater for a property that may not be a method.
    Component.onCompleted: Qt.callLater(page._onFirstShown) // qmllint disable type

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

        TitleField {
            id: title
            width: parent.width
            placeholderText: "Quel est le titre de l'oeuvre ?"
            onTextChanged: MediaProvider.notifySearchTyping()
        }

        StatusField {
            id: status
            width: parent.width
            numberedChips: true
            status: MediaFormProvider.statut
            onChosen: (chosen) => MediaFormProvider.setStatut(chosen)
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
                        // A value of the form: Enter submits it.
                        enterPresses: false
                        required property var modelData
                        objectName: "typeChip" + modelData.id
                        text: modelData.name
                        choice: true
                        // The 6.4 qmllint does not know the 64-bit integer type of ids.
                        selected: MediaFormProvider.mediaType === modelData.id // qmllint disable type
                        onClicked: MediaFormProvider.setMediaType(modelData.id)
                    }
                }
            }
        }
    }
}
