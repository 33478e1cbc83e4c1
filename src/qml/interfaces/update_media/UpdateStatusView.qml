import QtQuick
import QtQuick.Controls
import Talvo

// Changes the status of the selected work. "Envie" moves it to the
// wishlist once saved.
UpdateMediaFrame {
    id: page
    objectName: "UpdateStatusView"

    // Index in the order finished, in progress, abandoned, desired.
    property int chosenStatus: media ? media.status : 0
    readonly property var statusLabels: ["Terminée", "En cours", "Abandonnee", "Envie"]

    Component.onCompleted: chosenStatus = media ? media.status : 0

    onConfirmRequested: {
        MediaProvider.setSelectedStatus(chosenStatus)
        saveAndClose()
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
                model: page.statusLabels
                AppChip {
                    choice: true
                    objectName: "statusChip"
                    required property int index
                    required property string modelData
                    text: modelData
                    selected: page.chosenStatus === index
                    onClicked: page.chosenStatus = index
                }
            }
        }
    }
}
