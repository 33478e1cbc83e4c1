import QtQuick
import QtQuick.Controls
import Talvo

// The wishlist page of the home screen, all in a centred column at most
// 800 wide: the criterion chips, the sort control, then the placeholders
// while the list loads, the empty state, or one row per wished-for work
// followed by an empty 60-high block. The wishlist shows the first page of
// its criteria only: scrolling loads nothing.
Item {
    id: root
    objectName: "wishlistView"

    property bool loading: MediaProvider.wishes.loading
    // Why the last load failed ("" after a load that worked): shown instead
    // of the list, never as an empty wishlist.
    readonly property string loadError: MediaProvider.wishes.error
    readonly property bool empty: MediaProvider.wishlist.count === 0
    readonly property alias filters: filters
    readonly property alias list: list
    readonly property alias placeholder: placeholder
    readonly property alias noData: noData
    readonly property alias orderBySheet: orderBySheet

    function showBottomSheetWishlistOrderBy() {
        orderBySheet.open()
    }

    AppBody {
        anchors.fill: parent

        Column {
            id: header
            width: parent.width
            spacing: 16

            WishlistFilters {
                id: filters
                width: parent.width
            }

            SortControl {
                onClicked: root.showBottomSheetWishlistOrderBy()
            }
        }

        Item {
            id: listArea
            objectName: "wishlistListArea"
            anchors.top: header.bottom
            anchors.topMargin: 16
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom

            Column {
                id: placeholder
                objectName: "wishlistPlaceholder"
                visible: root.loading
                width: parent.width
                Repeater {
                    model: 5
                    Item {
                        width: parent.width
                        height: 100 + 16
                        Rectangle {
                            objectName: "wishlistPlaceholderRow"
                            x: 16
                            y: 8
                            width: parent.width - 32
                            height: 100
                            radius: 8
                            color: "#EEEEEE"
                        }
                    }
                }
            }

            NoDataWidget {
                id: noData
                visible: !root.loading && root.empty && root.loadError === ""
                width: Math.min(parent.width - 32, 480)
                anchors.horizontalCenter: parent.horizontalCenter
                message: "Ajouter une oeuvre à ta liste d'envie ?"
                onReset: MediaProvider.clearWishlistFilters()
                onAdd: Navigator.showBottomSheetAddMedia()
            }

            LoadErrorWidget {
                objectName: "wishlistLoadError"
                visible: !root.loading && root.loadError !== ""
                width: Math.min(parent.width - 32, 480)
                anchors.horizontalCenter: parent.horizontalCenter
                message: root.loadError
                onRetry: MediaProvider.retryWishlist()
            }

            ListView {
                id: list
                objectName: "wishlistList"
                anchors.fill: parent
                visible: !root.loading && !root.empty && root.loadError === ""
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: MediaProvider.wishlist
                ScrollBar.vertical: ScrollBar {}
                // The rows' buttons are the Tab stops; the list scrolls to
                // the one reached, and its keys scroll it from any of them.
                Accessible.role: Accessible.List
                Accessible.name: "Liste d'envies"
                Keys.onPressed: event => event.accepted = ViewMath.scrollByKey(list, event.key)

                delegate: WishlistItemWidget {
                    width: ListView.view.width
                }

                footer: Item {
                    objectName: "wishlistFooter"
                    width: ListView.view.width
                    height: 60
                }
            }
        }
    }

    BottomSheetWishlistOrderBy {
        id: orderBySheet
    }
}
