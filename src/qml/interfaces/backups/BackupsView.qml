pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Talvo

// The backups of the library: one row per copy with its date, its number of
// works and its size, and for each "Restaurer" (after a confirmation) and
// "Fusionner" (the import's preview of that copy). "Sauvegarder maintenant"
// takes today's copy; "Ouvrir le dossier" shows the folder. ✕ and Escape
// close the screen.
Page {
    id: page
    objectName: "BackupsView"
    // Screen readers name the screen by its title bar's title.
    Accessible.name: "Sauvegardes"
    ScreenReader.role: Accessible.Pane
    background: Rectangle { color: AppThemeLight.white }

    readonly property alias list: list
    readonly property alias restoreDialog: restoreDialog
    readonly property alias backupButton: backupButton
    readonly property real snackbarClearance: 16 + buttons.height

    function keyBack() {
        if (restoreDialog.opened)
            restoreDialog.close()
        else
            Navigator.pop()
    }

    Component.onCompleted: BackupProvider.refresh()

    header: AppBarCustom {
        title: "Sauvegardes"
        actions: [
            IconButtonOutline {
                objectName: "closeButton"
                text: "Fermer"
                outlined: false
                iconSpec: AppIconsWidgets.xmark
                onClicked: Navigator.pop()
            }
        ]
    }

    AppBody {
        anchors.fill: parent
        leftPadding: 16
        rightPadding: 16
        bottomPadding: 16

        StyledText {
            id: intro
            width: parent.width
            wrapMode: Text.Wrap
            textStyle: AppThemeLight.bodyMediumGrey
            text: "Talvo garde une copie de la bibliothèque chaque jour d'utilisation : les 7 derniers jours, "
                  + "puis une par semaine pendant 4 semaines et une par mois pendant 6 mois."
        }

        ListView {
            id: list
            objectName: "backupsList"
            anchors.top: intro.bottom
            anchors.topMargin: 16
            anchors.bottom: buttons.top
            anchors.bottomMargin: 16
            width: parent.width
            clip: true
            spacing: 0
            model: BackupProvider.backups
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            delegate: Item {
                id: row
                required property var modelData
                required property int index
                width: ListView.view.width
                height: 72

                Column {
                    anchors.left: parent.left
                    anchors.right: actionsRow.left
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2
                    StyledText {
                        objectName: "backupDate"
                        width: parent.width
                        elide: Text.ElideRight
                        textStyle: AppThemeLight.bodyLargeSemiBold
                        text: row.modelData.dateText
                    }
                    StyledText {
                        objectName: "backupDetails"
                        width: parent.width
                        elide: Text.ElideRight
                        textStyle: AppThemeLight.bodyMediumGrey
                        text: row.modelData.worksText + "  ·  " + row.modelData.sizeText
                    }
                }
                Row {
                    id: actionsRow
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 0
                    FlatTextButton {
                        objectName: "restoreButton"
                        text: "Restaurer"
                        Accessible.name: "Restaurer la sauvegarde du " + row.modelData.dateText
                        enabled: !BackupProvider.busy
                        onClicked: restoreDialog.ask(row.modelData.path, row.modelData.dateText)
                    }
                    FlatTextButton {
                        objectName: "mergeButton"
                        text: "Fusionner"
                        Accessible.name: "Fusionner la sauvegarde du " + row.modelData.dateText
                        enabled: !BackupProvider.busy && !ImportProvider.busy
                        onClicked: ImportProvider.openFile(row.modelData.path)
                    }
                }
                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: AppThemeLight.borderGrey
                }
            }

            StyledText {
                objectName: "noBackups"
                visible: list.count === 0
                width: list.width
                y: 8
                wrapMode: Text.Wrap
                textStyle: AppThemeLight.bodyLargeGrey
                text: "Aucune sauvegarde pour l'instant."
            }
        }

        Column {
            id: buttons
            anchors.bottom: parent.bottom
            width: parent.width
            spacing: 8

            ProgressBar {
                objectName: "backupProgress"
                visible: BackupProvider.busy
                width: parent.width
                from: 0
                to: 100
                value: BackupProvider.progress
            }
            PrimaryButton {
                id: backupButton
                objectName: "backupNowButton"
                text: "Sauvegarder maintenant"
                busy: BackupProvider.busy
                onClicked: BackupProvider.backUpNow()
            }
            OutlinedButton {
                objectName: "openFolderButton"
                width: parent.width
                text: "Ouvrir le dossier"
                onClicked: BackupProvider.openFolder()
            }
        }
    }

    RestoreBackupDialog {
        id: restoreDialog
        onConfirmed: path => BackupProvider.restore(path)
    }
}
