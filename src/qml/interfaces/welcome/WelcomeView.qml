pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Talvo

// The first-run introduction: three pages that advance every
// `progressDuration` ms, each showing its progress, and a "Commencer"
// button. Finishing it (`begin`) stores that the introduction was seen and
// goes back to the splash screen.
Page {
    id: view
    objectName: "WelcomeView"
    // A page takes its title as its name only when it was built before
    // assistive tools turned on: the screen is named by its title whenever
    // it was built.
    Accessible.name: title
    ScreenReader.role: Accessible.Pane
    // The name screen readers give the screen.
    title: "Bienvenue"
    background: Rectangle { color: AppThemeLight.white }

    // Time a page stays before the next one comes.
    property int progressDuration: AppThemeLight.welcomeStepDuration
    // The page covering more than half of the view.
    property int currentPage: 0
    property real progress: 0
    readonly property int pageCount: pages.length
    readonly property bool paused: progressAnimation.paused
    readonly property bool moving: moveAnimation.running
    readonly property alias pager: pager
    property bool _begun: false

    readonly property var pages: [
        {
            background: AppThemeLight.white,
            smallTitle: "Evaluer des Œuvres.",
            headline: "Son propre noyeau d'évaluation d'oeuvres",
            logo: "qrc:/assets/images/app_icon_black.jpg",
            picture: "qrc:/assets/images/welcome_1.png",
        },
        {
            background: AppThemeLight.white,
            smallTitle: "Vers d’autres perspectives.",
            headline: "L’ajouter à la liste d’envies pour ne pas l’oublier.",
            logo: "qrc:/assets/images/app_icon_black.jpg",
            picture: "qrc:/assets/images/welcome_2.png",
        },
        {
            background: AppThemeLight.black,
            smallTitle: "Interne.",
            headline: "Données stockées localement.",
            logo: "qrc:/assets/images/app_icon_white.jpg",
            picture: "qrc:/assets/images/welcome_3.png",
        },
    ]

    // Ends the introduction, once.
    function begin() {
        if (_begun)
            return
        _begun = true
        progressAnimation.stop()
        UserProvider.markIntroSeen()
        Navigator.replaceNamed("/splash")
    }

    // Moves the pager to `index` over 300 ms.
    function goToPage(index) {
        const target = Math.max(0, Math.min(pageCount - 1, index)) * pager.width
        moveAnimation.stop()
        moveAnimation.to = target
        moveAnimation.start()
    }

    function restartProgress() {
        if (_begun)
            return
        progressAnimation.stop()
        progress = 0
        progressAnimation.start()
    }

    // Runs the current page's progress to its end at once, as if its time
    // had passed.
    function completeProgress() {
        if (progressAnimation.running)
            progressAnimation.complete()
    }

    function pauseProgress() {
        if (progressAnimation.running && !progressAnimation.paused)
            progressAnimation.pause()
    }

    function resumeProgress() {
        if (progressAnimation.paused)
            progressAnimation.resume()
    }

    function _onProgressCompleted() {
        if (currentPage > 1) {
            begin()
            return
        }
        goToPage(currentPage + 1)
        restartProgress()
    }

    function _onButtonPressed(index) {
        if (index >= pageCount - 1)
            begin()
        else
            goToPage(index + 1)
    }

    NumberAnimation {
        id: progressAnimation
        target: view
        property: "progress"
        from: 0
        to: 1
        duration: view.progressDuration
        easing.type: Easing.Linear
        onFinished: view._onProgressCompleted()
    }

    NumberAnimation {
        id: moveAnimation
        target: pager
        property: "contentX"
        duration: AppThemeLight.pageSlideDuration
        easing.type: Easing.Bezier
        easing.bezierCurve: [0.42, 0, 0.58, 1, 1, 1]
    }

    ListView {
        id: pager
        objectName: "welcomePager"
        anchors.fill: parent
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        boundsBehavior: Flickable.DragAndOvershootBounds
        highlightRangeMode: ListView.NoHighlightRange
        flickableDirection: Flickable.HorizontalFlick
        cacheBuffer: width * 3
        clip: true
        model: view.pages

        // The page covering more than half of the view.
        readonly property int pageUnderView: width > 0
                                             ? Math.max(0, Math.min(view.pageCount - 1, Math.round(contentX / width)))
                                             : 0
        onPageUnderViewChanged: {
            view.currentPage = pageUnderView
            view.restartProgress()
        }
        // Keep the page in place when the window is resized.
        onWidthChanged: {
            if (!moveAnimation.running && !moving)
                contentX = view.currentPage * width
        }
        onMovementStarted: moveAnimation.stop()

        delegate: WelcomePage {
            required property int index
            required property var modelData
            objectName: "welcomePage" + (index + 1)
            width: pager.width
            height: pager.height
            color: modelData.background
            smallTitle: modelData.smallTitle
            headline: modelData.headline
            logo: modelData.logo
            picture: modelData.picture
            currentPage: view.currentPage
            progress: view.progress
            dockSize: GlobalProvider.dockSize
            onButtonPressed: view._onButtonPressed(index)
            onHoldStarted: view.pauseProgress()
            onHoldEnded: view.resumeProgress()
        }
    }

    Component.onCompleted: restartProgress()
}
