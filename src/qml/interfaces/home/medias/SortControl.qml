import QtQuick
import QtQuick.Controls
import Talvo

// The sort control of the list pages: the two-way arrows and "Récent",
// whatever the current order. A tap emits `clicked`.
AbstractButton {
    id: control
    objectName: "sortControl"

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight
    padding: 0
    hoverEnabled: true

    contentItem: Row {
        id: row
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
