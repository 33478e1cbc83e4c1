pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Talvo

// The preview of an import: the format recognised, what will be added (by
// type and by status), what is left as it is, the titles that change and the
// rows refused, with "Importer" and "Annuler". A progress bar shows while the
// file is read and while it is written; Annuler and Escape stop the import at
// any point before the commit. The screen closes once the import is over;
// the message area tells the outcome.
Page {
    id: page
    objectName: "ImportView"
    // Screen readers name the screen by its title bar's title.
    Accessible.name: "Importer"
    ScreenReader.role: Accessible.Pane
    background: Rectangle { color: AppThemeLight.white }

    readonly property int step: ImportProvider.step
    readonly property bool ready: step === ImportProvider.Ready
    readonly property alias importButton: importButton
    readonly property alias cancelButton: cancelButton
    readonly property real snackbarClearance: 16 + buttons.height

    function keyBack() {
        ImportProvider.cancel()
    }

    function closeScreen() {
        const view = page.StackView.view
        if (view && view.currentItem === page)
            Navigator.pop()
    }

    // The import button takes the keyboard as soon as the plan is shown;
    // until then the cancel button holds it.
    function _placeFocus() {
        if (importButton.enabled)
            importButton.forceActiveFocus()
        else
            cancelButton.forceActiveFocus()
    }

    // Once the buttons' states follow the new step.
    onStepChanged: {
        if (step === ImportProvider.Idle)
            closeScreen()
        else
            Qt.callLater(page._placeFocus) // qmllint disable type
    }
    Component.onCompleted: Qt.callLater(page._placeFocus) // qmllint disable type

    // The page follows the keyboard: a section reached by Tab is scrolled
    // into view.
    Connections {
        target: page.Window.window
        function onActiveFocusItemChanged() {
            const item = page.Window.activeFocusItem
            if (!item || !page.ready)
                return
            const inContent = item.mapToItem(content, 0, 0)
            if (inContent.x < 0 || inContent.y < 0 || inContent.y > content.height)
                return
            const top = inContent.y + content.y
            if (top < flick.contentY)
                flick.contentY = Math.max(0, top - 8)
            else if (top + item.height > flick.contentY + flick.height)
                flick.contentY = Math.min(flick.contentHeight - flick.height, top + item.height - flick.height + 8)
        }
    }

    header: AppBarCustom {
        title: "Importer"
        actions: [
            IconButtonOutline {
                outlined: false
                objectName: "importCloseButton"
                text: "Fermer"
                iconSpec: AppIconsWidgets.xmark
                // As Annuler: nothing is written; a write under way is stopped.
                onClicked: ImportProvider.cancel()
            }
        ]
    }

    AppBody {
        anchors.fill: parent
        leftPadding: 16
        rightPadding: 16
        bottomPadding: 16

        Flickable {
            id: flick
            objectName: "importScroll"
            anchors.top: parent.top
            anchors.bottom: buttons.top
            anchors.bottomMargin: 16
            width: parent.width
            contentWidth: width
            contentHeight: content.implicitHeight + content.y
            boundsBehavior: Flickable.StopAtBounds
            interactive: contentHeight > height
            clip: true
            ScrollBar.vertical: ScrollBar { policy: flick.interactive ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff }

            Column {
                id: content
                y: 8
                width: flick.width
                spacing: 24

                Column {
                    width: parent.width
                    spacing: 4

                    StyledText {
                        objectName: "importFileName"
                        width: parent.width
                        elide: Text.ElideMiddle
                        textStyle: AppThemeLight.bodyMediumLightGrey
                        text: ImportProvider.fileName
                    }
                    StyledText {
                        objectName: "importFormat"
                        width: parent.width
                        wrapMode: Text.Wrap
                        textStyle: AppThemeLight.bodyLargeSemiBold
                        visible: page.ready
                        text: "Format reconnu : " + ImportProvider.formatName
                    }
                }

                Column {
                    objectName: "importProgress"
                    width: parent.width
                    spacing: 8
                    visible: ImportProvider.busy

                    StyledText {
                        objectName: "importPhase"
                        textStyle: AppThemeLight.bodyLarge
                        text: ImportProvider.phaseText
                    }
                    Rectangle {
                        objectName: "importProgressTrack"
                        width: parent.width
                        height: 8
                        radius: 50
                        color: "#efefef"

                        Rectangle {
                            objectName: "importProgressFill"
                            width: parent.width * ImportProvider.progress / 100
                            height: parent.height
                            radius: Math.min(50, width / 2)
                            color: AppThemeLight.black
                            visible: width > 0
                        }
                    }
                    StyledText {
                        textStyle: AppThemeLight.bodyMediumGrey
                        text: ImportProvider.progress + " %"
                    }
                }

                Column {
                    width: parent.width
                    spacing: 8
                    visible: page.ready

                    StyledText {
                        objectName: "importToAdd"
                        width: parent.width
                        wrapMode: Text.Wrap
                        textStyle: AppThemeLight.headlineLarge
                        text: ImportProvider.toAddCount === 0 ? "Aucune oeuvre à ajouter"
                              : ImportProvider.toAddCount === 1 ? "1 oeuvre à ajouter"
                              : ImportProvider.toAddCount + " oeuvres à ajouter"
                    }
                    StyledText {
                        objectName: "importByType"
                        width: parent.width
                        wrapMode: Text.Wrap
                        textStyle: AppThemeLight.bodyLarge
                        text: ImportProvider.addedByType
                    }
                    StyledText {
                        objectName: "importByStatus"
                        width: parent.width
                        wrapMode: Text.Wrap
                        textStyle: AppThemeLight.bodyLarge
                        text: ImportProvider.addedByStatus
                    }
                    StyledText {
                        objectName: "importAlreadyPresent"
                        width: parent.width
                        wrapMode: Text.Wrap
                        textStyle: AppThemeLight.bodyLargeGrey
                        visible: ImportProvider.alreadyPresentCount > 0
                        text: ImportProvider.alreadyPresentCount === 1
                              ? "1 oeuvre déjà dans la bibliothèque, laissée telle quelle"
                              : ImportProvider.alreadyPresentCount
                                + " oeuvres déjà dans la bibliothèque, laissées telles quelles"
                    }
                    StyledText {
                        objectName: "importUnreadableDates"
                        width: parent.width
                        wrapMode: Text.Wrap
                        textStyle: AppThemeLight.bodyLargeGrey
                        visible: text !== ""
                        text: ImportProvider.unreadableDates
                    }
                    StyledText {
                        objectName: "importEncoding"
                        width: parent.width
                        wrapMode: Text.Wrap
                        textStyle: AppThemeLight.bodyMediumGrey
                        visible: text !== ""
                        text: ImportProvider.encodingNote
                    }
                }

                Repeater {
                    model: page.ready ? ImportProvider.addedGroups : []

                    ImportSection {
                        required property var modelData
                        width: content.width
                        objectName: "importAdded"
                        heading: modelData.heading
                        lines: modelData.lines
                    }
                }

                ImportSection {
                    width: parent.width
                    objectName: "importPresent"
                    visible: page.ready && count > 0
                    heading: "Déjà dans la bibliothèque"
                    lines: ImportProvider.alreadyPresent
                }

                ImportSection {
                    width: parent.width
                    objectName: "importRenamed"
                    visible: page.ready && count > 0
                    heading: "Titres renommés (déjà pris par une autre oeuvre)"
                    lines: ImportProvider.renamed
                }

                ImportSection {
                    width: parent.width
                    objectName: "importMerged"
                    visible: page.ready && count > 0
                    heading: "Lignes d'une même oeuvre, réunies en une"
                    lines: ImportProvider.merged
                }

                ImportSection {
                    width: parent.width
                    objectName: "importShortened"
                    visible: page.ready && count > 0
                    heading: "Titres raccourcis"
                    lines: ImportProvider.shortened
                }

                ImportSection {
                    width: parent.width
                    objectName: "importGenresCreated"
                    visible: page.ready && count > 0
                    heading: "Genres à créer"
                    lines: ImportProvider.genresCreated
                }

                ImportSection {
                    width: parent.width
                    objectName: "importGenresReused"
                    visible: page.ready && count > 0
                    heading: "Genres existants repris"
                    lines: ImportProvider.genresReused
                }

                ImportSection {
                    width: parent.width
                    objectName: "importUnknownTypes"
                    visible: page.ready && count > 0
                    heading: "Types inconnus"
                    lines: ImportProvider.unknownTypes
                }

                ImportSection {
                    width: parent.width
                    objectName: "importRefused"
                    visible: page.ready && count > 0
                    heading: "Lignes refusées"
                    lines: ImportProvider.refused
                }
            }
        }

        Column {
            id: buttons
            anchors.bottom: parent.bottom
            width: parent.width
            spacing: 8

            PrimaryButton {
                id: importButton
                objectName: "importButton"
                text: "Importer"
                enabled: (page.ready && ImportProvider.toAddCount > 0) || page.step === ImportProvider.Writing
                busy: page.step === ImportProvider.Writing
                onClicked: ImportProvider.confirm()
            }
            OutlinedButton {
                id: cancelButton
                objectName: "importCancelButton"
                width: parent.width
                text: "Annuler"
                // Its grey hover fill alone reads like the disabled Importer
                // beside it: a dark outline says it is live.
                outlineColor: hovered || activeFocus ? AppThemeLight.black : AppThemeLight.borderGrey
                onClicked: ImportProvider.cancel()
            }
        }
    }
}
