pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Talvo

// One page of the introduction: logo, titles, the three progress segments,
// the picture and the "Commencer" button, on a white or black background.
Rectangle {
    id: root

    property string smallTitle: ""
    property string headline: ""
    property url logo
    property url picture
    // The page shown by the pager and its progress (0..1), shared by pages.
    property int currentPage: 0
    property real progress: 0
    property real dockSize: 0
    signal buttonPressed()
    // A long press anywhere on the page starts a hold, lifting the finger
    // ends it.
    signal holdStarted()
    signal holdEnded()

    readonly property bool dark: Qt.colorEqual(color, AppThemeLight.black)
    readonly property color contrastColor: dark ? AppThemeLight.white : AppThemeLight.black
    readonly property color trackColor: dark ? AppThemeLight.lightGrey : "#efefef"
    readonly property alias button: button
    readonly property alias segments: segments

    color: AppThemeLight.white

    // Only watches: drags still reach the pager.
    TapHandler {
        gesturePolicy: TapHandler.DragThreshold
        onLongPressed: root.holdStarted()
        onPressedChanged: {
            if (!pressed)
                root.holdEnded()
        }
    }

    AppBody {
        id: body
        anchors.fill: parent
        leftPadding: 27
        rightPadding: 27
        topPadding: 75
        bottomPadding: 24 + root.dockSize

        Item {
            id: content
            anchors.fill: parent

            Column {
                id: top
                width: parent.width
                spacing: 16

                RoundedImage {
                    objectName: "welcomeLogo"
                    width: 64
                    height: 64
                    radius: 16
                    maskColor: root.color
                    source: root.logo
                }

                Column {
                    width: parent.width
                    spacing: 8

                    StyledText {
                        objectName: "welcomeSmallTitle"
                        width: parent.width
                        wrapMode: Text.Wrap
                        textStyle: AppThemeLight.bodyLargeSemiBoldGrey2
                        text: root.smallTitle
                    }

                    StyledText {
                        objectName: "welcomeHeadline"
                        width: parent.width
                        wrapMode: Text.Wrap
                        textStyle: AppThemeLight.headlineLargeMedium
                        color: root.contrastColor
                        text: root.headline
                    }
                }

                Row {
                    id: segments
                    objectName: "welcomeSegments"
                    spacing: 8

                    Repeater {
                        model: 3

                        Rectangle {
                            id: segment
                            objectName: "welcomeSegment"
                            required property int index
                            readonly property real fill: ViewMath.segmentFill(index, root.currentPage, root.progress)
                            width: 64
                            height: 8
                            radius: 50
                            color: root.trackColor

                            Rectangle {
                                objectName: "welcomeSegmentFill"
                                width: segment.fill
                                height: parent.height
                                radius: Math.min(50, width / 2)
                                color: root.contrastColor
                                visible: width > 0
                            }
                        }
                    }
                }
            }

            // The picture keeps its natural size unless the window is too
            // short for it, in which case it shrinks to the room left.
            Image {
                id: picture
                objectName: "welcomePicture"
                readonly property real room: button.y - 16 - (top.y + top.height + 16)
                source: root.picture
                fillMode: Image.PreserveAspectFit
                height: Math.max(0, Math.min(implicitHeight, room))
                width: implicitHeight > 0 ? implicitWidth * height / implicitHeight : 0
                anchors.bottom: button.top
                anchors.bottomMargin: 16
                x: 0
            }

            PrimaryButton {
                id: button
                objectName: "welcomeButton"
                width: parent.width
                anchors.bottom: parent.bottom
                text: "Commencer"
                backgroundColor: root.contrastColor
                foregroundColor: root.color
                textStyle: AppThemeLight.bodyLarge
                trailingIcon: AppIconsWidgets.arrowRight
                onClicked: root.buttonPressed()
                onPressAndHold: root.holdStarted()
                onReleased: root.holdEnded()
                onCanceled: root.holdEnded()
            }
        }
    }
}
