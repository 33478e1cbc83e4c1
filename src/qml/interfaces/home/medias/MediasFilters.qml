import QtQuick
import Talvo

// The library's criterion chips: status, media type, genres. A tap opens
// the choice page of that criterion; a set criterion's delete mark clears
// it and reloads the list.
Flow {
    id: root
    objectName: "mediasFilters"

    readonly property var filter: MediaProvider.mediaFilter
    readonly property alias statusChip: statusChip
    readonly property alias mediaTypeChip: mediaTypeChip
    readonly property alias genreChip: genreChip

    spacing: 16

    function openStatus() {
        return Navigator.pushOverlay(statusPage, {
            selectedItems: filter.hasStatus ? [filter.status] : []
        })
    }

    function openMediaType() {
        return Navigator.pushOverlay(mediaTypePage, {
            selectedItems: filter.hasMediaType ? [MediaProvider.mediaTypeWithId(filter.mediaTypeId)] : []
        })
    }

    function openGenres() {
        return Navigator.pushOverlay(genrePage, { selectedItems: MediaProvider.categoriesWithIds(filter.categoryIds) })
    }

    CriterionChip {
        id: statusChip
        objectName: "statusChip"
        isSet: root.filter.hasStatus
        text: isSet ? StatusLabels.label(root.filter.status) : "Status"
        onClicked: root.openStatus()
        onDeleted: MediaProvider.clearMediaStatus()
    }

    CriterionChip {
        id: mediaTypeChip
        objectName: "mediaTypeChip"
        isSet: root.filter.hasMediaType
        text: isSet ? MediaProvider.mediaTypeName(root.filter.mediaTypeId) : "Tout"
        onClicked: root.openMediaType()
        onDeleted: MediaProvider.clearMediaType()
    }

    CriterionChip {
        id: genreChip
        objectName: "genreChip"
        isSet: root.filter.categoryIds.length > 0
        text: MediaProvider.genresLabel(root.filter.categoryIds)
        onClicked: root.openGenres()
        onDeleted: MediaProvider.clearMediaGenres()
    }

    Component {
        id: statusPage
        Filter {
            items: Array.from(StatusLabels.library, choice => choice.status)
            itemLabel: item => StatusLabels.label(item)
            onSave: selection => {
                if (selection.length > 0)
                    MediaProvider.filterMediaByStatus(selection[0])
            }
            onReset: MediaProvider.clearMediaStatus()
        }
    }

    Component {
        id: mediaTypePage
        Filter {
            items: Array.from(MediaProvider.mediaTypes)
            onSave: selection => {
                if (selection.length > 0)
                    MediaProvider.filterMediaByType(selection[0].id)
            }
            onReset: MediaProvider.clearMediaType()
        }
    }

    Component {
        id: genrePage
        Filter {
            id: page
            items: Array.from(MediaProvider.categories)
            isMultiple: true
            editable: true
            onSave: selection => MediaProvider.filterMediaByGenres(selection.map(genre => genre.id))
            onReset: MediaProvider.clearMediaGenres()
            onEdit: Navigator.pushOverlay(categoriesPage, {})
        }
    }

    Component {
        id: categoriesPage
        CategoriesIndex {}
    }
}
