import QtQuick
import QtQuick.Controls
import Talvo

// Changes the genres of the selected work. The screen works on its own copy
// of the list; a genre added through the sheet shows among the chips.
UpdateMediaFrame {
    id: page
    objectName: "UpdateCategoryView"
    // The name screen readers give the screen.
    title: "Modifier les genres"

    // The chosen genres, in order (genre records of MediaProvider when it
    // holds the same id, which live for the whole run).
    property var chosen: []

    Component.onCompleted: {
        const known = MediaProvider.categories
        const list = []
        for (const c of (media ? media.categories : [])) {
            const same = known.find(k => k.id === c.id)
            list.push(same || c)
        }
        chosen = list
    }

    function isChosen(id) {
        return chosen.some(c => c && c.id === id)
    }

    function toggle(category) {
        if (isChosen(category.id))
            chosen = chosen.filter(c => c && c.id !== category.id)
        else
            chosen = chosen.concat([category])
    }

    onConfirmRequested: {
        MediaProvider.setSelectedCategories(chosen.filter(c => c))
        saveAndClose()
    }

    Column {
        width: parent.width
        spacing: 8

        GenreField {
            width: parent.width
            chosenIds: page.chosen.filter(c => c).map(c => c.id)
            onToggled: (genre) => page.toggle(genre)
        }

        FlatTextButton {
            objectName: "addCategoryButton"
            leftPadding: 0
            text: "Ajouter une catégorie"
            onClicked: Navigator.showBottomSheetAddCategory()
        }
    }
}
