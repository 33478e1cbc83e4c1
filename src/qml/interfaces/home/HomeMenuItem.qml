import QtQuick
import QtQuick.Controls
import Talvo

// An entry of the home screen's export menu, in the app's text style.
MenuItem {
    id: item
    implicitHeight: 44
    leftPadding: 16
    rightPadding: 16
    Accessible.name: item.text

    contentItem: StyledText {
        textStyle: AppThemeLight.bodyLarge
        text: item.text
        verticalAlignment: Text.AlignVCenter
    }

    background: Rectangle {
        implicitWidth: 260
        color: item.highlighted ? Qt.rgba(0, 0, 0, 0.06) : AppThemeLight.white
    }
}
