import QtQuick
import QtQuick.Controls
import Talvo

// Changes the status of the selected work. "Envie" moves it to the
// wishlist once saved.
UpdateMediaFrame {
    id: page
    objectName: "UpdateStatusView"
    // The name screen readers give the screen.
    title: "Modifier le statut"

    property int chosenStatus: media ? media.status : StatusEnum.Finished

    Component.onCompleted: chosenStatus = media ? media.status : StatusEnum.Finished

    onConfirmRequested: {
        MediaProvider.setSelectedStatus(chosenStatus)
        saveAndClose()
    }

    StatusField {
        width: parent.width
        status: page.chosenStatus
        onChosen: (chosen) => { page.chosenStatus = chosen }
    }
}
