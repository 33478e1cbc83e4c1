import QtQuick
import Talvo

// Opens the import preview of the files Talvo was started with, or that a
// later start handed over, one at a time, once the window has left its
// splash and welcome screens (which replace themselves and would take the
// preview with them). The root window holds one.
Item {
    id: launch
    readonly property var navigatorStack: Navigator.stack
    readonly property Item topScreen: navigatorStack ? navigatorStack.currentItem : null
    readonly property bool ready: OpenRequests.pending && navigatorStack !== null && !navigatorStack.busy && topScreen !== null
                                  && topScreen.objectName !== "SplashView" && topScreen.objectName !== "WelcomeView"
                                  && !ImportProvider.busy

    function openNext() {
        if (!ready)
            return
        const file = OpenRequests.takeNext()
        if (!ImportProvider.openFile(file))
            Navigator.showMessage("Seul un fichier de cet ordinateur peut être importé")
    }

    onReadyChanged: if (ready) Qt.callLater(openNext) // qmllint disable type
}
