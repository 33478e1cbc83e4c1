import QtQuick
import Talvo

// The wishlist's sort sheet: by date added or title only (no rating), on
// the wishlist's criteria.
SortSheet {
    objectName: "wishlistOrderBySheet"
    entries: [
        { label: "Récent", order: OrderEnum.Recent },
        { label: "Alphabétique", order: OrderEnum.Alphabetical }
    ]
    filter: MediaProvider.wishlistFilter
    onOrderStored: (order, ascending) => MediaProvider.setWishlistOrder(order, ascending)
    onReloadRequested: MediaProvider.loadWishlist()
}
