import QtQuick
import Talvo

// The library's sort sheet: by date added, rating or title. Each tap
// reloads the library from its first page.
SortSheet {
    objectName: "orderBySheet"
    entries: [
        { label: "Récent", order: OrderEnum.Recent },
        { label: "Notation", order: OrderEnum.Rating },
        { label: "Alphabétique", order: OrderEnum.Alphabetical }
    ]
    filter: MediaProvider.mediaFilter
    onOrderStored: (order, ascending) => MediaProvider.setMediaOrder(order, ascending)
    onReloadRequested: MediaProvider.loadMedia()
}
