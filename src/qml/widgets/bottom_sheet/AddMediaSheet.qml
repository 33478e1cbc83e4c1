pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Talvo

// The sheet that starts adding a work: a handle, a heading and one entry
// per media type. Choosing a type closes the sheet, hands the type to the
// add-work form and opens the wizard.
//
//   Navigator.showBottomSheetAddMedia()
BottomSheet {
    id: sheet
    objectName: "addMediaSheet"
    ScreenReader.name: "Ajouter une oeuvre"

    showHandle: false
    dockSize: GlobalProvider.dockSize
    maxHeightRatio: 0.9

    function _choose(mediaTypeId) {
        close()
        MediaFormProvider.setMediaType(mediaTypeId)
        Navigator.pushNamed("/add_media")
    }

    Flickable {
        id: flick
        width: parent ? parent.width : 0
        height: parent ? parent.height : 0
        implicitHeight: content.implicitHeight + content.topPadding + content.bottomPadding
        contentWidth: width
        contentHeight: implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentHeight > height
        clip: true
        Keys.onPressed: event => sheet.keyPressed(event)

        Column {
            id: content
            readonly property real topPadding: 16
            readonly property real bottomPadding: 16
            x: 26
            y: topPadding
            width: flick.width - 2 * 26
            spacing: 16

            Rectangle {
                objectName: "addMediaSheetHandle"
                width: 40
                height: 4
                radius: 2
                color: AppThemeLight.grey
                anchors.horizontalCenter: parent.horizontalCenter
            }

            StyledText {
                objectName: "addMediaSheetHeading"
                width: parent.width
                textStyle: AppThemeLight.bodyMediumLightGrey
                text: "Ajouter une oeuvre"
            }

            Repeater {
                model: MediaProvider.mediaTypes

                ItemDelegate {
                    id: entry
                    objectName: "addMediaSheetEntry"
                    required property var modelData
                    readonly property var mediaTypeId: modelData.id
                    width: content.width
                    height: 48
                    padding: 0
                    text: modelData.name
                    hoverEnabled: true
                    focusPolicy: Qt.StrongFocus
                    // Enter presses it, as Space does; the ring shows the keyboard focus.
                    Keys.onReturnPressed: entry.clicked()
                    Keys.onEnterPressed: entry.clicked()
                    Accessible.name: entry.text
                    FocusRing { radius: 4 }

                    contentItem: StyledText {
                        textStyle: AppThemeLight.bodyLarge
                        text: entry.text
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                    }

                    background: Rectangle {
                        color: entry.down ? Qt.rgba(0, 0, 0, 0.08) : entry.hovered ? Qt.rgba(0, 0, 0, 0.04) : "transparent"
                    }

                    onClicked: sheet._choose(modelData.id)
                }
            }

            ItemDelegate {
                id: importEntry
                objectName: "addMediaSheetImport"
                width: content.width
                height: 48
                padding: 0
                text: "Importer depuis un fichier…"
                hoverEnabled: true
                focusPolicy: Qt.StrongFocus
                Keys.onReturnPressed: importEntry.clicked()
                Keys.onEnterPressed: importEntry.clicked()
                Accessible.name: importEntry.text
                FocusRing { radius: 4 }

                contentItem: StyledText {
                    textStyle: AppThemeLight.bodyLarge
                    text: importEntry.text
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                }

                background: Rectangle {
                    color: importEntry.down ? Qt.rgba(0, 0, 0, 0.08) : importEntry.hovered ? Qt.rgba(0, 0, 0, 0.04) : "transparent"
                }

                onClicked: {
                    sheet.close()
                    ImportProvider.chooseFile()
                }
            }
        }
    }
}
