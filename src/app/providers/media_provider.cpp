#include "media_provider.h"

#include "context/app_context.h"
#include "media_provider_texts.h"

#include <QMetaObject>

// MediaProvider's start, its reload after a change of the file, the
// selection, the recent searches and the count; the genres and the editing
// live in media_provider_<job>.cpp, each list in a WorkListState.

namespace talvo {

MediaProvider::MediaProvider(AppDatabase &db, std::shared_ptr<CoverStore> covers, ErrorChannel *errors, QObject *parent)
    : QObject(parent), m_db(db), m_covers(std::move(covers)), m_errors(errors ? errors : new ErrorChannel(this)),
      categoryRepository(std::make_unique<CategoryRepository>(db)),
      mediaRepository(std::make_unique<MediaRepository>(db)),
      mediaTypesRepository(std::make_unique<MediaTypesRepository>(db)), m_writer(new WorkWriter(db, {}, this)),
      m_library(new WorkListState(db, WorkList::Kind::Library, m_covers, m_errors, this)),
      m_wishes(new WorkListState(db, WorkList::Kind::Wishlist, m_covers, m_errors, this)),
      m_mediasSearch(new MediaListModel(this))
{
    for (WorkListState *list : {m_library, m_wishes}) {
        connect(list, &WorkListState::changed, this, &MediaProvider::changed);
        list->setStart([this] { return startOnce(); });
    }
    connect(m_library, &WorkListState::loaded, this, &MediaProvider::tellDamage);
    // The repositories exist from the start (they open nothing); only the
    // first loads wait for a later turn of the event loop.
    QMetaObject::invokeMethod(
        this, [this] { retryMedia(); }, Qt::QueuedConnection);
    // Whoever found library.db moved, replaced or changed under us, the
    // lists show the file now in place (a stale screen would edit a work
    // that is not there).
    connect(m_errors, &ErrorChannel::libraryReplaced, this, [this] {
        QMetaObject::invokeMethod(
            this, [this] { reloadFromFile(); }, Qt::QueuedConnection);
    });
}

MediaProvider *MediaProvider::create(QQmlEngine *engine, QJSEngine *)
{
    auto &context = AppContext::of(engine);
    // A child of its engine: it goes with the engine, before the context.
    auto *p = new MediaProvider(context.database(), context.covers(), ErrorChannel::forEngine(engine), engine);
    QQmlEngine::setObjectOwnership(p, QQmlEngine::CppOwnership);
    return p;
}

void MediaProvider::initializeDatabase()
{
    // Run again after a failure, it keeps what an earlier run loaded: views
    // may hold the genres and media types already shown.
    readNewGenresAndTypes();
    m_library->showFirstPage();
    m_wishes->showFirstPage();
    m_initialized = true;
    emit changed();
}

std::optional<bool> MediaProvider::startOnce()
{
    if (m_initialized)
        return std::nullopt;
    if (m_errors->guard("initializeDatabase", kLibraryNotLoaded, [this] { initializeDatabase(); })) {
        tellDamage();
        m_library->setError({});
        m_wishes->setError({});
        emit changed();
        return true;
    }
    // Both lists come from this first load: both show why they are empty.
    const QString error = m_errors->take();
    m_library->setError(error);
    m_wishes->setError(error);
    emit changed();
    return false;
}

bool MediaProvider::reloadAll()
{
    if (!m_initialized)
        return retryMedia() && refreshMediaCount();
    const bool read = m_errors->guard("initializeDatabase", kLibraryNotLoaded, [this] {
        readNewGenresAndTypes();
        emit changed();
    });
    const bool media = loadMedia();
    const bool wishlist = loadWishlist();
    return read && media && wishlist && refreshMediaCount();
}

int MediaProvider::getMediaCount()
{
    m_mediaCount = mediaRepository->getMediaCount();
    emit changed();
    return m_mediaCount;
}

void MediaProvider::getMediasSearch()
{
    m_mediasSearch->setItems(MediaModel::fromWorks(mediaRepository->getLastSearches(), m_covers));
    emit changed();
}

void MediaProvider::getMediaNotificationById(qint64 id)
{
    const std::optional<Work> work = mediaRepository->getMediaWithCategoriesById(id);
    m_mediaSelected = work ? MediaModel::fromWork(*work, m_covers) : nullptr;
    forgetSelectedEdits();
    emit changed();
}

void MediaProvider::searchMovies() { emit changed(); }

void MediaProvider::tellDamage()
{
    if (m_damageTold == m_db.generation() || m_db.damagedMedia().isEmpty())
        return;
    m_damageTold = m_db.generation();
    m_errors->report("loadMedia",
                     AppError{ErrorKind::Unreadable, QString::fromUtf8(kDamagedWorksMessage), "damaged rows in media"});
}

void MediaProvider::reloadFromFile()
{
    // Genres, media types and both lists as the file now in place holds
    // them; the records of the former file go once the views let go.
    for (CategoryModel *c : std::exchange(m_categories, {}))
        c->deleteLater();
    for (MediaTypeModel *t : std::exchange(m_mediaTypes, {}))
        t->deleteLater();
    m_initialized = false;
    if (retryMedia())
        refreshMediaCount();
}

void MediaProvider::setMediaSelected(MediaModel *media)
{
    setMediaSelected(media ? media->shared_from_this() : MediaPtr());
}

void MediaProvider::setMediaSelected(const MediaPtr &media)
{
    // Selecting the same work again keeps its edits.
    if (media != m_mediaSelected)
        forgetSelectedEdits();
    m_mediaSelected = media;
    emit changed();
}

void MediaProvider::setMediaCount(int count)
{
    m_mediaCount = count;
    emit changed();
}

bool MediaProvider::refreshMediaCount()
{
    return m_errors->guard("getMediaCount", QStringLiteral("le nombre d'oeuvres n'a pas pu être lu"),
                           [&] { getMediaCount(); });
}

bool MediaProvider::refreshMediasSearch()
{
    return m_errors->guard("getMediasSearch", QStringLiteral("les oeuvres récentes n'ont pas pu être chargées"),
                           [&] { getMediasSearch(); });
}

bool MediaProvider::selectMediaById(qint64 id)
{
    return m_errors->guard("getMediaNotificationById", QStringLiteral("l'oeuvre n'a pas pu être ouverte"),
                           [&] { getMediaNotificationById(id); });
}

} // namespace talvo
