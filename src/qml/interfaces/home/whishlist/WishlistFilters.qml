import QtQuick
import Talvo

// The wishlist's criterion chips: media type and genres, 8 apart (no
// status: the wishlist's is always desired). Every choice reloads the
// wishlist.
FilterChipRow {
    objectName: "wishlistFilters"
    spacing: 8
    filter: MediaProvider.wishlistFilter
    mediaTypeChipName: "wishlistMediaTypeChip"
    genreChipName: "wishlistGenreChip"

    onMediaTypeChosen: id => MediaProvider.filterWishlistByType(id)
    onMediaTypeCleared: MediaProvider.clearWishlistType()
    // An empty genre choice leaves the criterion as it is.
    onGenresChosen: ids => {
        if (ids.length > 0)
            MediaProvider.filterWishlistByGenres(ids)
    }
    onGenresCleared: MediaProvider.clearWishlistGenres()
}
