#include "media_provider.h"

#include "app_context.h"
#include "forms/title_rule.h"

#include <QMetaObject>

#include <algorithm>

namespace talvo {

namespace {

template <class T> QVariantList toVariantList(const QList<T *> &items)
{
    QVariantList out;
    for (auto *i : items)
        out << QVariant::fromValue(i);
    return out;
}

const QString kLibraryNotLoaded = QStringLiteral("la liste des oeuvres n'a pas pu être chargée");
const QString kWishlistNotLoaded = QStringLiteral("la liste des envies n'a pas pu être chargée");
const QString kGenreExists = QStringLiteral("Ce genre existe déjà.");
const QString kChangeNotSaved = QStringLiteral("la modification n'a pas été enregistrée");
const QString kNotDeleted = QStringLiteral("l'oeuvre n'a pas été supprimée");

} // namespace

MediaProvider::MediaProvider(AppDatabase &db, std::shared_ptr<CoverStore> covers, ErrorChannel *errors, QObject *parent)
    : QObject(parent), m_db(db), m_covers(std::move(covers)), m_errors(errors ? errors : new ErrorChannel(this)),
      categoryRepository(std::make_unique<CategoryRepository>(db)),
      mediaRepository(std::make_unique<MediaRepository>(db)),
      mediaTypesRepository(std::make_unique<MediaTypesRepository>(db)), m_medias(new MediaListModel(this)),
      m_wishlist(new MediaListModel(this)), m_mediasSearch(new MediaListModel(this))
{
    // The repositories exist from the start (they open nothing); only the
    // first loads wait for a later turn of the event loop.
    QMetaObject::invokeMethod(
        this, [this] { retryMedia(); }, Qt::QueuedConnection);
    // Whoever found library.db moved, replaced or changed under us, the
    // lists show the file now in place (a stale screen would edit a work
    // that is not there).
    connect(m_errors, &ErrorChannel::raised, this, [this](ErrorChannel::Kind kind) {
        if (kind == ErrorChannel::Moved)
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
    MediaPage first = mediaRepository->getMediaWithCategoriesPage(m_mediaFilter, false, 1);
    m_medias->setItems(MediaModel::fromWorks(first.works, m_covers), libraryReader(m_mediaFilter));
    m_mediaEnd = std::move(first.end);
    m_wishlist->setItems(
        MediaModel::fromWorks(mediaRepository->getMediaWithCategoriesChunk(m_mediaFilter, true), m_covers));
    m_initialized = true;
    emit changed();
}

void MediaProvider::readNewGenresAndTypes()
{
    const auto heldGenre = [this](qint64 id) {
        return std::any_of(m_categories.cbegin(), m_categories.cend(), [id](auto *c) { return c->id() == id; });
    };
    for (const Genre &g : categoryRepository->getAllCategories())
        if (!heldGenre(g.id))
            m_categories << ownedGenre(g);
    const auto heldType = [this](qint64 id) {
        return std::any_of(m_mediaTypes.cbegin(), m_mediaTypes.cend(), [id](auto *t) { return t->id() == id; });
    };
    for (const WorkType &t : mediaTypesRepository->getAllMediaTypes()) {
        if (heldType(t.id))
            continue;
        auto *m = new MediaTypeModel(t.id, t.name, this);
        QQmlEngine::setObjectOwnership(m, QQmlEngine::CppOwnership);
        m_mediaTypes << m;
    }
}

bool MediaProvider::reloadAll()
{
    if (!m_initialized)
        return retryMedia() && refreshMediaCount();
    const bool read = m_errors->guard("initializeDatabase", kLibraryNotLoaded, [this] {
        readNewGenresAndTypes();
        emit changed();
    });
    const bool media = guardedLoadMedia(LoadMediaArgs{});
    const bool wishlist = guardedLoadWishlist(LoadWishlistArgs{});
    return read && media && wishlist && refreshMediaCount();
}

void MediaProvider::loadMedia(const LoadMediaArgs &args)
{
    setIsLoadingMedia(true);
    m_mediaPage = args.reset ? 1 : m_mediaPage + 1;
    if (args.mediaTypeId)
        m_mediaFilter = m_mediaFilter.copyWith({.mediaTypeId = args.mediaTypeId});
    if (args.status)
        m_mediaFilter = m_mediaFilter.copyWith({.status = args.status});
    if (args.categoryIds)
        m_mediaFilter = m_mediaFilter.copyWith({.categoryIds = args.categoryIds});
    if (args.clearMediaType)
        m_mediaFilter = m_mediaFilter.copyWith({.clearMediaType = true});
    if (args.clearStatus)
        m_mediaFilter = m_mediaFilter.copyWith({.clearStatus = true});
    if (args.clearCategories)
        m_mediaFilter = m_mediaFilter.copyWith({.categoryIds = QList<qint64>()});

    // A next page starts after the last work of the page before it.
    MediaPage page = mediaRepository->getMediaWithCategoriesPage(m_mediaFilter, false, m_mediaPage, m_mediaEnd);
    m_mediaEnd = std::move(page.end);
    if (args.reset)
        m_medias->setItems(MediaModel::fromWorks(page.works, m_covers), libraryReader(m_mediaFilter));
    else
        m_medias->append(MediaModel::fromWorks(page.works, m_covers), libraryReader(m_mediaFilter));
    setIsLoadingMedia(false);
    emit changed();
}

void MediaProvider::loadWishlist(const LoadWishlistArgs &args)
{
    setIsLoadingWishlist(true);
    m_wishlistPage = 1;
    if (args.mediaTypeId)
        m_wishlistFilter = m_wishlistFilter.copyWith({.mediaTypeId = args.mediaTypeId});
    if (args.categoryIds)
        m_wishlistFilter = m_wishlistFilter.copyWith({.categoryIds = args.categoryIds});
    m_wishlistFilter = m_wishlistFilter.copyWith({.status = StatusEnum::Desired});
    if (args.clearMediaType)
        m_wishlistFilter = m_wishlistFilter.copyWith({.clearMediaType = true});
    if (args.clearCategories)
        m_wishlistFilter = m_wishlistFilter.copyWith({.categoryIds = QList<qint64>()});

    m_wishlist->setItems(
        MediaModel::fromWorks(mediaRepository->getMediaWithCategoriesChunk(m_wishlistFilter, true, 1), m_covers));
    setIsLoadingWishlist(false);
    emit changed();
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
    emit changed();
}

void MediaProvider::searchMovies() { emit changed(); }

MediaChanges MediaProvider::selectedChanges(const std::optional<PickedFile> &image) const
{
    MediaModel *m = m_mediaSelected.get();
    if (!m)
        throw std::logic_error("No work is selected");
    // Only what the user edited is written: another program may have changed
    // the other columns since the work was read, and a value this program
    // cannot show (a status it does not know) must survive an edit.
    MediaChanges changes = m->editedValues();
    changes.image = image;
    return changes;
}

void MediaProvider::updateMedia(const std::optional<PickedFile> &image)
{
    const MediaChanges changes = selectedChanges(image);
    mediaRepository->checkSameWork(m_mediaSelected->id(), m_mediaSelected->createdAt());
    mediaRepository->updateMediaWithCategories(m_mediaSelected->id(), changes);
    selectedUpdated(m_mediaSelected);
}

void MediaProvider::selectedUpdated(const MediaPtr &work)
{
    rereadSelected(work);
    // Both reloads start after this operation has announced its change.
    QMetaObject::invokeMethod(
        this, [this] { guardedLoadMedia(LoadMediaArgs{}); }, Qt::QueuedConnection);
    QMetaObject::invokeMethod(
        this, [this] { guardedLoadWishlist(LoadWishlistArgs{}); }, Qt::QueuedConnection);
    emit changed();
}

void MediaProvider::rereadSelected(const MediaPtr &work)
{
    // The write is done: a failure here must not read as a failed save. The
    // reloads that follow meet the same failure and report it.
    m_errors->guard("getMediaWithCategoriesById", QStringLiteral("l'oeuvre enregistrée n'a pas pu être relue"), [&] {
        if (auto stored = mediaRepository->getMediaWithCategoriesById(work->id()))
            work->assignFrom(*stored);
    });
}

void MediaProvider::deleteMedia(qint64 id)
{
    if (const std::optional<QDateTime> createdAt = knownCreatedAt(id))
        mediaRepository->checkSameWork(id, *createdAt);
    mediaRepository->deleteMedia(id);
    forgetDeleted(id);
}

void MediaProvider::forgetDeleted(qint64 id)
{
    // A deleted work leaves every list the user can open it from.
    m_medias->removeId(id);
    m_wishlist->removeId(id);
    m_mediasSearch->removeId(id);
    m_mediaCount -= 1;
    emit changed();
    emit mediaDeleted(id);
}

void MediaProvider::addCategory(const QString &name)
{
    m_categories << ownedGenre(categoryRepository->addCategory(name));
    emit changed();
}

void MediaProvider::updateCategory(qint64 id, const QString &name)
{
    categoryRepository->updateCategory(id, name);
    for (auto *c : m_categories) {
        if (c->id() == id) {
            c->setName(name);
            emit changed();
            return;
        }
    }
}

void MediaProvider::deleteCategory(qint64 id)
{
    categoryRepository->deleteCategory(id);
    m_categories.removeIf([id](CategoryModel *c) {
        if (c->id() != id)
            return false;
        c->deleteLater();
        return true;
    });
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

std::optional<QDateTime> MediaProvider::knownCreatedAt(qint64 id) const
{
    if (m_mediaSelected && m_mediaSelected->id() == id)
        return m_mediaSelected->createdAt();
    for (const MediaListModel *list : {m_medias, m_wishlist, m_mediasSearch})
        if (const MediaPtr work = list->heldWork(id))
            return work->createdAt();
    return std::nullopt;
}

void MediaProvider::tellDamage()
{
    if (m_damageTold == m_db.generation() || m_db.damagedMedia().isEmpty())
        return;
    m_damageTold = m_db.generation();
    m_errors->report("loadMedia",
                     AppError{ErrorKind::unreadable, QString::fromUtf8(kDamagedWorksMessage), "damaged rows in media"});
}

void MediaProvider::tellFileChanged()
{
    // A list that fails on a file changed under us (an index the new file
    // lacks) is read again from the file in place.
    if (m_db.fileChangedUnderUs())
        m_errors->report("loadMedia",
                         classifyError(std::make_exception_ptr(DatabaseError(kDatabaseReplacedMessage)), {}));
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
    m_mediaEnd.reset();
    m_mediaPage = 1;
    if (retryMedia())
        refreshMediaCount();
}

CategoryModel *MediaProvider::ownedGenre(const Genre &genre)
{
    auto *c = new CategoryModel(genre.id, genre.name, this);
    QQmlEngine::setObjectOwnership(c, QQmlEngine::CppOwnership);
    return c;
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

void MediaProvider::setCategorySelected(CategoryModel *category)
{
    m_categorySelected = category;
    emit changed();
}

void MediaProvider::setMediaSelected(MediaModel *media)
{
    setMediaSelected(media ? media->shared_from_this() : MediaPtr());
}

void MediaProvider::setMediaSelected(const MediaPtr &media)
{
    m_mediaSelected = media;
    emit changed();
}

void MediaProvider::setMediaFilter(const MediaFilter &filter)
{
    m_mediaFilter = filter;
    emit changed();
}

void MediaProvider::setWishlistFilter(const MediaFilter &filter)
{
    m_wishlistFilter = filter;
    emit changed();
}

void MediaProvider::setMediaCount(int count)
{
    m_mediaCount = count;
    emit changed();
}

QVariantList MediaProvider::categoriesList() const { return toVariantList(m_categories); }
QVariantList MediaProvider::mediaTypesList() const { return toVariantList(m_mediaTypes); }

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

QVariantList MediaProvider::categoriesWithIds(const QList<qint64> &ids) const
{
    QVariantList out;
    for (qint64 id : ids)
        for (auto *c : m_categories)
            if (c->id() == id)
                out << QVariant::fromValue(c);
    return out;
}

MediaTypeModel *MediaProvider::mediaTypeWithId(qint64 id) const
{
    for (auto *t : m_mediaTypes)
        if (t->id() == id)
            return t;
    return nullptr;
}

QString MediaProvider::genresLabel(const QList<qint64> &ids) const
{
    QStringList names;
    for (const QVariant &c : categoriesWithIds(ids))
        names << c.value<CategoryModel *>()->nameOrEmpty();
    return shortenGenreLabel(names);
}

QString MediaProvider::mediaTypeName(qint64 id) const
{
    const MediaTypeModel *t = mediaTypeWithId(id);
    return t ? t->name() : QString();
}

bool MediaProvider::guardedLoadMedia(const LoadMediaArgs &args)
{
    if (m_errors->guard("loadMedia", kLibraryNotLoaded, [&] { loadMedia(args); })) {
        tellDamage();
        if (!m_mediaLoadError.isEmpty()) {
            m_mediaLoadError.clear();
            emit changed();
        }
        return true;
    }
    // The page asked for was not loaded: the next request asks for it again.
    if (!args.reset)
        m_mediaPage -= 1;
    m_isLoadingMedia = false;
    m_mediaLoadError = m_errors->take();
    tellFileChanged();
    emit changed();
    return false;
}

bool MediaProvider::guardedLoadWishlist(const LoadWishlistArgs &args)
{
    if (m_errors->guard("loadWishlist", kWishlistNotLoaded, [&] { loadWishlist(args); })) {
        if (!m_wishlistLoadError.isEmpty()) {
            m_wishlistLoadError.clear();
            emit changed();
        }
        return true;
    }
    m_isLoadingWishlist = false;
    m_wishlistLoadError = m_errors->take();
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

bool MediaProvider::saveSelectedMedia(const QString &imagePath)
{
    std::optional<PickedFile> image;
    if (!imagePath.isEmpty())
        image = PickedFile{imagePath};
    return saveSelected(image);
}

bool MediaProvider::startSaveSelectedMedia(const QString &imagePath)
{
    if (m_savingSelected)
        return false;
    setSavingSelected(true);
    if (imagePath.isEmpty()) {
        QMetaObject::invokeMethod(
            this, [this] { writeSelected(std::nullopt, nullptr); }, Qt::QueuedConnection);
        return true;
    }
    readPickedFileInBackground(PickedFile{imagePath}, this, [this](PickedFile loaded, std::exception_ptr failure) {
        writeSelected(std::optional<PickedFile>(std::move(loaded)), failure);
    });
    return true;
}

void MediaProvider::writeSelected(const std::optional<PickedFile> &image, std::exception_ptr readFailure)
{
    const auto finish = [this](bool ok) {
        setSavingSelected(false);
        emit selectedMediaSaved(ok);
    };
    // A file that could not be read, or no work to save, fails here as it
    // would have in a save on this thread.
    if (readFailure || !m_mediaSelected) {
        finish(saveSelected(image, readFailure));
        return;
    }
    MediaChanges changes = selectedChanges(image);
    // The row, cover included, is written on the database's writer thread;
    // the work saved is the one selected now, whatever is selected meanwhile.
    const MediaPtr work = m_mediaSelected;
    AppDatabase &db = m_db;
    m_db.writeInBackground(
        this,
        [&db, id = work->id(), createdAt = work->createdAt(), changes = std::move(changes)] {
            MediaRepository repository(db);
            repository.checkSameWork(id, createdAt);
            repository.updateMediaWithCategories(id, changes);
        },
        [this, work, finish](std::exception_ptr failure) {
            finish(settleSave(work, [&] {
                if (failure)
                    std::rethrow_exception(failure);
                selectedUpdated(work);
            }));
        });
}

void MediaProvider::setSavingSelected(bool saving)
{
    m_savingSelected = saving;
    emit savingSelectedChanged();
}

bool MediaProvider::saveSelected(const std::optional<PickedFile> &image, std::exception_ptr readFailure)
{
    return settleSave(m_mediaSelected, [&] {
        // A file that could not be read fails the save as it would have here.
        if (readFailure)
            std::rethrow_exception(readFailure);
        updateMedia(image);
    });
}

bool MediaProvider::settleSave(const MediaPtr &work, const std::function<void()> &save)
{
    const bool ok = m_errors->guard("updateMedia", kChangeNotSaved, save);
    // The file still holds the previous values: show those again. Not
    // after a change of the file: the row under this id may be another work.
    if (!ok && work && m_errors->kind() != ErrorChannel::Moved) {
        rereadSelected(work);
        emit changed();
    }
    return ok;
}

bool MediaProvider::removeMedia(qint64 id)
{
    return m_errors->guard("deleteMedia", kNotDeleted, [&] { deleteMedia(id); });
}

bool MediaProvider::startRemoveMedia(qint64 id)
{
    if (m_removingMedia)
        return false;
    m_removingMedia = true;
    emit removingMediaChanged();
    AppDatabase &db = m_db;
    // The outcome may come at once (writes refused during an export).
    m_db.writeInBackground(
        this,
        [&db, id, createdAt = knownCreatedAt(id)] {
            MediaRepository repository(db);
            if (createdAt)
                repository.checkSameWork(id, *createdAt);
            repository.deleteMedia(id);
        },
        [this, id](std::exception_ptr failure) {
            const bool ok = m_errors->guard("deleteMedia", kNotDeleted, [&] {
                if (failure)
                    std::rethrow_exception(failure);
                forgetDeleted(id);
            });
            m_removingMedia = false;
            emit removingMediaChanged();
            emit mediaRemoved(id, ok);
        });
    return true;
}

bool MediaProvider::createCategory(const QString &name)
{
    return m_errors->guard(
        "addCategory", QStringLiteral("le genre n'a pas été ajouté"), [&] { addCategory(name); }, kGenreExists);
}

bool MediaProvider::renameCategory(qint64 id, const QString &name)
{
    return m_errors->guard(
        "updateCategory", QStringLiteral("le genre n'a pas été renommé"), [&] { updateCategory(id, name); },
        kGenreExists);
}

bool MediaProvider::removeCategory(qint64 id)
{
    return m_errors->guard("deleteCategory", QStringLiteral("le genre n'a pas été supprimé"),
                           [&] { deleteCategory(id); });
}

void MediaProvider::setMediaOrder(OrderEnum order, bool ascending)
{
    setMediaFilter(m_mediaFilter.copyWith({.order = order, .isAscending = ascending}));
}

void MediaProvider::setWishlistOrder(OrderEnum order, bool ascending)
{
    setWishlistFilter(m_wishlistFilter.copyWith({.order = order, .isAscending = ascending}));
}

QString MediaProvider::titleError(const QString &title)
{
    bool checked = true;
    const TitleVerdict verdict = checkTitle(title, [&](const QString &t) {
        // The work keeps its own title.
        if (m_mediaSelected && t == m_mediaSelected->name())
            return false;
        bool unique = true;
        checked = m_errors->guard("isMediaNameUnique", QStringLiteral("le titre n'a pas pu être vérifié"),
                                  [&] { unique = mediaRepository->isMediaNameUnique(t); });
        return !unique;
    });
    return checked ? titleMessage(verdict, TitleUse::Rename, title) : m_errors->take();
}

void MediaProvider::setSelectedName(const QString &name)
{
    if (m_mediaSelected)
        m_mediaSelected->setName(name);
}

void MediaProvider::setSelectedStatus(StatusEnum status)
{
    if (m_mediaSelected)
        m_mediaSelected->setStatus(status);
}

void MediaProvider::setSelectedRating(double rating)
{
    if (m_mediaSelected)
        m_mediaSelected->setRating(rating);
}

void MediaProvider::setSelectedReview(const QString &review)
{
    if (m_mediaSelected)
        m_mediaSelected->setReview(review);
}

void MediaProvider::setSelectedCategories(const QVariantList &categories)
{
    if (!m_mediaSelected)
        return;
    QList<QPair<qint64, QString>> list;
    for (const QVariant &v : categories)
        if (auto *c = qobject_cast<CategoryModel *>(v.value<QObject *>()))
            list.append({c->idOrZero(), c->nameOrEmpty()});
    m_mediaSelected->setCategories(list);
}

} // namespace talvo
