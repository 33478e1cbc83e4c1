import QtQuick
import Talvo

// The wishlist's sort sheet: the library's sheet with "Récent" and
// "Alphabétique" only, acting on the wishlist's criteria.
BottomSheetOrderBy {
    objectName: "wishlistOrderBySheet"
    entries: [
        { label: "Récent", order: OrderEnum.Recent },
        { label: "Alphabétique", order: OrderEnum.Alphabetical }
    ]
    filter: MediaProvider.wishlistFilter
    storeOrder: (order, ascending) => MediaProvider.setWishlistOrder(order, ascending)
    reload: () => MediaProvider.loadWishlist()
}
