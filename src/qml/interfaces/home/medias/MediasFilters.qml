import QtQuick
import Talvo

// The library's criterion chips: status, media type, genres, 16 apart.
// Every choice reloads the library from its first page; saving the genre
// page with no genre clears the genre criterion.
FilterChipRow {
    objectName: "mediasFilters"
    spacing: 16
    filter: MediaProvider.mediaFilter
    hasStatusChip: true

    onStatusChosen: status => MediaProvider.filterMediaByStatus(status)
    onStatusCleared: MediaProvider.clearMediaStatus()
    onMediaTypeChosen: id => MediaProvider.filterMediaByType(id)
    onMediaTypeCleared: MediaProvider.clearMediaType()
    onGenresChosen: ids => MediaProvider.filterMediaByGenres(ids)
    onGenresCleared: MediaProvider.clearMediaGenres()
}
