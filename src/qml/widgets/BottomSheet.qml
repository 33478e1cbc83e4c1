import QtQuick
import QtQuick.Controls
import Talvo

// A modal sheet that rises from the bottom of the window: white, at most
// 800 wide and centred, top corners rounded (16), a grab handle, the rest
// of the window dimmed. It closes on a press outside, on Escape, or when
// dragged down by more than a quarter of its height. Its height follows
// the content, up to `maxHeightRatio` of the window. `dockSize` adds room
// under the content for the dock.
//
//   BottomSheet {
//       id: sheet
//       Column { width: parent.width; … }       // the content
//   }
//   … sheet.open()
Popup {
    id: sheet

    property real dockSize: 0
    property real maxHeightRatio: 9 / 16
    property bool showHandle: true
    // 0 hidden … 1 fully shown; animated on open and close.
    property real reveal: 0
    // How far the sheet is being dragged down.
    property real dragOffset: 0
    // While a finger or the mouse drags the sheet, it follows at once.
    property bool dragging: false
    readonly property real handleArea: showHandle ? 28 : 0

    parent: Overlay.overlay
    modal: true
    dim: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    width: parent ? Math.min(parent.width, AppThemeLight.maxContentWidth) : 0
    height: parent ? Math.min(implicitHeight, parent.height * maxHeightRatio) : implicitHeight
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - height * reveal + dragOffset : 0

    padding: 0
    topPadding: handleArea
    bottomPadding: dockSize

    onAboutToShow: dragOffset = 0

    enter: Transition {
        NumberAnimation { property: "reveal"; from: 0; to: 1; duration: 250; easing.type: Easing.OutCubic }
    }
    exit: Transition {
        NumberAnimation { property: "reveal"; to: 0; duration: 200; easing.type: Easing.InCubic }
    }

    Overlay.modal: Rectangle {
        color: AppThemeLight.scrim
    }

    background: Rectangle {
        objectName: "bottomSheetBackground"
        color: AppThemeLight.white
        radius: AppThemeLight.bottomSheetRadius
        // Square bottom corners.
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: parent.radius
            color: parent.color
        }

        Rectangle {
            objectName: "bottomSheetHandle"
            visible: sheet.showHandle
            width: 40
            height: 4
            radius: 2
            color: AppThemeLight.borderGrey
            anchors.horizontalCenter: parent.horizontalCenter
            y: 12
        }

        DragHandler {
            target: null
            xAxis.enabled: false
            onTranslationChanged: sheet.dragOffset = Math.max(0, translation.y)
            onActiveChanged: {
                sheet.dragging = active
                if (active)
                    return
                if (sheet.dragOffset > sheet.height / 4)
                    sheet.close()
                else
                    sheet.dragOffset = 0
            }
        }
    }

    Behavior on dragOffset {
        enabled: !sheet.dragging
        NumberAnimation { duration: 150; easing.type: Easing.OutCubic }
    }
}
