import QtQuick
import Talvo

// The message bubble: black, 244 wide, radius 16, a 56-high row inside
// 8 of padding left and right: an optional 40 × 40 thumbnail, then the
// message on one line, cut with an ellipsis when it does not fit.
// A failure's message (`wraps`) must be read whole: it takes up to three
// lines and the bubble grows to hold them.
// A tap anywhere on it emits `tapped`. Shown by SnackbarHost.
Rectangle {
    id: bubble

    property string message: ""
    // An image URL ("image://cover/…", "file:///…"); empty for none.
    property string imageSource: ""
    property bool wraps: false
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
            wrapMode: bubble.wraps ? Text.Wrap : Text.NoWrap
            font: AppThemeLight.bodySmallLightWhite.font
            color: AppThemeLight.bodySmallLightWhite.color
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            maximumLineCount: bubble.wraps ? 3 : 1
        }
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: bubble.tapped()
        Accessible.role: Accessible.Button
        Accessible.name: bubble.message
        Accessible.onPressAction: bubble.tapped()
    }
}
