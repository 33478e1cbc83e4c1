import QtQuick
import QtQuick.Controls
import Talvo

// The add-work wizard: title and status, genres, cover and, except for a
// wished-for work, the review with its rating. Values are gathered in
// MediaFormProvider; each page is validated before it is left, and the
// title must be unused to leave the first page.
Page {
    id: wizard
    objectName: "AddMediaView"
    // A page takes its title as its name only when it was built before
    // assistive tools turned on: the screen is named by its title whenever
    // it was built.
    Accessible.name: title
    ScreenReader.role: Accessible.Pane
    // The name screen readers give the screen.
    title: "Ajouter une oeuvre, étape " + (wizard.currentIndex + 1) + " sur " + wizard.pageCount

    // The page shown, and the one the bottom bar is built for.
    property int currentIndex: 0
    // A wished-for work has no review page.
    readonly property int pageCount: MediaFormProvider.statut === StatusEnum.Desired ? 3 : 4
    readonly property bool isLastPage: currentIndex === pageCount - 1
    readonly property bool animating: slide.running
    readonly property var pages: [page1, page2, page3, page4]

    readonly property alias closeButton: closeButton
    readonly property alias importButton: importButton
    readonly property alias closeDialog: closeDialog
    readonly property alias backButton: backButton
    readonly property alias mainButton: mainButton
    readonly property alias rateLoader: rateLoader
    readonly property alias pageIndex: pageIndicator

    // Where the page view stands, in pages; animated between two indices.
    property real _position: 0

    background: Rectangle { color: AppThemeLight.white }

    header: AppBarCustom {
        title: "Ajouter"
        actions: [
            // The first works may come from another service's export
            // instead of being typed one by one.
            FlatTextButton {
                id: importButton
                objectName: "wizardImportButton"
                text: "Importer depuis un fichier…"
                visible: MediaProvider.mediaCount === 0
                onClicked: ImportProvider.chooseFile()
            },
            IconButtonOutline {
                id: closeButton
                outlined: false
                objectName: "closeButton"
                text: "Fermer"
                // The first work has to be added: no way out then.
                visible: MediaProvider.mediaCount > 0
                iconSpec: AppIconsWidgets.xmark
                // A running save ends by closing the wizard itself.
                onClicked: if (!MediaFormProvider.saving) closeDialog.open()
            }
        ]
    }

    // Room taken by the bottom bar: message bubbles go above it.
    readonly property real snackbarClearance: body.bottomPadding + bottomBar.height

    Component.onCompleted: {
        _emptyAtStart = MediaProvider.mediaCount === 0
        // A picture picked in a wizard left unsaved never becomes this
        // work's cover.
        MediaFormProvider.begin()
        // The 6.4 qmllint takes Qt.callLater for a property that may not be a method.
        Qt.callLater(() => MediaFormProvider.setRating(1.0)) // qmllint disable type
    }

    // Escape asks before leaving, as the close button does; the first work
    // has no way out. Enter (Ctrl+Enter in the review) presses the main button.
    function keyBack() {
        if (closeButton.visible)
            closeButton.clicked()
    }
    function keySubmit() {
        mainButton.clicked()
    }
    // Ctrl+V on the photo page takes the clipboard's image as the cover.
    function keyPaste() {
        if (currentIndex === 2)
            page3.picker.dropArea.paste()
    }
    Keys.onReturnPressed: keySubmit()
    Keys.onEnterPressed: keySubmit()

    function _validateForm() {
        if (currentIndex < 0 || currentIndex > 3)
            return false
        return pages[currentIndex].validate()
    }

    function _changePage(target) {
        if (target < 0 || target >= pageCount)
            return
        if (!_validateForm())
            return
        if (currentIndex === 0) {
            // Says whether the title is taken or why it could not be checked.
            const nameError = MediaFormProvider.nameError()
            if (nameError !== "") {
                Navigator.showSnackbar(nameError)
                page1.titleField.forceActiveFocus()
                return
            }
            wizard.forceActiveFocus()
        }
        if (currentIndex === 3)
            wizard.forceActiveFocus()
        slide.stop()
        slide.from = _position
        slide.to = target
        slide.start()
        currentIndex = target
        // The keyboard goes with the page: no field of a page out of view
        // keeps it (Ctrl+V would paste into it).
        if (target === 3)
            page4.takeFocus()
        else if (!KeyboardFocus.focusFirst(pages[target]))
            pages[target].forceActiveFocus()
    }

    function submit() {
        // Once stored, taps while the wizard slides away add nothing more.
        if (MediaFormProvider.saved || MediaFormProvider.saving || !_validateForm())
            return
        // The cover is read on a worker; the outcome comes back in onSaveFinished.
        MediaFormProvider.startSave()
    }

    Connections {
        target: MediaFormProvider
        function onSaveFinished(id, thumbnail) {
            // A failure is shown by the error channel; the wizard stays as
            // typed. The count, the selection and the lists follow the save.
            if (id < 0)
                return
            if (MediaFormProvider.statut === StatusEnum.Desired)
                Navigator.showSnackbar("Ajouté à la liste des envies", thumbnail, null)
            else
                Navigator.showSnackbar("Ajouté à la liste des oeuvres", thumbnail, () => Navigator.pushNamed("/media"))
            MediaFormProvider.resetMediaForm()
            wizard._focusBelowAfterSave()
            wizard._close()
        }
    }

    // The screen below (the home screen) puts the focus on a control in full
    // view, where the next work is added, not on whatever it held before.
    function _focusBelowAfterSave() {
        const view = wizard.StackView.view
        const below = view && wizard.StackView.index > 0 ? view.get(wizard.StackView.index - 1) : null
        const name = "focusAfterAdd"
        const focusAfterAdd = below ? below[name] : undefined
        if (typeof focusAfterAdd === "function")
            Qt.callLater(focusAfterAdd) // qmllint disable type
    }

    // Opened on an empty library, the wizard has done its job once an
    // import wrote works: it leaves with the preview.
    property bool _emptyAtStart: false
    Connections {
        target: ImportProvider
        enabled: wizard._emptyAtStart
        function onFinished(written) {
            const view = wizard.StackView.view
            if (!written || !view || wizard.StackView.index < 1)
                return
            Navigator.popTo(view.get(wizard.StackView.index - 1))
        }
    }

    function _close() {
        const view = wizard.StackView.view
        if (view && view.currentItem === wizard)
            Navigator.pop()
    }

    NumberAnimation {
        id: slide
        target: wizard
        property: "_position"
        duration: AppThemeLight.pageSlideDuration
        // Ease-in-out (0.42, 0, 0.58, 1).
        easing.type: Easing.BezierSpline
        easing.bezierCurve: [0.42, 0.0, 0.58, 1.0, 1.0, 1.0]
    }

    AppBody {
        id: body
        anchors.fill: parent
        leftPadding: 16
        rightPadding: 16
        topPadding: 8
        // Kept clear of the dock; an on-screen keyboard never shows here.
        bottomPadding: 16 + GlobalProvider.dockSize

        Item {
            id: viewport
            objectName: "pageView"
            anchors.top: parent.top
            anchors.bottom: bottomBar.top
            anchors.bottomMargin: 16
            width: parent.width
            clip: true

            // Pages sit side by side; only _changePage moves them.
            Item {
                id: strip
                x: -wizard._position * viewport.width
                width: viewport.width * 4
                height: viewport.height

                AddMedia1 {
                    id: page1
                    // Pages out of view hold no focus: Tab stays on the page shown.
                    visible: wizard.currentIndex === 0 || wizard.animating
                    x: 0
                    width: viewport.width
                    height: viewport.height
                }
                AddMedia2 {
                    id: page2
                    // Pages out of view hold no focus: Tab stays on the page shown.
                    visible: wizard.currentIndex === 1 || wizard.animating
                    x: viewport.width
                    width: viewport.width
                    height: viewport.height
                }
                AddMedia3 {
                    id: page3
                    // Pages out of view hold no focus: Tab stays on the page shown.
                    visible: wizard.currentIndex === 2 || wizard.animating
                    x: 2 * viewport.width
                    width: viewport.width
                    height: viewport.height
                }
                AddMedia4 {
                    id: page4
                    x: 3 * viewport.width
                    width: viewport.width
                    height: viewport.height
                    visible: wizard.pageCount === 4 && (wizard.currentIndex === 3 || wizard.animating)
                }
            }
        }

        Column {
            id: bottomBar
            objectName: "wizardBottomBar"
            anchors.bottom: parent.bottom
            width: parent.width
            spacing: 16

            Loader {
                id: rateLoader
                objectName: "rateLoader"
                anchors.horizontalCenter: parent.horizontalCenter
                active: wizard.currentIndex === 3
                visible: active
                sourceComponent: Component {
                    Rate {
                        objectName: "wizardRate"
                        initialRating: MediaFormProvider.hasRating ? MediaFormProvider.rating : 1
                        onRated: (v) => MediaFormProvider.setRating(v)
                    }
                }
            }

            SlidePageIndex {
                id: pageIndicator
                objectName: "slidePageIndex"
                anchors.horizontalCenter: parent.horizontalCenter
                currentIndex: wizard.currentIndex
                pageCount: wizard.pageCount
            }

            Item {
                width: parent.width
                height: mainButton.height

                OutlinedButton {
                    id: backButton
                    objectName: "backButton"
                    visible: wizard.currentIndex > 0
                    width: (parent.width - 16) / 3
                    height: mainButton.height
                    text: "Retour"
                    onClicked: wizard._changePage(wizard.currentIndex - 1)
                }

                ConfirmCheckButton {
                    id: mainButton
                    objectName: "mainButton"
                    x: backButton.visible ? backButton.width + 16 : 0
                    width: parent.width - x
                    text: wizard.isLastPage ? "Terminer" : "Continuer"
                    busy: MediaFormProvider.saving
                    marked: wizard.isLastPage
                    markName: "finishMark"
                    onClicked: {
                        if (wizard.isLastPage)
                            wizard.submit()
                        else
                            wizard._changePage(wizard.currentIndex + 1)
                    }
                }
            }
        }
    }

    CloseAddMediaDialog {
        id: closeDialog
        objectName: "closeDialog"
        onConfirmed: wizard._close()
    }
}
