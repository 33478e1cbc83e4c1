import QtQuick
import QtQuick.Controls
import Talvo

// The sort control of the list pages: the two-way arrows and "Récent",
// whatever the current order. A tap emits `clicked`.
AbstractButton {
    id: control
    objectName: "sortControl"
    // Read by assistive tools; the label below shows "Récent" whatever the order.
    text: "Trier"

    implicitWidth: implicitContentWidth
    implicitHeight: implicitContentHeight
    padding: 0
    hoverEnabled: true
    // Enter presses it, as Space does; the ring shows the keyboard focus.
    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()
    Accessible.name: control.text
    FocusRing { radius: 6 }

    contentItem: Row {
        spacing: 8
        InternalIcon {
            icon: AppIconsWidgets.dataTransferBoth
            iconColor: AppThemeLight.black
            anchors.verticalCenter: parent.verticalCenter
        }
        StyledText {
            objectName: "sortControlLabel"
            textStyle: AppThemeLight.bodyLargeGrey
            text: "Récent"
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    background: Item {}
}
