pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Talvo

// The genres screen, drawn over the choice page that opened it (black at
// 90 %): every genre of MediaProvider with its actions, and "Ajouter un
// genre". A tap on a row selects the genre and opens its sheet (rename or
// delete); ✕ returns to the screen below, whose lists show the changes.
OverlayPage {
    id: root
    objectName: "categoriesIndex"
    Accessible.name: "Genres"

    readonly property alias list: list
    readonly property alias categorySheet: categorySheet
    // MediaProvider's genres, replaced only when the list itself changes
    // (a rename shows through the records), so the list keeps its place
    // across unrelated notifications.
    property var categories: []
    // Room taken by "Ajouter un genre": message bubbles go above it.
    readonly property real snackbarClearance: 18 + GlobalProvider.dockSize + addButton.height

    function _syncCategories() {
        const next = MediaProvider.categories
        const same = next.length === categories.length && next.every((c, i) => c === categories[i])
        // A real array: the list view does not follow a replaced list value.
        if (!same)
            categories = Array.from(next)
    }

    Component.onCompleted: _syncCategories()

    Connections {
        target: MediaProvider
        function onChanged() { root._syncCategories() }
    }

    // Opens the genre sheet over this screen, its field set to `name`.
    function showBottomSheetCategory(name) {
        categorySheet.openWith(name)
    }

    function _select(category) {
        MediaProvider.setCategorySelected(category)
        showBottomSheetCategory(category.name)
    }

    AppBarCustom {
        id: bar
        width: parent.width
        background: "transparent"
        iconColor: AppThemeLight.white
        titleItem: StyledText {
            objectName: "categoriesTitle"
            // 8 from the column's start instead of the bar's 16.
            x: -8
            textStyle: AppThemeLight.headlineLarge
            color: AppThemeLight.white
            text: "Genres"
        }
        actions: [
            IconButtonOutline {
                objectName: "categoriesClose"
                text: "Fermer"
                iconSpec: AppIconsWidgets.xmark
                iconColor: AppThemeLight.white
                outlineColor: "transparent"
                onClicked: root.close()
            }
        ]
    }

    AppBody {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        leftPadding: 27
        rightPadding: 27
        topPadding: 18
        bottomPadding: 18 + GlobalProvider.dockSize

        ListView {
            id: list
            objectName: "categoriesList"
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: addButton.top
            anchors.bottomMargin: 16
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: root.categories

            delegate: AbstractButton {
                id: rowItem
                required property var modelData
                objectName: "categoryRow"
                readonly property var category: modelData
                width: ListView.view.width
                height: 57
                padding: 0
                hoverEnabled: true
                // Enter presses it, as Space does; the ring shows the keyboard focus.
                Keys.onReturnPressed: rowItem.clicked()
                Keys.onEnterPressed: rowItem.clicked()
                Accessible.name: rowItem.text
                FocusRing { radius: 4 }
                onClicked: root._select(modelData)

                contentItem: Item {
                    StyledText {
                        objectName: "categoryName"
                        anchors.left: parent.left
                        anchors.right: parent.right
                        // Clear of the 24 wide icon at the right end.
                        anchors.rightMargin: 24 + 16
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.verticalCenterOffset: -0.5
                        textStyle: AppThemeLight.bodyLarge
                        color: AppThemeLight.white
                        elide: Text.ElideRight
                        text: rowItem.modelData.name
                    }
                    InternalIcon {
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.verticalCenterOffset: -0.5
                        icon: AppIconsWidgets.moreVert
                        size: 24
                        color: AppThemeLight.white
                    }
                    Rectangle {
                        objectName: "categoryDivider"
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        height: 1
                        color: AppThemeLight.white
                    }
                }
                background: Rectangle {
                    color: rowItem.down ? Qt.rgba(1, 1, 1, 0.12) : rowItem.hovered ? Qt.rgba(1, 1, 1, 0.06) : "transparent"
                }
            }
        }

        PrimaryButton {
            id: addButton
            objectName: "categoriesAdd"
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            text: "Ajouter un genre"
            backgroundColor: AppThemeLight.white
            foregroundColor: AppThemeLight.black
            textStyle: AppThemeLight.bodyLarge
            onClicked: Navigator.showBottomSheetAddCategory()
        }
    }

    BottomSheetCategory {
        id: categorySheet
    }
}
