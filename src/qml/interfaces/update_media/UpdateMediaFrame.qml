import QtQuick
import QtQuick.Controls
import Talvo

// The frame shared by the edit screens: "Modifier" with a close button
// (which asks before leaving), the screen's content, and "Confirmer le
// changement" at the bottom. The screen handles `confirmRequested`: it
// checks its value, writes it into the selected work and calls
// saveAndClose().
Page {
    id: frame
    // Each edit screen is named by its title, whenever it was built.
    Accessible.name: title
    ScreenReader.role: Accessible.Pane

    default property alias formContent: holder.data
    readonly property MediaModel media: MediaProvider.mediaSelected
    readonly property alias closeDialog: closeDialog
    readonly property alias confirmButton: confirmButton
    // The visible height of the content area, above the button.
    readonly property real contentAreaHeight: flick.height - holder.y

    readonly property real snackbarClearance: 16 + confirmButton.height

    signal confirmRequested()

    // No picture picked yet, no outcome of an earlier screen's save.
    Component.onCompleted: MediaProvider.beginSelectedEdit()

    background: Rectangle { color: AppThemeLight.white }

    header: AppBarCustom {
        title: "Modifier"
        actions: [
            IconButtonOutline {
                id: closeButton
                objectName: "closeButton"
                text: "Fermer"
                outlined: false
                iconSpec: AppIconsWidgets.xmark
                // A running save ends by closing the screen itself.
                onClicked: if (!MediaProvider.savingSelected) closeDialog.open()
            }
        ]
    }

    // Saves the selected work as it now stands (with a new cover when a
    // file is given), away from the window: SQLite writes a work's whole
    // row again, cover included, so even a new title for a work with a
    // large cover takes a while. The button shows it is working meanwhile
    // and the screen goes on once the work is stored. A failed save leaves
    // it open, the work showing its stored values again, and the error
    // channel tells why.
    function saveAndClose(imagePath) {
        // Once stored, taps while the screen slides away save nothing more.
        if (MediaProvider.selectedSaved || MediaProvider.savingSelected)
            return
        MediaProvider.setMediaSelected(MediaProvider.mediaSelected)
        MediaProvider.startSaveSelectedMedia(imagePath || "")
    }

    Connections {
        target: MediaProvider
        function onSelectedMediaSaved(ok) {
            if (!ok)
                return
            Navigator.showSnackbar("Modifications enregistrée")
            frame.closeScreen()
        }
    }

    // Escape asks before leaving, as the close button does; Enter (Ctrl+Enter
    // in a multi-line field) confirms.
    function keyBack() {
        closeButton.clicked()
    }
    function keySubmit() {
        if (!confirmButton.busy)
            confirmButton.clicked()
    }
    Keys.onReturnPressed: keySubmit()
    Keys.onEnterPressed: keySubmit()

    function closeScreen() {
        const view = frame.StackView.view
        if (view && view.currentItem === frame)
            Navigator.pop()
    }

    AppBody {
        anchors.fill: parent
        leftPadding: 16
        rightPadding: 16
        bottomPadding: 16

        Flickable {
            id: flick
            anchors.top: parent.top
            anchors.bottom: confirmButton.top
            anchors.bottomMargin: 16
            width: parent.width
            contentWidth: width
            contentHeight: holder.childrenRect.height + holder.y
            boundsBehavior: Flickable.StopAtBounds
            interactive: contentHeight > height
            clip: true
            ScrollBar.vertical: ScrollBar { policy: flick.interactive ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff }

            Item {
                id: holder
                objectName: "editContent"
                y: 8
                width: flick.width
                height: Math.max(flick.height - y, childrenRect.height)
            }
        }

        ConfirmCheckButton {
            id: confirmButton
            objectName: "confirmButton"
            anchors.bottom: parent.bottom
            text: "Confirmer le changement"
            busy: MediaProvider.savingSelected
            onClicked: frame.confirmRequested()
        }
    }

    CloseAddMediaDialog {
        id: closeDialog
        objectName: "closeDialog"
        // Left without saving: nothing of a refused confirmation stays on
        // the work the screen below shows.
        onConfirmed: {
            MediaProvider.discardSelectedEdits()
            frame.closeScreen()
        }
    }
}
