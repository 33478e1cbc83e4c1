pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Talvo

// The main screen: a title bar (icon, name, search and add), the library or
// wishlist page chosen by GlobalProvider.menuIndex, and the floating menu
// that switches between them.
Page {
    id: page
    objectName: "HomeView"
    // A page takes its title as its name only when it was built before
    // assistive tools turned on: the screen is named by its title whenever
    // it was built.
    Accessible.name: title
    ScreenReader.role: Accessible.Pane
    // The name screen readers give the screen.
    title: GlobalProvider.menuIndex === 1 ? "Liste d'envies" : "Bibliothèque"
    background: Rectangle { color: AppThemeLight.white }

    // The two pages, by menu position.
    readonly property list<url> _widgetOptions: [Qt.resolvedUrl("medias/MediasView.qml"),
                                           Qt.resolvedUrl("whishlist/WishlistView.qml")]
    readonly property int menuIndex: GlobalProvider.menuIndex
    // No on-screen keyboard on a desktop window: the dock room always applies.
    readonly property real bottomRoom: GlobalProvider.dockSize
    // Message bubbles go above the menu bar.
    readonly property real snackbarClearance: bottomRoom + navigationBar.height
    readonly property alias pageArea: pageArea
    readonly property alias navigationBar: navigationBar
    property bool _firstFrameDone: false

    function _onItemTapped(index) {
        GlobalProvider.setMenuIndex(index)
    }

    // Ctrl+F and Ctrl+N, as the title bar's two actions.
    function keyFind() {
        Navigator.pushNamed("/search")
    }
    function keyNew() {
        Navigator.showBottomSheetAddMedia()
    }
    // Once a work is added.
    function focusAfterAdd() {
        addButton.forceActiveFocus(Qt.TabFocusReason)
    }
    // Ctrl+B.
    function keyBilan() {
        Navigator.pushNamed("/bilan")
    }

    function exportDatabase() {
        AppFunctions.exportDatabase()
    }
    function exportWorksCsv() {
        AppFunctions.exportWorksCsv()
    }

    // Under the button it was opened from, its right edge on the button's;
    // under the title, from its left edge.
    function openActionsMenu(from, byKeyboard) {
        const x = from === productName ? 0 : from.width - actionsMenu.width
        actionsMenu.openAt(from, x, from.height + 4, byKeyboard)
    }

    function _afterFirstFrame() {
        if (_firstFrameDone)
            return
        _firstFrameDone = true
        MediaProvider.refreshMediasSearch()
        // Not over an import already asked for (Ctrl+I, a file given at
        // start): the import is the way in then.
        const onTop = page.StackView.view && page.StackView.view.currentItem === page
        if (MediaProvider.mediaCount === 0 && onTop && ImportProvider.step === ImportProvider.Idle)
            Navigator.pushNamed("/add_media")
    }

    Component.onCompleted: AppFunctions.logDatabasePath()

    Connections {
        target: page.Window.window
        enabled: !page._firstFrameDone
        function onFrameSwapped() { page._afterFirstFrame() }
    }

    Connections {
        target: AppFunctions
        function onMessageRequested(text) { Navigator.showMessage(text) }
        // A failure in the same bar, taken from the error channel so that
        // no bubble repeats it.
        function onExportFailed() { Navigator.showMessage(ErrorChannel.take()) }
        // The export's progress stays on screen until its outcome replaces it.
        function onExportProgressed(text) { Navigator.showMessage(text, true) }
    }

    header: AppBarCustom {
        objectName: "homeAppBar"
        titleItem: Row {
            spacing: 8

            Image {
                objectName: "homeAppIcon"
                source: "qrc:/assets/icon/app_icon.png"
                width: 40
                height: 40
                sourceSize.width: 80
                sourceSize.height: 80
                smooth: true
                anchors.verticalCenter: parent.verticalCenter
            }

            StyledText {
                id: productName
                objectName: "homeTitle"
                textStyle: AppThemeLight.bodyLargeSemiBold
                text: "Talvo"
                anchors.verticalCenter: parent.verticalCenter

                TapHandler {
                    onTapped: page.exportDatabase()
                    onLongPressed: page.openActionsMenu(productName, false)
                }
                // A right click or a long press opens the home screen's menu.
                TapHandler {
                    acceptedButtons: Qt.RightButton
                    onTapped: page.openActionsMenu(productName, false)
                }
                // Looks like a title; the keyboard and assistive tools still
                // reach the export behind it.
                activeFocusOnTab: true
                Accessible.role: Accessible.Button
                Accessible.name: "Talvo"
                Accessible.description: "Copier la base de données"
                Accessible.onPressAction: page.exportDatabase()
                Keys.onReturnPressed: page.exportDatabase()
                Keys.onEnterPressed: page.exportDatabase()
                Keys.onSpacePressed: page.exportDatabase()
                Keys.onMenuPressed: page.openActionsMenu(productName, true)
                FocusRing { radius: 6 }
            }
        }
        actions: [
            IconButtonOutline {
                objectName: "homeSearchButton"
                size: 40
                outlined: false
                text: "Rechercher"
                iconSpec: AppIconsWidgets.search
                onClicked: Navigator.pushNamed("/search")
            },
            IconButtonOutline {
                id: addButton
                objectName: "homeAddButton"
                size: 40
                outlined: false
                text: "Ajouter une oeuvre"
                iconSpec: AppIconsWidgets.plus
                onClicked: Navigator.showBottomSheetAddMedia()
            },
            IconButtonOutline {
                id: moreButton
                objectName: "homeMoreButton"
                size: 40
                outlined: false
                text: "Plus d'actions"
                iconSpec: AppIconsWidgets.moreVert
                // Its name would lie over the menu it opened.
                ToolTip.visible: !actionsMenu.opened && (hovered || visualFocus)
                // Opened by a key, the menu highlights its first entry.
                property bool _byKey: false
                Keys.onPressed: _byKey = true
                onClicked: {
                    page.openActionsMenu(moreButton, _byKey)
                    _byKey = false
                }
            }
        ]
    }

    // The app's actions beyond the pages, opened from the title bar's last
    // button or from the title itself. One entry per action.
    AppMenu {
        id: actionsMenu
        objectName: "homeActionsMenu"
        // Read as the menu's name.
        title: "Plus d'actions"

        HomeMenuItem {
            objectName: "homeBilan"
            text: "Bilan"
            onTriggered: page.keyBilan()
        }
        HomeMenuItem {
            objectName: "homeImport"
            text: "Importer depuis un fichier…"
            onTriggered: ImportProvider.chooseFile()
        }
        HomeMenuItem {
            objectName: "homeExportCsv"
            text: "Exporter en CSV"
            onTriggered: page.exportWorksCsv()
        }
        HomeMenuItem {
            objectName: "homeExportDatabase"
            text: "Copier la base de données"
            onTriggered: page.exportDatabase()
        }
        HomeMenuItem {
            objectName: "homeBackups"
            text: "Sauvegardes…"
            onTriggered: Navigator.pushNamed("/backups")
        }
        HomeMenuItem {
            objectName: "homeAbout"
            text: "À propos de Talvo"
            onTriggered: Navigator.pushNamed("/about")
        }
        HomeMenuItem {
            objectName: "homeQuit"
            text: "Quitter"
            onTriggered: page.Window.window.close()
        }
    }

    // A file dropped anywhere on the screen is read as an export of another
    // service; the preview opens over the screen.
    DropArea {
        id: importDrop
        objectName: "homeImportDrop"
        anchors.fill: parent
        z: 2
        onEntered: drag => {
            drag.accepted = drag.hasUrls
            if (drag.hasUrls)
                drag.acceptProposedAction()
        }
        onDropped: drop => {
            if (!drop.hasUrls)
                return
            drop.acceptProposedAction()
            if (drop.urls.length !== 1)
                Navigator.showMessage("Un seul fichier à la fois")
            else if (ImportProvider.busy)
                Navigator.showMessage("Un import est déjà en cours")
            else if (!ImportProvider.openFile(drop.urls[0]))
                Navigator.showMessage("Seul un fichier de cet ordinateur peut être importé")
        }

        Rectangle {
            objectName: "homeImportDropHighlight"
            anchors.fill: parent
            anchors.margins: 8
            radius: 16
            visible: importDrop.containsDrag
            color: Qt.rgba(0.18, 0.43, 0.92, 0.08)
            border.width: 3
            border.color: "#2F6FEB"

            StyledText {
                anchors.centerIn: parent
                textStyle: AppThemeLight.bodyLargeSemiBold
                text: "Déposer le fichier pour l'importer"
            }
        }
    }

    // The pages take the whole width less 27 on each side: the library grid
    // uses it for its columns; each page limits its own blocks to 800.
    Item {
        id: body
        anchors.fill: parent
        anchors.leftMargin: 27
        anchors.rightMargin: 27
        anchors.bottomMargin: page.bottomRoom

        Item {
            id: pageArea
            objectName: "homePageArea"
            anchors.fill: parent

            Repeater {
                model: page._widgetOptions

                Loader {
                    id: pageLoader
                    required property int index
                    required property url modelData
                    readonly property bool current: index === page.menuIndex
                    objectName: index === 0 ? "homeMediasPage" : "homeWishlistPage"
                    anchors.fill: parent
                    source: modelData
                    opacity: current ? 1 : 0
                    visible: opacity > 0
                    enabled: current
                    z: current ? 1 : 0
                    Behavior on opacity { NumberAnimation { duration: AppThemeLight.pageFadeDuration } }

                    // The library page keeps its error state above the menu bar.
                    Binding {
                        when: pageLoader.index === 0 && pageLoader.status === Loader.Ready
                        target: pageLoader.item
                        property: "bottomClearance"
                        value: navigationBar.height
                    }
                }
            }
        }

        BottomNavigationWidget {
            id: navigationBar
            objectName: "bottomNavigation"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            backdrop: pageArea
            menuIndex: page.menuIndex
            onItemTapped: index => page._onItemTapped(index)
        }
    }
}
