import QtQuick
import QtQuick.Controls
import Talvo

// The rating control alone, starting at five stars; changes go nowhere.
Page {
    id: page
    objectName: "RateView"
    // The name screen readers give the screen.
    title: "Note"
    background: Rectangle { color: AppThemeLight.white }

    readonly property alias rate: rate

    AppBody {
        anchors.fill: parent

        Rate {
            id: rate
            objectName: "rateViewRate"
            width: parent.width
            initialRating: 5
            onRated: value => {}
        }
    }
}
