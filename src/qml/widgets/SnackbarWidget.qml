import QtQuick
import Talvo

// The message bubble: black, 244 wide, radius 16, a 56-high row inside
// 8 of padding left and right: an optional 40 × 40 thumbnail, then the
// message. A message read at a glance (a confirmation) holds on one line;
// a longer one, a failure's, is read whole: it goes on as many lines as it
// needs (`wraps`) and the bubble grows to hold them.
// A tap anywhere on it emits `tapped`. Shown by SnackbarHost.
Rectangle {
    id: bubble

    property string message: ""
    // An image URL ("image://cover/…", "file:///…"); empty for none.
    property string imageSource: ""
    readonly property bool wraps: label.lineCount > 1
    readonly property alias messageLabel: label
    readonly property alias thumbnail: thumb

    signal tapped()

    width: AppThemeLight.snackbarWidth
    height: Math.max(AppThemeLight.snackbarRowHeight, label.implicitHeight + 16)
    radius: AppThemeLight.snackbarRadius
    color: AppThemeLight.black

    Row {
        id: row
        x: AppThemeLight.snackbarHorizontalPadding
        width: bubble.width - 2 * AppThemeLight.snackbarHorizontalPadding
        height: bubble.height
        spacing: thumb.visible ? 8 : 0

        RoundedImage {
            id: thumb
            objectName: "snackbarThumbnail"
            visible: bubble.imageSource !== ""
            width: visible ? AppThemeLight.snackbarThumbSize : 0
            height: AppThemeLight.snackbarThumbSize
            anchors.verticalCenter: parent.verticalCenter
            radius: AppThemeLight.snackbarThumbRadius
            maskColor: bubble.color
            source: bubble.imageSource
        }

        Text {
            id: label
            objectName: "snackbarMessage"
            width: row.width - thumb.width - row.spacing
            height: row.height
            text: bubble.message
            wrapMode: Text.Wrap
            font: AppThemeLight.bodySmallLightWhite.font
            color: AppThemeLight.bodySmallLightWhite.color
            verticalAlignment: Text.AlignVCenter
        }
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: bubble.tapped()
        Accessible.role: Accessible.Button
        Accessible.name: bubble.message
        Accessible.ignored: !bubble.visible
        Accessible.onPressAction: bubble.tapped()
    }
}
