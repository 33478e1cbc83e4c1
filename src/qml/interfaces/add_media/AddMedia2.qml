import QtQuick
import QtQuick.Controls
import Talvo

// The wizard's genre page: one chip per genre, toggled in the form. A work
// may have no genre, so the page always validates.
Flickable {
    id: page
    objectName: "addMedia2"

    readonly property alias genreChips: genres.chips
    readonly property alias addGenreButton: addGenreButton

    function validate() {
        return true
    }

    contentWidth: width
    contentHeight: content.implicitHeight
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    interactive: contentHeight > height
    ScrollBar.vertical: ScrollBar { policy: page.interactive ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff }

    Column {
        id: content
        width: page.width
        spacing: 8

        GenreField {
            id: genres
            width: parent.width
            namedById: true
            chosenIds: MediaFormProvider.categoryIds
            onToggled: (genre) => MediaFormProvider.toggleCategoryId(genre.id)
        }

        FlatTextButton {
            id: addGenreButton
            objectName: "addGenreButton"
            leftPadding: 0
            text: "Ajouter un genre"
            textStyle: AppThemeLight.bodyMedium
            leadingIcon: AppIconsWidgets.plus
            onClicked: Navigator.showBottomSheetAddCategory()
        }
    }
}
