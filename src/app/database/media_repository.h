#pragma once

#include "database.h"
#include "forms/media_filter.h"
#include "forms/media_form.h"
#include "values.h"

#include <QList>

#include <optional>

namespace talvo {

// Where a list page ends: the sort key (null for a NULL key) and id of its
// last work, the page's number and the list it belongs to (criteria, order
// and direction, library or wishlist).
struct ListCursor {
    QVariant key;
    qint64 id = 0;
    int page = 0;
    QString list;
};

// One page of a list and where it ends (none when no page so far holds a
// work).
struct MediaPage {
    QList<Work> works;
    std::optional<ListCursor> end;
};

// The values of a new work's row and of its genre links.
struct NewWork {
    QString title;
    std::optional<QByteArray> cover;
    // None: stored as NULL (read as 0).
    std::optional<double> rating;
    StatusEnum status = StatusEnum::Finished;
    std::optional<QString> review;
    qint64 mediaTypeId = 0;
    QDateTime createdAt;
    std::optional<QDateTime> updatedAt;
    // In this order; an id given twice fails the insertion.
    QList<qint64> genreIds;
};

// The one way a work is created, by the screens and by the importer: the row
// (its values checked first) and its genre links, inside the transaction the
// caller holds. The statements are prepared once, so an import of many
// works costs little more than its rows.
class WorkInserter {
public:
    explicit WorkInserter(AppDatabase &db);
    // Returns the new id.
    qint64 insert(const NewWork &work);

private:
    SQLite::Database &m_connection;
    SQLite::Statement m_work;
    SQLite::Statement m_link;
    qint64 m_maxBytes;
};

// Every query and write on works and their genre links.
//
// Lists are paged by works (not by joined rows) with the id as the last sort
// key, so a work never straddles two pages. A page that follows one already
// read starts right after that page's last work (found through the sort
// index) instead of skipping the rows before it, so a late page costs what
// the first one does. Each list runs a narrow first
// query for the ids of the page (served by covering indexes), then reads
// those works from the list index: no list reads a cover byte, whatever the
// size of the covers (the cover's size comes from the row's header).
// Queries name an index only when the file has it.
class MediaRepository {
public:
    static constexpr int pageSize = 20;
    static constexpr int searchSize = 10;
    static constexpr int lastSearchesSize = 3;

    explicit MediaRepository(AppDatabase &db) : m_db(db) {}

    QList<Work> getMediaWithCategoriesChunk(const MediaFilter &filter, bool isWishlist = false, int page = 1);
    // The same page, and where it ends. When `previous` ends page `page` - 1
    // of the same list, the page is read from there on: the same works as
    // counting the rows from the start, as long as the list did not change.
    MediaPage getMediaWithCategoriesPage(const MediaFilter &filter, bool isWishlist, int page,
                                         const std::optional<ListCursor> &previous = std::nullopt);
    std::optional<Work> getMediaWithCategoriesById(qint64 id);
    // Works of a list page read again, in the order of `ids` (works gone
    // since are left out), with the genres their page showed: only those in
    // `genreFilter` when it is not empty.
    QList<Work> getMediaWithCategoriesByIds(const QList<qint64> &ids, const QList<qint64> &genreFilter);
    // Writes the work and its links in one transaction: all or nothing.
    qint64 addMediaWithCategories(const MediaForm &form);
    // One work through a WorkInserter, inside the caller's transaction.
    qint64 insertWork(const NewWork &work);
    // Rewrites the whole row from the form (columns it lacks go back to
    // their defaults) and the genre links.
    void updateMediaWithCategories(qint64 id, const MediaForm &form);
    // Writes only the values present in `changes` (and the row's last change
    // time); genre links are rewritten only when given. All or nothing.
    void updateMediaWithCategories(qint64 id, const MediaChanges &changes);
    void deleteMedia(qint64 id);
    // Throws when the file holds no work `id` added at `createdAt` (to the
    // second): an edit made on a screen read from another file must not
    // land in the work that now has its id.
    void checkSameWork(qint64 id, const QDateTime &createdAt);
    bool isMediaNameUnique(const QString &name);
    // Works whose title holds the text, accents, case, ligatures and
    // apostrophes aside; "%" and "_" keep their LIKE meaning. Titles that
    // start with it come first, then those with a word that starts with it
    // (see TitleIndex).
    QList<Work> searchMedia(const QString &text);
    QList<Work> getLastSearches();
    int getMediaCount();

private:
    // The ids of a page and their sort keys, in list order.
    QList<QPair<qint64, QVariant>> pageRows(const QString &key, const QString &from, const QString &where,
                                            const QVariantList &binds, const QString &order, int limit, qint64 offset);
    // Reads the given works (with their type) and, when wanted, their genres
    // (only those in `genreFilter` when it is not empty), in the order of ids.
    // A work whose row is damaged comes as its id and title alone, without
    // cover.
    QList<Work> loadWorks(const QList<qint64> &ids, bool withGenres, const QList<qint64> &genreFilter = {});
    QList<Work> readWorks(const QList<qint64> &ids, bool withGenres, const QList<qint64> &genreFilter);
    MediaPage readPage(const MediaFilter &filter, bool isWishlist, int page, const std::optional<ListCursor> &previous);
    void writeWork(qint64 id, const MediaChanges &changes, bool wholeRow);
    void insertLinks(qint64 mediaId, const QList<qint64> &categoryIds);

    AppDatabase &m_db;
};

} // namespace talvo
