pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Talvo

// The actions on the selected work: a header (thumbnail, title, date), then
// the five edit screens and the deletion. It is opened on the detail screen
// (which the deletion then closes) or on a wishlist row (detailPage null).
//
//   Navigator.showBottomSheetMedia(media.isDesired, detailPageOrNull)
BottomSheet {
    id: sheet
    objectName: "mediaSheet"
    ScreenReader.name: "Actions sur l'oeuvre " + mediaName

    // What the header shows, read when the sheet opens: later changes of
    // the selected work are not followed while it is open.
    property string mediaName: ""
    property string coverSource: ""
    property string lastChangeText: ""
    property bool isDesired: false
    property Item detailPage: null
    readonly property alias deleteDialog: deleteDialog

    dockSize: GlobalProvider.dockSize
    maxHeightRatio: 0.9

    function openFor(desired, page) {
        const media = MediaProvider.mediaSelected
        mediaName = media ? media.name : ""
        coverSource = media && media.hasImage ? media.coverSource : ""
        lastChangeText = media ? media.lastChangeText : ""
        isDesired = desired
        detailPage = page || null
        open()
    }

    // Edit actions close the sheet first, so that closing the edit screen
    // leads back to where the sheet was opened.
    function _openEdit(route) {
        close()
        Navigator.pushNamed(route)
    }

    readonly property var _actions: [
        { key: "title", icon: AppIconsWidgets.text, label: "Modifier le titre", route: "/update_title" },
        { key: "status", icon: AppIconsWidgets.systemRestart, label: "Modifier le statut", route: "/update_status" },
        { key: "category", icon: AppIconsWidgets.compactDisc, label: "Modifier le/les genre(s)", route: "/update_category" },
        { key: "image", icon: AppIconsWidgets.mediaImage, label: "Modifier l'image", route: "/update_image" },
        { key: "review", icon: AppIconsWidgets.editPencil, label: "Modifier l'évaluation", route: "/update_review" },
        { key: "delete", icon: AppIconsWidgets.xmark, label: "Supprimer cette évaluation", route: "" },
    ]

    Flickable {
        id: flick
        width: parent ? parent.width : 0
        height: parent ? parent.height : 0
        implicitHeight: content.implicitHeight
        contentHeight: content.implicitHeight
        contentWidth: width
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentHeight > height
        clip: true
        Keys.onPressed: event => sheet.keyPressed(event)

        Column {
            id: content
            width: flick.width

            Row {
                objectName: "sheetHeader"
                x: 16
                width: content.width - 32
                height: 56 + 16
                spacing: 16

                Rectangle {
                    objectName: "sheetThumbnail"
                    width: 56
                    height: 56
                    radius: 8
                    color: "#424242"
                    RoundedImage {
                        objectName: "sheetThumbnailImage"
                        anchors.fill: parent
                        visible: sheet.coverSource !== ""
                        radius: parent.radius
                        maskColor: AppThemeLight.white
                        source: sheet.coverSource
                        asynchronous: true
                    }
                }

                Column {
                    width: parent.width - 56 - parent.spacing
                    anchors.top: parent.top
                    anchors.topMargin: 2
                    StyledText {
                        objectName: "sheetTitle"
                        width: parent.width
                        elide: Text.ElideRight
                        textStyle: AppThemeLight.headlineLargeMedium
                        text: sheet.mediaName
                    }
                    StyledText {
                        objectName: "sheetDate"
                        width: parent.width
                        elide: Text.ElideRight
                        textStyle: AppThemeLight.bodySmallLightGrey
                        text: sheet.lastChangeText
                    }
                }
            }

            Rectangle {
                objectName: "sheetSeparator"
                width: content.width
                height: 1
                color: AppThemeLight.borderGrey
            }

            Item { width: 1; height: 8 }

            Repeater {
                model: sheet._actions.filter(a => !(a.key === "review" && sheet.isDesired))

                ItemDelegate {
                    id: row
                    objectName: "sheetAction"
                    required property var modelData
                    readonly property string actionKey: modelData.key
                    readonly property color iconColor: AppThemeLight.black
                    width: content.width
                    height: 56
                    leftPadding: 16
                    rightPadding: 16
                    text: modelData.label
                    hoverEnabled: true
                    focusPolicy: Qt.StrongFocus
                    // Enter presses it, as Space does; the ring shows the keyboard focus.
                    Keys.onReturnPressed: row.clicked()
                    Keys.onEnterPressed: row.clicked()
                    Accessible.name: row.text
                    FocusRing { radius: 4 }

                    contentItem: Row {
                        spacing: 16
                        InternalIcon {
                            icon: row.modelData.icon
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        StyledText {
                            objectName: "sheetActionLabel"
                            textStyle: AppThemeLight.bodyLarge
                            text: row.text
                            anchors.verticalCenter: parent.verticalCenter
                        }
                    }

                    background: Rectangle {
                        color: row.down ? Qt.rgba(0, 0, 0, 0.08) : row.hovered ? Qt.rgba(0, 0, 0, 0.04) : "transparent"
                    }

                    onClicked: {
                        if (modelData.route !== "")
                            sheet._openEdit(modelData.route)
                        else
                            deleteDialog.open()
                    }
                }
            }

            Item { width: 1; height: 8 }
        }
    }

    DeleteMediaDialog {
        id: deleteDialog
        sheet: sheet
        detailPage: sheet.detailPage
    }
}
