/*
 * Loads one list of works, the library or the wishlist, and tells the views about it. A view call
 * becomes a ListLoad that guardedLoad() runs through loadPage(): the criteria are changed and
 * stored, a page is read, and the model is refilled or extended. loadPage() throws on failure, and
 * guardedLoad() turns that into a held error text and a false result. The stored criteria survive
 * a failed load, so a retry asks for the same works.
 */
#include "work_list_state.h"

#include "database/database.h"
#include "media_provider_texts.h"

namespace talvo {

WorkListState::WorkListState(AppDatabase &db, WorkList::Kind kind, std::shared_ptr<CoverStore> covers,
                             ErrorChannel *errors, QObject *parent)
    : QObject(parent), m_db(db), m_covers(std::move(covers)), m_errors(errors), m_pages(db, kind),
      m_items(new MediaListModel(this))
{
}

// Works on a copy, so the stored criteria stay as they are until loadPage() saves the result. The
// order of the steps is the rule: values first, then clear flags, so a flag wins over a value
// given with it.
MediaFilter WorkListState::changedCriteria(const ListLoad &args) const
{
    MediaFilter criteria = m_pages.criteria();
    if (args.mediaTypeId)
        criteria = criteria.copyWith({.mediaTypeId = args.mediaTypeId});
    if (args.status)
        criteria = criteria.copyWith({.status = args.status});
    // An empty list counts as a given value: filterByGenres() with no ids ends in the same
    // criteria as clearGenres().
    if (args.categoryIds)
        criteria = criteria.copyWith({.categoryIds = args.categoryIds});
    if (args.clearMediaType)
        criteria = criteria.copyWith({.clearMediaType = true});
    if (args.clearStatus)
        criteria = criteria.copyWith({.clearStatus = true});
    if (args.clearCategories)
        criteria = criteria.copyWith({.categoryIds = QList<qint64>()});
    // Has to come last: a status given in `args`, or clearStatus, would otherwise let the wishlist
    // show works that are not desired.
    if (kind() == WorkList::Kind::Wishlist)
        criteria = criteria.copyWith({.status = StatusEnum::Desired});
    return criteria;
}

// When this throws, the loading flag is still raised. guardedLoad() lowers it; any other caller
// has to do so with setLoading(false).
void WorkListState::loadPage(const ListLoad &args)
{
    setLoading(true);
    const MediaFilter criteria = changedCriteria(args);
    m_pages.setCriteria(criteria);
    // The wishlist never goes past its first page, so loadNext() on it reads that page again.
    const bool reset = args.reset || kind() == WorkList::Kind::Wishlist;
    const int before = page();
    // The criteria and the page counter are announced with the works read,
    // or with the failure: the chips never show criteria ahead of the list.
    const auto announce = [&] {
        emit criteriaChanged();
        if (page() != before)
            emit pageChanged();
    };

    QList<Work> works;
    try {
        works = reset ? m_pages.firstPage() : m_pages.nextPage();
    } catch (...) {
        if (reset)
            m_items->setItems({}, reader(criteria));
        announce();
        throw;
    }
    if (reset)
        m_items->setItems(MediaModel::fromWorks(works, m_covers), reader(criteria));
    else
        m_items->append(MediaModel::fromWorks(works, m_covers), reader(criteria));
    setLoading(false);
    announce();
    emit changed();
}

void WorkListState::showFirstPage()
{
    const int before = page();
    try {
        // The page is read before setItems() runs, so a failed read leaves the works on screen,
        // unlike a failed first page in loadPage().
        m_items->setItems(MediaModel::fromWorks(m_pages.firstPage(), m_covers), reader(criteria()));
    } catch (...) {
        if (page() != before)
            emit pageChanged();
        throw;
    }
    if (page() != before)
        emit pageChanged();
}

bool WorkListState::guardedLoad(const ListLoad &args)
{
    if (m_errors->guard(operation(), consequence(), [&] { loadPage(args); })) {
        if (!m_error.isEmpty()) {
            setError({});
            emit changed();
        }
        emit loaded();
        return true;
    }
    // The page asked for was not loaded: the list asks for it again next.
    if (std::exchange(m_loading, false))
        emit loadingChanged();
    setError(m_errors->take());
    tellFileChanged();
    emit changed();
    return false;
}

bool WorkListState::retry()
{
    m_db.retryOpening();
    // The condition tests whether the start gave an outcome, not what it was: a start that ran and
    // failed returns false here and is not followed by load(). Only an empty optional falls
    // through.
    if (m_start)
        if (const std::optional<bool> started = m_start())
            return *started;
    return load();
}

void WorkListState::setCriteria(const MediaFilter &criteria)
{
    m_pages.setCriteria(criteria);
    emit criteriaChanged();
    emit changed();
}

void WorkListState::setLoading(bool loading)
{
    if (std::exchange(m_loading, loading) != loading)
        emit loadingChanged();
    emit changed();
}

// Does not emit changed(): the caller does, once the rest of its state is in place.
void WorkListState::setError(const QString &error)
{
    if (std::exchange(m_error, error) != error)
        emit errorChanged();
}

void WorkListState::setOrder(OrderEnum order, bool ascending)
{
    setCriteria(criteria().copyWith({.order = order, .isAscending = ascending}));
}

// The genres are copied into the reader, so works read again later match the load that put them on
// screen even if the criteria have changed since. The reader uses this list and must not be called
// after it is gone.
MediaReader WorkListState::reader(const MediaFilter &criteria)
{
    return [this, genres = criteria.categoryIds()](const QList<qint64> &ids) {
        QList<MediaPtr> works;
        // A work that cannot be read again shows as an empty tile, and the
        // person is told why.
        m_errors->guard("getMediaWithCategoriesByIds", consequence(), [&] {
            works = MediaModel::fromWorks(MediaRepository(m_db).getMediaWithCategoriesByIds(ids, genres), m_covers);
        });
        return works;
    };
}

const char *WorkListState::operation() const
{
    return kind() == WorkList::Kind::Wishlist ? "loadWishlist" : "loadMedia";
}

// Returning a reference is sound because both texts are constants that live as long as the
// program.
const QString &WorkListState::consequence() const
{
    return kind() == WorkList::Kind::Wishlist ? kWishlistNotLoaded : kLibraryNotLoaded;
}

void WorkListState::tellFileChanged()
{
    // A list that fails on a file changed under us (an index the new file
    // lacks) is read again from the file in place.
    if (m_db.fileChangedUnderUs())
        m_errors->report("loadMedia",
                         classifyError(std::make_exception_ptr(
                                           DatabaseError::told(ErrorKind::Moved, kDatabaseReplacedMessage)),
                                       {}));
}

} // namespace talvo
