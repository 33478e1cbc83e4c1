pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Talvo

// A full-window choice page over the screen that opened it (black at 90 %,
// the screen below faintly visible). One chip per entry of `items`,
// centred and wrapping; "Reinitialiser" emits `reset`, reloads the
// wishlist without genres and closes; "Enregistrer" emits `save` with the
// choices selected and closes; ✕ closes without any change. With
// `editable` a pencil button in the title bar emits `edit`.
//
// Choices are compared by identity: genre and media-type records must be
// the ones of MediaProvider; statuses are StatusEnum values.
//
//   Component { id: page; Filter { items: MediaProvider.categories; isMultiple: true
//                                  onSave: selection => … } }
//   Navigator.pushOverlay(page, { selectedItems: MediaProvider.categoriesWithIds(MediaProvider.mediaFilter.categoryIds) })
OverlayPage {
    id: root
    objectName: "filterPage"
    Accessible.name: "Choix des critères"

    property var items: []
    property var selectedItems: []
    property bool isMultiple: false
    property bool editable: false
    // True: the choices are StatusEnum values, shown by their status word;
    // false: records, shown by their name.
    property bool statusChoices: false
    // The selection while the page is open; replaced at every tap.
    property var itemsSelected: []

    signal save(var selection)
    signal reset()
    signal edit()

    // Messages sit above "Enregistrer".
    readonly property real snackbarClearance: GlobalProvider.dockSize + 32 + saveButton.height

    readonly property string saveText: isMultiple ? "Enregistrer (" + itemsSelected.length + ")" : "Enregistrer"

    Component.onCompleted: itemsSelected = Array.from(selectedItems || [])
    // The keyboard starts on the first choice, ringed.
    StackView.onActivated: Qt.callLater(_focusFirstChoice) // qmllint disable type
    function _focusFirstChoice() {
        const first = chipRepeater.count > 0 ? chipRepeater.itemAt(0) : null
        if (first)
            first.forceActiveFocus(Qt.TabFocusReason)
    }
    // A choice that goes away while the page is open (a genre deleted on
    // the genres screen) is no longer selected.
    onItemsChanged: itemsSelected = itemsSelected.filter(choice => items.indexOf(choice) >= 0)

    function isSelected(choice) {
        return itemsSelected.indexOf(choice) >= 0
    }

    function _handleSelection(choice, selected) {
        if (isMultiple) {
            itemsSelected = selected ? itemsSelected.concat([choice])
                                     : itemsSelected.filter(c => c !== choice)
        } else {
            itemsSelected = selected ? [choice] : []
        }
    }

    function _save() {
        save(itemsSelected)
        close()
    }

    function _reset() {
        reset()
        MediaProvider.clearWishlistGenres()
        close()
    }

    AppBarCustom {
        id: bar
        width: parent.width
        background: "transparent"
        iconColor: AppThemeLight.white
        actions: [
            IconButtonOutline {
                objectName: "filterEdit"
                text: "Gérer les genres"
                visible: root.editable
                iconSpec: AppIconsWidgets.editPencil
                iconColor: AppThemeLight.white
                outlineColor: "transparent"
                onClicked: root.edit()
            },
            IconButtonOutline {
                objectName: "filterClose"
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
        topPadding: 24
        bottomPadding: GlobalProvider.dockSize + 32

        Flickable {
            id: choices
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: buttons.top
            anchors.bottomMargin: 16
            contentWidth: width
            contentHeight: chipArea.height
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            // Lines of chips 8 apart, each line centred.
            CenteredFlow {
                id: chipArea
                objectName: "filterChoices"
                width: choices.width
                spacing: 8

                Repeater {
                    id: chipRepeater
                    model: root.items

                    FilterChoiceChip {
                        required property var modelData
                        objectName: "filterChoice"
                        readonly property var choice: modelData
                        text: root.statusChoices ? StatusLabels.label(modelData) : modelData.name
                        selected: root.isSelected(modelData)
                        width: implicitWidth
                        onToggled: nowSelected => root._handleSelection(modelData, nowSelected)
                    }
                }
            }
        }

        // Two equal halves, placed with anchors.
        Item {
            id: buttons
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: saveButton.height

            Item {
                anchors.left: parent.left
                width: buttons.width / 2
                height: parent.height
                FlatTextButton {
                    objectName: "filterReset"
                    anchors.centerIn: parent
                    text: "Reinitialiser"
                    textStyle: AppThemeLight.bodyLargeWhite
                    onClicked: root._reset()
                }
            }

            PrimaryButton {
                id: saveButton
                objectName: "filterSave"
                anchors.right: parent.right
                width: buttons.width / 2
                text: root.saveText
                backgroundColor: AppThemeLight.white
                foregroundColor: AppThemeLight.black
                textStyle: AppThemeLight.bodyLarge
                onClicked: root._save()
            }
        }
    }
}
