pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Talvo

// A list's sort sheet: "Trier par" and the sort `entries` ({label, order}).
// The current entry shows an arrow turned by the 300 ms controller: down
// for a descending order, up for an ascending one. Tapping another entry
// keeps the direction; tapping the current one reverses it. Each tap
// stores the order through `orderStored` and then asks for a reload
// through `reloadRequested`; the sheet stays open.
//
//   SortSheet { filter: MediaProvider.mediaFilter; entries: [{ label: "Récent", order: OrderEnum.Recent }, …]
//               onOrderStored: (order, ascending) => …; onReloadRequested: … }
BottomSheet {
    id: sheet
    ScreenReader.name: "Trier par"

    property var entries: []
    property mediaFilter filter
    // The controller: 0 arrow down, 1 arrow up.
    property real progress: 0
    readonly property alias controller: controller

    // Emitted to store an order and direction in the list's criteria, then
    // `reloadRequested` to reload the list.
    signal orderStored(int order, bool ascending)
    signal reloadRequested()

    dockSize: GlobalProvider.dockSize
    showHandle: false
    maxHeightRatio: 0.9

    onAboutToShow: {
        controller.stop()
        progress = 0
        if (filter.isAscending)
            runController(1)
    }

    function runController(to) {
        controller.stop()
        controller.to = to
        controller.start()
    }

    function select(order) {
        const old = filter.order
        orderStored(order, filter.isAscending)
        if (order === old) {
            if (filter.isAscending) {
                runController(0)
                orderStored(order, false)
            } else {
                runController(1)
                orderStored(order, true)
            }
        }
        reloadRequested()
    }

    NumberAnimation {
        id: controller
        target: sheet
        property: "progress"
        duration: AppThemeLight.sortSheetDuration
    }

    SheetColumn {
        id: content
        handleName: "orderBySheetHandle"
        handleColor: AppThemeLight.lightGrey
        Keys.onPressed: event => sheet.keyPressed(event)

        Item { width: 1; height: 16 }

        StyledText {
            objectName: "orderBySheetTitle"
            textStyle: AppThemeLight.bodyMediumLightGrey
            text: "Trier par"
        }

        Item { width: 1; height: 16 }

        Repeater {
            model: sheet.entries

            AbstractButton {
                id: entry
                required property var modelData
                objectName: "orderByEntry"
                readonly property bool current: sheet.filter.order === modelData.order
                readonly property alias arrow: arrow
                width: content.innerWidth
                height: 56
                padding: 0
                text: modelData.label
                onClicked: sheet.select(modelData.order)
                // Enter presses it, as Space does; the ring shows the keyboard focus.
                Keys.onReturnPressed: entry.clicked()
                Keys.onEnterPressed: entry.clicked()
                Accessible.name: entry.text
                FocusRing { radius: 4 }

                contentItem: Item {
                    StyledText {
                        objectName: "orderByEntryLabel"
                        anchors.verticalCenter: parent.verticalCenter
                        textStyle: AppThemeLight.bodyLarge
                        text: entry.text
                    }
                }
                // At the right end of the entry, which has no padding.
                InternalIcon {
                    id: arrow
                    objectName: "orderByArrow"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    visible: entry.current
                    icon: AppIconsWidgets.arrowDown
                    color: AppThemeLight.black
                    rotation: sheet.progress * 180
                }
                // No hover or press highlight.
                background: Item {}
            }
        }
    }
}
