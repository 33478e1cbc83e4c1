/*
 * Maps route names to the QML screens they open, from one fixed list. generateRoute scans the list
 * from table() and builds a resource URL from the relative path it finds.
 */
#include "routes.h"

namespace talvo {

const QList<QPair<QString, QString>> &Routes::table()
{
    // Built once, on the first call, so the reference handed out stays usable by later callers.
    static const QList<QPair<QString, QString>> t = {
        {"/splash", "interfaces/SplashView.qml"},
        {"/welcome", "interfaces/welcome/WelcomeView.qml"},
        {"/home", "interfaces/home/HomeView.qml"},
        {"/add_media", "interfaces/add_media/AddMediaView.qml"},
        {"/media", "interfaces/media/MediaView.qml"},
        {"/search", "interfaces/search/SearchView.qml"},
        {"/update_title", "interfaces/update_media/UpdateTitleView.qml"},
        {"/update_status", "interfaces/update_media/UpdateStatusView.qml"},
        {"/update_category", "interfaces/update_media/UpdateCategoryView.qml"},
        {"/update_image", "interfaces/update_media/UpdateImage.qml"},
        {"/update_review", "interfaces/update_media/UpdateReview.qml"},
        {"/rate", "interfaces/rate/RateView.qml"},
        {"/update_wishlist", "interfaces/UpdateWishlist.qml"},
        {"/import", "interfaces/import/ImportView.qml"},
        {"/bilan", "interfaces/bilan/BilanView.qml"},
        {"/backups", "interfaces/backups/BackupsView.qml"},
        {"/about", "interfaces/about/AboutView.qml"},
    };
    return t;
}

QUrl Routes::generateRoute(const QString &name)
{
    // The comparison is exact and case-sensitive: "/home" gives
    // qrc:/Talvo/qml/interfaces/home/HomeView.qml, while "home" falls through to the empty URL.
    for (const auto &[route, file] : table())
        if (route == name)
            return QUrl(QStringLiteral("qrc:/Talvo/qml/") + file);
    return {};
}

} // namespace talvo
