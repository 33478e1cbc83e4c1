#include "media_provider.h"

#include "media_provider_texts.h"

// The library and wishlist lists of MediaProvider: their criteria, their
// pages and the view entry points that change them.

namespace talvo {

void MediaProvider::loadMedia(const LoadMediaArgs &args)
{
    setIsLoadingMedia(true);
    MediaFilter criteria = m_libraryPages.criteria();
    if (args.mediaTypeId)
        criteria = criteria.copyWith({.mediaTypeId = args.mediaTypeId});
    if (args.status)
        criteria = criteria.copyWith({.status = args.status});
    if (args.categoryIds)
        criteria = criteria.copyWith({.categoryIds = args.categoryIds});
    if (args.clearMediaType)
        criteria = criteria.copyWith({.clearMediaType = true});
    if (args.clearStatus)
        criteria = criteria.copyWith({.clearStatus = true});
    if (args.clearCategories)
        criteria = criteria.copyWith({.categoryIds = QList<qint64>()});
    m_libraryPages.setCriteria(criteria);

    QList<Work> page;
    try {
        page = args.reset ? m_libraryPages.firstPage() : m_libraryPages.nextPage();
    } catch (...) {
        // The works on screen were chosen before this load (other criteria,
        // or a file since changed): under its error they would read as its
        // result. A next page that failed keeps them; more can be asked for.
        if (args.reset)
            m_medias->setItems({}, libraryReader(criteria));
        throw;
    }
    if (args.reset)
        m_medias->setItems(MediaModel::fromWorks(page, m_covers), libraryReader(criteria));
    else
        m_medias->append(MediaModel::fromWorks(page, m_covers), libraryReader(criteria));
    setIsLoadingMedia(false);
    emit changed();
}

void MediaProvider::loadWishlist(const LoadWishlistArgs &args)
{
    setIsLoadingWishlist(true);
    MediaFilter criteria = m_wishlistPages.criteria();
    if (args.mediaTypeId)
        criteria = criteria.copyWith({.mediaTypeId = args.mediaTypeId});
    if (args.categoryIds)
        criteria = criteria.copyWith({.categoryIds = args.categoryIds});
    criteria = criteria.copyWith({.status = StatusEnum::Desired});
    if (args.clearMediaType)
        criteria = criteria.copyWith({.clearMediaType = true});
    if (args.clearCategories)
        criteria = criteria.copyWith({.categoryIds = QList<qint64>()});
    m_wishlistPages.setCriteria(criteria);

    // The wishlist shows its first page only.
    m_wishlist->setItems(MediaModel::fromWorks(m_wishlistPages.firstPage(), m_covers));
    setIsLoadingWishlist(false);
    emit changed();
}

MediaReader MediaProvider::libraryReader(const MediaFilter &filter)
{
    return [this, genres = filter.categoryIds()](const QList<qint64> &ids) {
        QList<MediaPtr> works;
        // A work that cannot be read again shows as an empty tile, and the
        // person is told why.
        m_errors->guard("getMediaWithCategoriesByIds", kLibraryNotLoaded, [&] {
            works = MediaModel::fromWorks(mediaRepository->getMediaWithCategoriesByIds(ids, genres), m_covers);
        });
        return works;
    };
}

void MediaProvider::setIsLoadingMedia(bool value)
{
    m_isLoadingMedia = value;
    emit changed();
}

void MediaProvider::setIsLoadingWishlist(bool value)
{
    m_isLoadingWishlist = value;
    emit changed();
}

void MediaProvider::setMediaFilter(const MediaFilter &filter)
{
    m_libraryPages.setCriteria(filter);
    emit changed();
}

void MediaProvider::setWishlistFilter(const MediaFilter &filter)
{
    m_wishlistPages.setCriteria(filter);
    emit changed();
}

bool MediaProvider::filterMediaByStatus(StatusEnum status) { return guardedLoadMedia({.status = status}); }

bool MediaProvider::filterMediaByType(qint64 mediaTypeId) { return guardedLoadMedia({.mediaTypeId = mediaTypeId}); }

bool MediaProvider::filterMediaByGenres(const QList<qint64> &genreIds)
{
    return guardedLoadMedia({.categoryIds = genreIds});
}

bool MediaProvider::clearMediaFilters()
{
    return guardedLoadMedia({.clearMediaType = true, .clearStatus = true, .clearCategories = true});
}

bool MediaProvider::filterWishlistByType(qint64 mediaTypeId)
{
    return guardedLoadWishlist({.mediaTypeId = mediaTypeId});
}

bool MediaProvider::filterWishlistByGenres(const QList<qint64> &genreIds)
{
    return guardedLoadWishlist({.categoryIds = genreIds});
}

bool MediaProvider::guardedLoadMedia(const LoadMediaArgs &args)
{
    const bool loaded = guardedListLoad(
        "loadMedia", kLibraryNotLoaded, [&] { loadMedia(args); }, m_isLoadingMedia, m_mediaLoadError);
    if (loaded)
        tellDamage();
    return loaded;
}

bool MediaProvider::guardedLoadWishlist(const LoadWishlistArgs &args)
{
    return guardedListLoad(
        "loadWishlist", kWishlistNotLoaded, [&] { loadWishlist(args); }, m_isLoadingWishlist, m_wishlistLoadError);
}

bool MediaProvider::guardedListLoad(const char *operation, const QString &consequence,
                                    const std::function<void()> &load, bool &loading, QString &loadError)
{
    if (m_errors->guard(operation, consequence, load)) {
        if (!loadError.isEmpty()) {
            loadError.clear();
            emit changed();
        }
        return true;
    }
    // The page asked for was not loaded: the list asks for it again next.
    loading = false;
    loadError = m_errors->take();
    tellFileChanged();
    emit changed();
    return false;
}

bool MediaProvider::retryMedia()
{
    // A retry opens the file again: the cause (a lock) may be gone.
    m_db.retryOpening();
    if (m_initialized)
        return guardedLoadMedia(LoadMediaArgs{});
    if (m_errors->guard("initializeDatabase", kLibraryNotLoaded, [this] { initializeDatabase(); })) {
        tellDamage();
        m_mediaLoadError.clear();
        m_wishlistLoadError.clear();
        emit changed();
        return true;
    }
    // Both lists come from this first load: both show why they are empty.
    m_mediaLoadError = m_errors->take();
    m_wishlistLoadError = m_mediaLoadError;
    emit changed();
    return false;
}

bool MediaProvider::retryWishlist()
{
    m_db.retryOpening();
    if (!m_initialized)
        return retryMedia();
    return guardedLoadWishlist(LoadWishlistArgs{});
}

void MediaProvider::setMediaOrder(OrderEnum order, bool ascending)
{
    setMediaFilter(mediaFilter().copyWith({.order = order, .isAscending = ascending}));
}

void MediaProvider::setWishlistOrder(OrderEnum order, bool ascending)
{
    setWishlistFilter(wishlistFilter().copyWith({.order = order, .isAscending = ascending}));
}

} // namespace talvo
