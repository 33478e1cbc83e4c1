import QtQuick
import QtQuick.Controls
import Talvo

// First screen of every start: reloads the user and the work count, then
// goes to the introduction or the home screen, and measures the dock size.
Page {
    id: page
    objectName: "SplashView"
    background: Rectangle { color: "white" }

    AppBody {
        anchors.fill: parent
        BusyIndicator {
            id: spinner
            anchors.centerIn: parent
            // Nothing is loading any more once the file has been refused.
            running: UserProvider.lastError === ""
            visible: running
        }
        // Shown only when the database cannot be used, instead of spinning
        // forever without a word.
        Text {
            objectName: "splashError"
            anchors.top: spinner.bottom
            anchors.topMargin: 16
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width - 54, 600)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            visible: text !== ""
            text: UserProvider.lastError
            font: AppThemeLight.bodyLarge.font
            color: AppThemeLight.bodyLarge.color
        }
    }

    function navigateBasedOnIntro() {
        if (!UserProvider.hasUser)
            return
        Navigator.replaceNamed(UserProvider.intro ? "/home" : "/welcome")
    }

    Timer {
        // The next turn of the event loop after opening.
        interval: 0
        running: true
        onTriggered: {
            if (!UserProvider.loadUser())
                return
            if (!MediaProvider.refreshMediaCount())
                return
            page.navigateBasedOnIntro()
            // A desktop window has no keyboard inset nor bottom system bar.
            GlobalProvider.setDockSize(GlobalProvider.computeDockSize(0, 0))
        }
    }
}
