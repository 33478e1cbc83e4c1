import QtQuick
import QtQuick.Controls
import Talvo

// The wizard's photo page: an optional cover picked from disk, and a web
// image search for the title. Always validates.
Item {
    id: page
    objectName: "addMedia3"

    readonly property alias picker: content.picker
    readonly property alias captionText: content.captionText
    readonly property alias captionIcon: content.captionIcon
    readonly property alias googleButton: content.googleButton

    function validate() {
        return true
    }

    StyledText {
        id: heading
        width: parent.width
        wrapMode: Text.Wrap
        textStyle: AppThemeLight.bodyLarge
        text: "Photo de couverture (non obligatoire)"
    }

    Flickable {
        id: flick
        anchors.top: heading.bottom
        anchors.topMargin: 16
        anchors.bottom: parent.bottom
        width: parent.width
        contentWidth: width
        // Centred in the room left under the heading, scrolling when taller.
        contentHeight: Math.max(height, content.implicitHeight)
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        interactive: content.implicitHeight > height
        ScrollBar.vertical: ScrollBar { policy: flick.interactive ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff }

        CoverField {
            id: content
            width: flick.width
            y: Math.max(0, (flick.height - implicitHeight) / 2)
            searchTitle: MediaFormProvider.name
        }
    }
}
