pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Talvo

// Changes the status of the selected work. "Envie" moves it to the
// wishlist once saved.
UpdateMediaFrame {
    id: page
    objectName: "UpdateStatusView"

    property int chosenStatus: media ? media.status : StatusEnum.Finished

    Component.onCompleted: chosenStatus = media ? media.status : StatusEnum.Finished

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
                model: StatusLabels.all
                AppChip {
                    choice: true
                    objectName: "statusChip"
                    required property var modelData
                    text: modelData.label
                    selected: page.chosenStatus === modelData.status
                    onClicked: page.chosenStatus = modelData.status
                }
            }
        }
    }
}
