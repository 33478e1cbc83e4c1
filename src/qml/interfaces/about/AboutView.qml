pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Talvo

// "À propos de Talvo": the version and the licence, where the library file
// is, its size and its number of works (with a way to open its folder),
// and the keyboard shortcuts. The close button and Escape go back.
Page {
    id: page
    objectName: "AboutView"
    // Screen readers name the screen by its title bar's title.
    Accessible.name: "À propos de Talvo"
    ScreenReader.role: Accessible.Pane
    background: Rectangle { color: AppThemeLight.white }

    readonly property var shortcuts: [
        ["Ctrl+F", "Rechercher une oeuvre"],
        ["Ctrl+N", "Ajouter une oeuvre"],
        ["Ctrl+I", "Importer depuis un fichier"],
        ["Ctrl+B", "Ouvrir le Bilan"],
        ["Ctrl+V", "Coller une image comme couverture"],
        ["Ctrl+Entrée", "Valider un texte sur plusieurs lignes"],
        ["Échap, Alt+←", "Revenir à l'écran précédent"],
        ["Menu", "Sur le titre « Talvo » : ouvrir le menu"],
        ["Ctrl+Q", "Quitter Talvo"]
    ]

    Component.onCompleted: AboutProvider.refresh()

    header: AppBarCustom {
        title: "À propos de Talvo"
        actions: [
            IconButtonOutline {
                objectName: "aboutCloseButton"
                outlined: false
                text: "Fermer"
                iconSpec: AppIconsWidgets.xmark
                onClicked: Navigator.pop()
            }
        ]
    }

    AppBody {
        anchors.fill: parent
        leftPadding: 16
        rightPadding: 16

        // Clear of the text at its sides, inside the body at its top and
        // bottom (the title bar and the window's edge would hide it there).
        FocusRing {
            target: flick
            offset: 8
            anchors.topMargin: 0
            anchors.bottomMargin: 0
        }

        Flickable {
            id: flick
            objectName: "aboutScroll"
            anchors.fill: parent
            contentWidth: width
            contentHeight: content.implicitHeight + 32
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.vertical: ScrollBar { policy: flick.contentHeight > flick.height ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff }
            // A stop of the keyboard: the arrows, Page Up/Down, Home and End
            // scroll the text, whose lower part a short window hides.
            activeFocusOnTab: true
            Keys.onPressed: event => event.accepted = ViewMath.scrollByKey(flick, event.key)
            Accessible.role: Accessible.Pane
            Accessible.name: "Texte de la page"
            Accessible.description: "Les flèches, Page précédente et Page suivante font défiler le texte"

            Column {
                id: content
                y: 8
                width: flick.width
                spacing: 28

                Row {
                    spacing: 16
                    Image {
                        source: "qrc:/assets/icon/app_icon.png"
                        width: 64
                        height: 64
                        sourceSize.width: 128
                        sourceSize.height: 128
                        smooth: true
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 2
                        StyledText {
                            textStyle: AppThemeLight.headlineLarge
                            text: "Talvo"
                        }
                        StyledText {
                            objectName: "aboutVersion"
                            textStyle: AppThemeLight.bodyMediumGrey
                            text: "Version " + AboutProvider.version
                        }
                    }
                }

                AboutSection {
                    heading: "Licence"
                    width: content.width
                    StyledText {
                        objectName: "aboutLicence"
                        width: parent.width
                        wrapMode: Text.Wrap
                        textStyle: AppThemeLight.bodyMedium
                        text: "Talvo est un logiciel libre : vous pouvez le redistribuer et le modifier selon les termes "
                              + "de la licence publique générale GNU (GPL), version 3 ou, à votre choix, toute version "
                              + "ultérieure. Il est fourni sans aucune garantie."
                    }
                    StyledText {
                        width: parent.width
                        wrapMode: Text.Wrap
                        textStyle: AppThemeLight.bodyMediumGrey
                        text: "Police Poppins sous licence SIL Open Font License 1.1 ; icônes iconoir sous licence MIT."
                    }
                }

                AboutSection {
                    heading: "Bibliothèque"
                    width: content.width
                    TextEdit {
                        objectName: "aboutDatabasePath"
                        width: parent.width
                        readOnly: true
                        selectByMouse: true
                        wrapMode: TextEdit.WrapAnywhere
                        font: AppThemeLight.bodyMedium.font
                        color: AppThemeLight.black
                        text: AboutProvider.databasePath !== "" ? AboutProvider.databasePath
                                                                : "Dossier des documents introuvable"
                        // Reached by Tab, the path is selected and copied by
                        // the keyboard.
                        activeFocusOnTab: true
                        FocusRing { radius: 4 }
                        Accessible.role: Accessible.StaticText
                        Accessible.name: "Fichier de la bibliothèque : " + text
                    }
                    StyledText {
                        objectName: "aboutDatabaseSize"
                        textStyle: AppThemeLight.bodyMediumGrey
                        text: (AboutProvider.databaseSize !== "" ? AboutProvider.databaseSize : "Pas encore créé")
                              + "   ·   " + AboutProvider.worksText(MediaProvider.mediaCount)
                    }
                    OutlinedButton {
                        objectName: "aboutOpenFolder"
                        text: "Ouvrir le dossier"
                        enabled: AboutProvider.databaseFolder !== ""
                        onClicked: if (!AboutProvider.openFolder()) Navigator.showMessage("Le dossier n'a pas pu être ouvert")
                    }
                }

                AboutSection {
                    heading: "Raccourcis clavier"
                    width: content.width
                    Grid {
                        columns: 2
                        columnSpacing: 24
                        rowSpacing: 8
                        Repeater {
                            model: page.shortcuts.length * 2
                            StyledText {
                                required property int index
                                readonly property var entry: page.shortcuts[Math.floor(index / 2)]
                                textStyle: index % 2 === 0 ? AppThemeLight.bodyMediumGrey : AppThemeLight.bodyMedium
                                font.weight: index % 2 === 0 ? Font.DemiBold : Font.Normal
                                text: entry[index % 2]
                                // Each shortcut is read with what it does, in one line.
                                Accessible.name: index % 2 === 0 ? entry[0] + " : " + entry[1] : text
                                Accessible.ignored: index % 2 === 1
                                width: index % 2 === 0 ? implicitWidth : Math.min(implicitWidth, content.width - 150)
                                wrapMode: Text.Wrap
                            }
                        }
                    }
                }
            }
        }
    }
}
