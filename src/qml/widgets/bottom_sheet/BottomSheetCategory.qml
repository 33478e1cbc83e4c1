import QtQuick
import QtQuick.Controls
import Talvo

// The sheet of the selected genre (MediaProvider.categorySelected): rename
// it ("Modifier") or delete it ("Supprimer", after a confirmation). The
// field takes the keyboard focus as the sheet shows; its message shows only
// when "Modifier" validates it. A rename the database refuses leaves the
// sheet open with the typed name.
//
//   BottomSheetCategory { id: sheet }   …   sheet.openWith(category.name)
BottomSheet {
    id: sheet
    objectName: "categorySheet"
    ScreenReader.name: "Modifier le genre"

    readonly property alias field: nameField
    readonly property alias deleteDialog: deleteDialog

    dockSize: GlobalProvider.dockSize
    showHandle: false
    maxHeightRatio: 1
    focusFirstEntry: false

    function openWith(name) {
        nameField.text = name
        nameField.errorText = ""
        open()
    }

    onOpened: nameField.forceActiveFocus()

    // Errors show under the field, which keeps the keyboard focus so that
    // typing goes on where it was.
    function _rename() {
        if (nameField.text === "") {
            nameField.errorText = "Le nom du genre ne peut pas être vide"
            nameField.forceActiveFocus()
            return
        }
        nameField.errorText = ""
        const category = MediaProvider.categorySelected
        if (!category)
            return
        // The 6.4 qmllint does not know the 64-bit integer type of ids.
        if (_writing)
            return
        // Written away from the window; the outcome comes back in onGenreWritten.
        _writing = MediaProvider.renameCategory(category.id, nameField.text) // qmllint disable type
    }

    // Set while the renaming this sheet asked for is being written.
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
            sheet.close()
        }
    }

    SheetColumn {
        id: content
        handleName: "categorySheetHandle"
        handleColor: "#FFDDDFE1"
        Keys.onPressed: event => sheet.keyPressed(event)

        Item {
            width: content.innerWidth
            height: Math.max(deleteButton.height, 20)
            InternalIcon {
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                icon: AppIconsWidgets.arrowLeft
                color: AppThemeLight.black
            }
            FlatTextButton {
                id: deleteButton
                objectName: "categorySheetDelete"
                anchors.right: parent.right
                text: "Supprimer"
                textStyle: AppThemeLight.bodyLarge
                onClicked: deleteDialog.open()
            }
        }

        Item { width: 1; height: 16 }

        AppTextField {
            id: nameField
            objectName: "categorySheetField"
            width: content.innerWidth
            placeholderText: "Nom du genre"
            onAccepted: sheet._rename()
        }

        Item { width: 1; height: 94 }

        PrimaryButton {
            objectName: "categorySheetRename"
            width: content.innerWidth
            text: "Modifier"
            textStyle: AppThemeLight.bodyLargeWhite
            onClicked: sheet._rename()
        }
    }

    // Whatever the answer, the sheet closes with the dialog.
    DeleteCategoryDialog {
        id: deleteDialog
        onClosed: sheet.close()
    }
}
