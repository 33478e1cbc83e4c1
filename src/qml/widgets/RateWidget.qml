import QtQuick
import Talvo

// The rating badge drawn over a cover: a white filled star and the whole
// part of the rating, on a 64 % black rounded box.
//
//   RateWidget { rating: media.rating }
Rectangle {
    id: root

    property real rating: 0

    Accessible.role: Accessible.StaticText
    Accessible.name: "Note : " + Math.trunc(rating) + " sur 5"

    implicitWidth: 37
    implicitHeight: 25
    radius: 4
    color: "#a3000000"

    Row {
        id: content
        anchors.fill: parent
        anchors.leftMargin: 4
        anchors.rightMargin: 4
        anchors.topMargin: 2
        anchors.bottomMargin: 2
        spacing: 4

        InternalIcon {
            objectName: "rateWidgetStar"
            icon: AppIconsWidgets.starSolid
            size: 13
            color: AppThemeLight.white
            anchors.verticalCenter: parent.verticalCenter
        }

        StyledText {
            objectName: "rateWidgetText"
            textStyle: AppThemeLight.bodyMediumWhite
            text: Math.trunc(root.rating).toString()
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
