import QtQuick
import QtQuick.Controls
import Talvo

// A multi-line field with the screens' decoration: white fill, an outline
// of radius 20 in 0xFFEBECEE, a 0xFF576067 hint. It grows with its text
// from `minLines` up to `maxLines` lines, then scrolls. `errorText`, when
// not empty, shows under the box.
//
//   AppTextArea { placeholderText: "Votre avis"; maxLines: 8; text: form.review
//                 onTextChanged: form.review = text }
Item {
    id: root

    property alias text: area.text
    property alias placeholderText: area.placeholderText
    property alias readOnly: area.readOnly
    property alias textArea: area
    property int minLines: 3
    property int maxLines: 6
    property string errorText: ""
    property textStyle textStyle: AppThemeLight.bodyLarge
    readonly property bool hasError: errorText !== ""
    readonly property real lineHeight: fontMetrics.height
    readonly property real boxHeight: box.height
    readonly property alias errorLabel: errorLabel

    signal editingFinished()

    implicitWidth: 280
    implicitHeight: box.height + (hasError ? errorLabel.implicitHeight + 4 : 0)

    FontMetrics {
        id: fontMetrics
        font: root.textStyle.font
    }

    Rectangle {
        id: box
        objectName: "textAreaBackground"
        width: parent.width
        readonly property real padding: 16
        readonly property real lines: Math.max(root.minLines,
                                               Math.min(root.maxLines, Math.ceil(area.contentHeight / Math.max(1, root.lineHeight))))
        height: lines * root.lineHeight + 2 * padding
        color: AppThemeLight.white
        radius: AppThemeLight.customInputRadius
        border.width: 1
        border.color: root.hasError ? AppThemeLight.red : AppThemeLight.borderGrey

        FocusRing {
            source: area
            radius: box.radius + 2
        }

        Flickable {
            id: flick
            anchors.fill: parent
            anchors.margins: 1
            anchors.topMargin: box.padding - 1
            anchors.bottomMargin: box.padding - 1
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            interactive: contentHeight > height
            ScrollBar.vertical: ScrollBar { policy: flick.interactive ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff }

            TextArea.flickable: TextArea {
                id: area
                objectName: "textArea"
                font: root.textStyle.font
                color: root.textStyle.color
                placeholderTextColor: AppThemeLight.grey
                selectionColor: AppThemeLight.paleBlue
                selectedTextColor: AppThemeLight.black
                wrapMode: TextEdit.Wrap
                leftPadding: 15
                rightPadding: 15
                topPadding: 0
                bottomPadding: 0
                background: null
                onEditingFinished: root.editingFinished()
                Accessible.name: root.placeholderText
            }
        }
    }

    Text {
        id: errorLabel
        objectName: "textAreaError"
        visible: root.hasError
        x: 16
        y: box.height + 4
        width: root.width - 32
        text: root.errorText
        font: AppThemeLight.bodySmall.font
        color: AppThemeLight.red
        wrapMode: Text.Wrap
    }
}
