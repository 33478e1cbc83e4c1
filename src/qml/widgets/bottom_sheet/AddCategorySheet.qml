import QtQuick
import QtQuick.Controls
import Talvo

// The sheet that creates a genre, shared by every screen through
// Navigator.showBottomSheetAddCategory(). The field takes the keyboard
// focus as the sheet shows; its message shows only when "Ajouter"
// validates it. A success shows "Le genre a bien été ajouté" and closes; a
// name the database refuses (one already taken) leaves the sheet open
// with the typed name.
BottomSheet {
    id: sheet
    objectName: "addCategorySheet"
    ScreenReader.name: "Ajouter un genre"

    readonly property alias field: nameField
    // The name saved from the field by the last valid "Ajouter".
    property string savedName: ""

    dockSize: GlobalProvider.dockSize
    showHandle: false
    maxHeightRatio: 1
    focusFirstEntry: false

    onAboutToShow: {
        nameField.text = ""
        nameField.errorText = ""
    }
    onOpened: nameField.forceActiveFocus()

    // Errors show under the field, which keeps the keyboard focus so that
    // typing goes on where it was.
    function _add() {
        if (nameField.text === "") {
            nameField.errorText = "Veuillez entrer un nom de catégorie"
            nameField.forceActiveFocus()
            return
        }
        nameField.errorText = ""
        if (_writing)
            return
        savedName = nameField.text
        // The genre is written away from the window; its outcome comes back
        // in onGenreWritten.
        _writing = MediaProvider.createCategory(savedName)
    }

    // Set while the genre this sheet asked for is being written.
    property bool _writing: false

    Connections {
        target: MediaProvider
        enabled: sheet._writing
        function onGenreWritten(ok) {
            sheet._writing = false
            if (!ok) {
                nameField.errorText = ErrorChannel.take()
                nameField.forceActiveFocus()
                return
            }
            Navigator.showSnackbar("Le genre a bien été ajouté")
            sheet.close()
        }
    }

    SheetColumn {
        id: content
        handleName: "addCategorySheetHandle"
        handleColor: "#FFDDDFE1"
        Keys.onPressed: event => sheet.keyPressed(event)
        spacing: 16

        IconButtonOutline {
            objectName: "addCategorySheetBack"
            text: "Retour"
            iconSpec: AppIconsWidgets.arrowLeft
            iconColor: AppThemeLight.black
            outlineColor: "transparent"
            onClicked: sheet.close()
        }

        AppTextField {
            id: nameField
            objectName: "addCategorySheetField"
            width: content.innerWidth
            placeholderText: "Ajouter une catégorie"
            onAccepted: sheet._add()
        }

        Item { width: 1; height: 94 }

        PrimaryButton {
            objectName: "addCategorySheetAdd"
            width: content.innerWidth
            text: "Ajouter"
            textStyle: AppThemeLight.bodyMediumWhite
            onClicked: sheet._add()
        }
    }
}
