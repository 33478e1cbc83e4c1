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
            selectedItems: filter.hasMediaType ? [MediaProvider.mediaTypeWithId(filter.mediaTypeId)] : []
        })
    }

    function openGenres() {
        return Navigator.pushOverlay(genrePage, { selectedItems: MediaProvider.categoriesWithIds(filter.categoryIds) })
    }

    CriterionChip {
        id: mediaTypeChip
        objectName: "wishlistMediaTypeChip"
        isSet: root.filter.hasMediaType
        text: isSet ? MediaProvider.mediaTypeName(root.filter.mediaTypeId) : "Tout"
        onClicked: root.openMediaType()
        onDeleted: MediaProvider.clearWishlistType()
    }

    CriterionChip {
        id: genreChip
        objectName: "wishlistGenreChip"
        isSet: root.filter.categoryIds.length > 0
        text: MediaProvider.genresLabel(root.filter.categoryIds)
        onClicked: root.openGenres()
        onDeleted: MediaProvider.clearWishlistGenres()
    }

    Component {
        id: mediaTypePage
        Filter {
            items: Array.from(MediaProvider.mediaTypes)
            onSave: selection => {
                if (selection.length > 0)
                    MediaProvider.filterWishlistByType(selection[0].id)
            }
            onReset: MediaProvider.clearWishlistType()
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
                    MediaProvider.filterWishlistByGenres(selection.map(genre => genre.id))
            }
            onReset: MediaProvider.clearWishlistGenres()
            onEdit: Navigator.pushOverlay(categoriesPage, {})
        }
    }

    Component {
        id: categoriesPage
        CategoriesIndex {}
    }
}
