import QtQuick
import QtQuick.Controls
import Talvo

// First screen of every start: reloads the user and the work count, then
// goes to the introduction or the home screen, and measures the dock size.
// A start that fails says why in French and offers "Réessayer"; a lock held
// by another program is waited for, and tried again every second.
Page {
    id: page
    objectName: "SplashView"
    // A page takes its title as its name only when it was built before
    // assistive tools turned on: the screen is named by its title whenever
    // it was built.
    Accessible.name: title
    ScreenReader.role: Accessible.Pane
    // The name screen readers give the screen.
    title: "Chargement"
    background: Rectangle { color: "white" }

    // Why the start stopped, "" while it goes on.
    property string errorText: ""
    property bool waitingForFile: false

    AppBody {
        anchors.fill: parent
        BusyIndicator {
            id: spinner
            anchors.centerIn: parent
            // Nothing is loading any more once the start has failed, unless
            // it waits for another program.
            running: page.errorText === "" || page.waitingForFile
            visible: running
        }
        Column {
            anchors.top: spinner.bottom
            anchors.topMargin: 16
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width - 54, 600)
            spacing: 16
            visible: page.errorText !== ""

            Text {
                objectName: "splashError"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: page.waitingForFile
                      ? "library.db est utilisé par un autre programme. Talvo attend qu'il le libère et ouvrira votre bibliothèque dès que possible."
                      : page.errorText
                font: AppThemeLight.bodyLarge.font
                color: AppThemeLight.bodyLarge.color
            }
            OutlinedButton {
                objectName: "splashRetry"
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Réessayer"
                onClicked: page.start(true)
            }
        }
    }

    Timer {
        id: waitTimer
        interval: 1000
        running: page.waitingForFile
        repeat: true
        onTriggered: page.start(true)
    }

    function fail(message, busy) {
        errorText = message
        waitingForFile = busy
    }

    function navigateBasedOnIntro() {
        if (!UserProvider.hasUser)
            return
        Navigator.replaceNamed(UserProvider.intro ? "/home" : "/welcome")
    }

    // `again`: after a failure, the file is opened and seeded anew.
    function start(again) {
        if (!(again ? UserProvider.retryStart() : UserProvider.loadUser())) {
            fail(UserProvider.lastError, UserProvider.waitingForFile)
            return
        }
        if (!MediaProvider.refreshMediaCount()) {
            const busy = ErrorChannel.kind === ErrorKind.Busy
            fail(ErrorChannel.take(), busy)
            return
        }
        if (!UserProvider.hasUser) {
            fail("library.db ne contient pas l'utilisateur de Talvo : la bibliothèque n'a pas pu être ouverte.", false)
            return
        }
        fail("", false)
        // The lists that the failed start could not load come in now.
        if (again)
            MediaProvider.retryMedia()
        page.navigateBasedOnIntro()
        // A desktop window has no keyboard inset nor bottom system bar.
        GlobalProvider.setDockSize(GlobalProvider.computeDockSize(0, 0))
    }

    Timer {
        // The next turn of the event loop after opening.
        interval: 0
        running: true
        onTriggered: page.start(false)
    }
}
