import QtQuick
import Talvo

// The wishlist's criterion chips: media type and genres, 8 apart. A tap
// opens the choice page of that criterion; a set criterion's delete mark
// clears it and reloads the wishlist.
Flow {
    id: root
    objectName: "wishlistFilters"

    readonly property var filter: MediaProvider.wishlistFilter
    readonly property alias mediaTypeChip: mediaTypeChip
    readonly property alias genreChip: genreChip

    spacing: 8

    function openMediaType() {
        return Navigator.pushOverlay(mediaTypePage, {
            selectedItems: filter.mediaType ? [filter.mediaType] : []
        })
    }

    function openGenres() {
        return Navigator.pushOverlay(genrePage, { selectedItems: filter.categories })
    }

    CriterionChip {
        id: mediaTypeChip
        objectName: "wishlistMediaTypeChip"
        isSet: root.filter.mediaType !== null
        text: isSet ? root.filter.mediaType.name : "Tout"
        onClicked: root.openMediaType()
        onDeleted: MediaProvider.loadWishlist({ clearMediaType: true })
    }

    CriterionChip {
        id: genreChip
        objectName: "wishlistGenreChip"
        isSet: root.filter.categories.length > 0
        text: root.filter.categoriesLabel
        onClicked: root.openGenres()
        onDeleted: MediaProvider.loadWishlist({ clearCategories: true })
    }

    Component {
        id: mediaTypePage
        Filter {
            items: Array.from(MediaProvider.mediaTypes)
            onSave: selection => {
                if (selection.length > 0)
                    MediaProvider.loadWishlist({ mediaType: selection[0] })
            }
            onReset: MediaProvider.loadWishlist({ clearMediaType: true })
        }
    }

    Component {
        id: genrePage
        Filter {
            items: Array.from(MediaProvider.categories)
            isMultiple: true
            editable: true
            // An empty choice leaves the criterion as it is.
            onSave: selection => {
                if (selection.length > 0)
                    MediaProvider.loadWishlist({ categories: selection })
            }
            onReset: MediaProvider.loadWishlist({ clearCategories: true })
            onEdit: Navigator.pushOverlay(categoriesPage, {})
        }
    }

    Component {
        id: categoriesPage
        CategoriesIndex {}
    }
}
