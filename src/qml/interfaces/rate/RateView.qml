import QtQuick
import QtQuick.Controls
import Talvo

// The rating control alone, starting at five stars; changes go nowhere.
Page {
    id: page
    objectName: "RateView"
    // A page takes its title as its name only when it was built before
    // assistive tools turned on: the screen is named by its title whenever
    // it was built.
    Accessible.name: title
    ScreenReader.role: Accessible.Pane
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
