import QtQuick
import Talvo

// What a list page shows when its list could not be loaded: never the empty
// state, so that a failure does not read as an empty library. The reason in
// French (`message`) and "Réessayer", which emits `retry`.
//
//   LoadErrorWidget { message: MediaProvider.mediaLoadError; onRetry: MediaProvider.retryMedia() }
Item {
    id: root
    objectName: "loadErrorWidget"

    property string message: ""
    signal retry()

    implicitWidth: 320
    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: root.width
        spacing: 8

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 40
            height: 40
            radius: 8
            color: "#FDECEC"
            border.width: 1
            border.color: AppThemeLight.borderGrey
            StyledText {
                anchors.centerIn: parent
                textStyle: AppThemeLight.bodyLarge
                text: "!"
            }
        }

        StyledText {
            objectName: "loadErrorTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textStyle: AppThemeLight.bodyLarge
            text: "La liste n'a pas pu être chargée"
        }

        StyledText {
            objectName: "loadErrorMessage"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textStyle: AppThemeLight.bodyMediumLightGrey
            text: root.message
        }

        Item { width: 1; height: 8 }

        OutlinedButton {
            objectName: "loadErrorRetry"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Réessayer"
            onClicked: root.retry()
        }
    }
}
