import QtQuick
import QtQuick.Controls
import Talvo

// The wizard's review page: a borderless field eight lines high. The
// rating is chosen in the wizard's bottom bar.
Flickable {
    id: page
    objectName: "addMedia4"

    readonly property alias reviewField: reviewField
    readonly property int visibleLines: 8

    // Stores the review as typed; never refuses.
    function validate() {
        MediaFormProvider.setReview(reviewField.text)
        return true
    }

    function takeFocus() {
        reviewField.forceActiveFocus()
    }

    contentWidth: width
    contentHeight: content.implicitHeight
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    interactive: contentHeight > height
    ScrollBar.vertical: ScrollBar { policy: page.interactive ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff }

    FontMetrics {
        id: metrics
        font: AppThemeLight.bodyLarge.font
    }

    Column {
        id: content
        width: page.width
        spacing: 8

        StyledText {
            textStyle: AppThemeLight.bodyLarge
            text: "Votre avis sur l'oeuvre"
        }

        Rectangle {
            id: box
            objectName: "reviewBox"
            width: parent.width
            height: page.visibleLines * metrics.height + reviewField.topPadding + reviewField.bottomPadding
            color: AppThemeLight.white

            // The field draws no outline: reached by the keyboard, the ring
            // shows where it is, clear of the text, which starts at its edge.
            FocusRing {
                source: reviewField
                offset: 6
            }

            Flickable {
                id: reviewFlick
                anchors.fill: parent
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                interactive: contentHeight > height
                ScrollBar.vertical: ScrollBar { policy: reviewFlick.interactive ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff }

                TextArea.flickable: TextArea {
                    id: reviewField
                    objectName: "reviewField"
                    placeholderText: "Votre avis"
                    Accessible.name: placeholderText
                    // The theme's hint colour (the field takes no decoration of its own).
                    placeholderTextColor: AppThemeLight.white
                    font: AppThemeLight.bodyLarge.font
                    color: AppThemeLight.bodyLarge.color
                    selectionColor: AppThemeLight.paleBlue
                    selectedTextColor: AppThemeLight.black
                    wrapMode: TextEdit.Wrap
                    hoverEnabled: false
                    leftPadding: 0
                    rightPadding: 0
                    topPadding: 12
                    bottomPadding: 12
                    background: null
                }
            }
        }
    }
}
