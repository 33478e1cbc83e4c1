pragma ComponentBehavior: Bound

import QtQuick
import Talvo

// The criterion chips of one list: status (with `hasStatusChip`), media
// type and genres. A tap opens the choice page of that criterion; a set
// criterion's delete mark clears it. What a choice does to the list is the
// owner's: it reloads through the signals below.
//
//   FilterChipRow { filter: MediaProvider.mediaFilter; hasStatusChip: true
//                   onGenresChosen: ids => MediaProvider.filterMediaByGenres(ids) … }
Flow {
    id: root

    property mediaFilter filter
    property bool hasStatusChip: false
    property string mediaTypeChipName: "mediaTypeChip"
    property string genreChipName: "genreChip"
    readonly property alias statusChip: statusChip
    readonly property alias mediaTypeChip: mediaTypeChip
    readonly property alias genreChip: genreChip

    // A single status or media type; any number of genres, also none. Ids
    // are 64-bit in the database: a double carries them whole, an int not.
    signal statusChosen(int status)
    signal mediaTypeChosen(double mediaTypeId)
    signal genresChosen(var genreIds)
    signal statusCleared()
    signal mediaTypeCleared()
    signal genresCleared()

    function openStatus() {
        return Navigator.pushOverlay(statusPage, {
            selectedItems: filter.hasStatus ? [filter.status] : []
        })
    }

    function openMediaType() {
        return Navigator.pushOverlay(mediaTypePage, {
            // The 6.4 qmllint does not know the 64-bit integer type of ids.
            selectedItems: filter.hasMediaType ? [MediaProvider.mediaTypeWithId(filter.mediaTypeId)] : [] // qmllint disable type
        })
    }

    function openGenres() {
        return Navigator.pushOverlay(genrePage, { selectedItems: MediaProvider.categoriesWithIds(filter.categoryIds) })
    }

    // Hidden and nameless in a list without status: the row places, and the
    // keyboard and assistive tools reach, only the visible chips.
    CriterionChip {
        id: statusChip
        objectName: root.hasStatusChip ? "statusChip" : ""
        visible: root.hasStatusChip
        isSet: root.filter.hasStatus
        text: isSet ? StatusLabels.label(root.filter.status) : "Status"
        onClicked: root.openStatus()
        onDeleted: root.statusCleared()
    }

    CriterionChip {
        id: mediaTypeChip
        objectName: root.mediaTypeChipName
        isSet: root.filter.hasMediaType
        // The 6.4 qmllint does not know the 64-bit integer type of ids.
        text: isSet ? MediaProvider.mediaTypeName(root.filter.mediaTypeId) : "Tout" // qmllint disable type
        onClicked: root.openMediaType()
        onDeleted: root.mediaTypeCleared()
    }

    CriterionChip {
        id: genreChip
        objectName: root.genreChipName
        isSet: root.filter.categoryIds.length > 0
        text: MediaProvider.genresLabel(root.filter.categoryIds)
        onClicked: root.openGenres()
        onDeleted: root.genresCleared()
    }

    Component {
        id: statusPage
        Filter {
            items: Array.from(StatusLabels.library, choice => choice.status)
            statusChoices: true
            onSave: selection => {
                if (selection.length > 0)
                    root.statusChosen(selection[0])
            }
            onReset: root.statusCleared()
        }
    }

    Component {
        id: mediaTypePage
        Filter {
            items: Array.from(MediaProvider.mediaTypes)
            onSave: selection => {
                if (selection.length > 0)
                    root.mediaTypeChosen(selection[0].id)
            }
            onReset: root.mediaTypeCleared()
        }
    }

    Component {
        id: genrePage
        Filter {
            items: Array.from(MediaProvider.categories)
            isMultiple: true
            editable: true
            onSave: selection => root.genresChosen(selection.map(genre => genre.id))
            onReset: root.genresCleared()
            onEdit: Navigator.pushOverlay(categoriesPage, {})
        }
    }

    Component {
        id: categoriesPage
        CategoriesIndex {}
    }
}
