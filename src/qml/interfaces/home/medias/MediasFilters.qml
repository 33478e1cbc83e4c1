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
            selectedItems: filter.mediaType ? [filter.mediaType] : []
        })
    }

    function openGenres() {
        return Navigator.pushOverlay(genrePage, { selectedItems: filter.categories })
    }

    CriterionChip {
        id: statusChip
        objectName: "statusChip"
        isSet: root.filter.hasStatus
        text: isSet ? StatusLabels.label(root.filter.status) : "Status"
        onClicked: root.openStatus()
        onDeleted: MediaProvider.loadMedia({ clearStatus: true })
    }

    CriterionChip {
        id: mediaTypeChip
        objectName: "mediaTypeChip"
        isSet: root.filter.mediaType !== null
        text: isSet ? root.filter.mediaType.name : "Tout"
        onClicked: root.openMediaType()
        onDeleted: MediaProvider.loadMedia({ clearMediaType: true })
    }

    CriterionChip {
        id: genreChip
        objectName: "genreChip"
        isSet: root.filter.categories.length > 0
        text: root.filter.categoriesLabel
        onClicked: root.openGenres()
        onDeleted: MediaProvider.loadMedia({ clearCategories: true })
    }

    Component {
        id: statusPage
        Filter {
            items: StatusLabels.library.map(choice => choice.status)
            itemLabel: item => StatusLabels.label(item)
            onSave: selection => {
                if (selection.length > 0)
                    MediaProvider.loadMedia({ status: selection[0] })
            }
            onReset: MediaProvider.loadMedia({ clearStatus: true })
        }
    }

    Component {
        id: mediaTypePage
        Filter {
            items: Array.from(MediaProvider.mediaTypes)
            onSave: selection => {
                if (selection.length > 0)
                    MediaProvider.loadMedia({ mediaType: selection[0] })
            }
            onReset: MediaProvider.loadMedia({ clearMediaType: true })
        }
    }

    Component {
        id: genrePage
        Filter {
            id: page
            items: Array.from(MediaProvider.categories)
            isMultiple: true
            editable: true
            onSave: selection => MediaProvider.loadMedia({ categories: selection })
            onReset: MediaProvider.loadMedia({ clearCategories: true })
            onEdit: Navigator.pushOverlay(categoriesPage, {})
        }
    }

    Component {
        id: categoriesPage
        CategoriesIndex {}
    }
}
