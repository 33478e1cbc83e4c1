import QtQuick
import Talvo

// The empty state of the list pages: a search badge, "Aucune œuvre n’a été
// trouvé", the page's `message`, and two buttons, "Réinitialiser" (runs
// `onReset`) and "Ajouter à la liste" (runs `onAdd`), wrapping onto two
// lines when narrow. As wide as it is given; as tall as its content.
//
//   NoDataWidget { width: parent.width; message: "…"; onReset: …; onAdd: … }
Item {
    id: root
    objectName: "noDataWidget"

    property string message: ""
    signal reset()
    signal add()

    implicitWidth: 320
    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: root.width
        spacing: 0

        Rectangle {
            objectName: "noDataBadge"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 40
            height: 40
            radius: 8
            color: "#EEEEEE"
            border.width: 1
            border.color: AppThemeLight.borderGrey
            InternalIcon {
                anchors.centerIn: parent
                icon: AppIconsWidgets.search
            }
        }

        Item { width: 1; height: 8 }

        StyledText {
            objectName: "noDataTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textStyle: AppThemeLight.bodyLarge
            text: "Aucune œuvre n’a été trouvé"
        }

        Item { width: 1; height: 8 }

        StyledText {
            objectName: "noDataMessage"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textStyle: AppThemeLight.bodyMediumLightGrey
            text: root.message
        }

        Item { width: 1; height: 16 }

        // Both buttons on one centred line when they fit, else one per line.
        Item {
            readonly property bool oneLine: resetButton.implicitWidth + 16 + addButton.implicitWidth <= width
            width: parent.width
            height: oneLine ? Math.max(resetButton.height, addButton.height)
                            : resetButton.height + 16 + addButton.height

            FlatTextButton {
                id: resetButton
                objectName: "noDataReset"
                text: "Réinitialiser"
                height: 40
                x: parent.oneLine ? (parent.width - implicitWidth - 16 - addButton.implicitWidth) / 2
                                  : (parent.width - implicitWidth) / 2
                y: parent.oneLine ? (parent.height - height) / 2 : 0
                onClicked: root.reset()
            }

            OutlinedButton {
                id: addButton
                objectName: "noDataAdd"
                text: "Ajouter à la liste"
                textStyle: AppThemeLight.bodyLarge
                foregroundColor: AppThemeLight.black
                leadingIcon: ({ name: "plus", size: 16, color: AppThemeLight.black })
                height: Math.max(40, implicitHeight)
                x: parent.oneLine ? resetButton.x + resetButton.implicitWidth + 16 : (parent.width - implicitWidth) / 2
                y: parent.oneLine ? (parent.height - height) / 2 : resetButton.height + 16
                background: Rectangle {
                    objectName: "noDataAddBackground"
                    radius: AppThemeLight.pillRadius
                    color: AppThemeLight.white
                    border.width: 1
                    border.color: AppThemeLight.borderGrey
                }
                onClicked: root.add()
            }
        }
    }
}
