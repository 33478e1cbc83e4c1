#include "media_repository.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <algorithm>

#include <sqlite3.h>

namespace talvo {

namespace {

QString placeholders(qsizetype n)
{
    QStringList marks;
    for (qsizetype i = 0; i < n; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

// Every column but the cover, whose size alone is read: its bytes are read
// when it is drawn, not with every page.
QString mediaColumns()
{
    QStringList cols;
    for (const auto &c : tables::media().columns)
        if (c.column != QLatin1String("image"))
            cols << QStringLiteral("media.\"%1\" AS \"media.%1\"").arg(c.column);
    cols << QStringLiteral("length(media.\"image\") AS \"media.image_size\"");
    return cols.join(QStringLiteral(", "));
}

// Runs `read`; when a damaged page under some work fails it, finds such
// works once and runs it again without them: one damaged cover must not
// hide the whole library.
template <typename F> auto sparingDamage(AppDatabase &db, F &&read) -> decltype(read())
{
    try {
        return read();
    } catch (const SQLite::Exception &e) {
        if ((e.getErrorCode() & 0xff) != SQLITE_CORRUPT || !db.findDamagedMedia())
            throw;
    }
    return read();
}

} // namespace

QList<Work> MediaRepository::loadWorks(const QList<qint64> &ids, bool withGenres, const QList<qint64> &genreFilter)
{
    return sparingDamage(m_db, [&] {
        const QSet<qint64> &damaged = m_db.damagedMedia();
        QList<qint64> readable;
        for (qint64 id : ids)
            if (!damaged.contains(id))
                readable << id;
        QList<Work> works = readWorks(readable, withGenres, genreFilter);
        if (readable.size() == ids.size())
            return works;
        // The title lies in front of the cover, in the part of the row that
        // is still readable.
        SQLite::Statement name(m_db.connection(), "SELECT name FROM media WHERE id = ?");
        QList<Work> out;
        for (qint64 id : ids) {
            if (!damaged.contains(id)) {
                if (!works.isEmpty() && works.constFirst().id == id)
                    out << works.takeFirst();
                continue;
            }
            name.bind(1, static_cast<int64_t>(id));
            if (name.executeStep())
                out << Work{.id = id, .name = QString::fromUtf8(name.getColumn(0).getText())};
            name.reset();
        }
        return out;
    });
}

QList<Work> MediaRepository::readWorks(const QList<qint64> &ids, bool withGenres, const QList<qint64> &genreFilter)
{
    if (ids.isEmpty())
        return {};
    auto &db = m_db.connection();
    // The list index holds every column but the cover, so the row itself is
    // only reached for its header (the cover's size), never for the cover's
    // pages. Without the index SQLite reads the rows: right, only slower.
    const QString sql = QStringLiteral("SELECT %1, media_types.\"name\" AS \"media_types.name\" FROM media %3 "
                                       "LEFT OUTER JOIN media_types ON media_types.id = media.media_type_id "
                                       "WHERE media.id IN (%2)")
                            .arg(mediaColumns(), placeholders(ids.size()),
                                 m_db.indexHint(QStringLiteral("talvo_media_list")));
    SQLite::Statement stmt(db, sql.toStdString());
    for (int i = 0; i < ids.size(); ++i)
        stmt.bind(i + 1, static_cast<int64_t>(ids[i]));
    QHash<qint64, Work> byId;
    while (stmt.executeStep()) {
        const QVariantMap row = readRow(stmt);
        const MediaData d = MediaData::fromRow(row, QStringLiteral("media"));
        const StoredCover cover{row.value(QStringLiteral("media.image_size")).toLongLong(),
                                d.updatedAt.value_or(d.createdAt).toSecsSinceEpoch(), m_db.coverReader()};
        byId.insert(d.id, Work{d.id,
                               d.name,
                               cover,
                               d.rating.value_or(0.0),
                               statusFromIndex(d.status),
                               d.createdAt,
                               d.mediaTypeId,
                               row.value(QStringLiteral("media_types.name")).toString(),
                               d.review.value_or(QString()),
                               {},
                               d.updatedAt.value_or(QDateTime())});
    }

    if (withGenres && !byId.isEmpty()) {
        QString genreSql = QStringLiteral("SELECT media_category.media_id, categories.id, categories.name "
                                          "FROM media_category JOIN categories ON categories.id = "
                                          "media_category.category_id WHERE media_category.media_id IN (%1)")
                               .arg(placeholders(ids.size()));
        if (!genreFilter.isEmpty())
            genreSql += QStringLiteral(" AND media_category.category_id IN (%1)").arg(placeholders(genreFilter.size()));
        SQLite::Statement g(db, genreSql.toStdString());
        int i = 1;
        for (qint64 id : ids)
            g.bind(i++, static_cast<int64_t>(id));
        for (qint64 id : genreFilter)
            g.bind(i++, static_cast<int64_t>(id));
        while (g.executeStep()) {
            const auto it = byId.find(g.getColumn(0).getInt64());
            if (it != byId.end())
                it->genres << Genre{g.getColumn(1).getInt64(), QString::fromUtf8(g.getColumn(2).getText())};
        }
    }

    QList<Work> out;
    for (qint64 id : ids) {
        const auto it = byId.constFind(id);
        if (it != byId.constEnd())
            out << *it;
    }
    return out;
}

QList<Work> MediaRepository::getMediaWithCategoriesChunk(const MediaFilter &filter, bool isWishlist, int page)
{
    return getMediaWithCategoriesPage(filter, isWishlist, page).works;
}

MediaPage MediaRepository::getMediaWithCategoriesPage(const MediaFilter &filter, bool isWishlist, int page,
                                                      const std::optional<ListCursor> &previous)
{
    return sparingDamage(m_db, [&] { return readPage(filter, isWishlist, page, previous); });
}

MediaPage MediaRepository::readPage(const MediaFilter &filter, bool isWishlist, int page,
                                    const std::optional<ListCursor> &previous)
{
    m_db.connection(); // opens the file, so the indexes are known
    QStringList where;
    QVariantList binds;
    // First, so that SQLite skips a damaged row before it reads any column
    // past its cover.
    for (qint64 id : m_db.damagedMedia()) {
        where << QStringLiteral("media.id <> ?");
        binds << id;
    }
    if (filter.mediaTypeId()) {
        where << QStringLiteral("media.media_type_id = ?");
        binds << *filter.mediaTypeId();
    }
    const QList<qint64> &genreIds = filter.categoryIds();
    if (!genreIds.isEmpty()) {
        // The unary "+" keeps SQLite on the work's own links (found by the
        // primary key's media_id prefix): with the IN list as an index key,
        // it rebuilds that list for every work it walks.
        where << QStringLiteral("EXISTS (SELECT 1 FROM media_category WHERE media_category.media_id = media.id AND "
                                "+media_category.category_id IN (%1))")
                     .arg(placeholders(genreIds.size()));
        for (qint64 id : genreIds)
            binds << id;
    }
    if (filter.status()) {
        // A stored status outside 0-3 (written by another program) reads as
        // finished (statusFromIndex): the finished filter keeps such works.
        where << (*filter.status() == StatusEnum::Finished
                      ? QStringLiteral("(media.status = ? OR media.status NOT IN (0, 1, 2, 3))")
                      : QStringLiteral("media.status = ?"));
        binds << statusIndex(*filter.status());
    }
    where << (isWishlist ? QStringLiteral("media.status = ?") : QStringLiteral("media.status <> ?"));
    binds << statusIndex(StatusEnum::Desired);

    // Each sort key has an index that holds the key, the id, the status and
    // the media type: walking it in order answers the page without touching
    // the rows (whose covers sit in front of those columns).
    const QString key = filter.order() == OrderEnum::Rating         ? QStringLiteral("media.rating")
                        : filter.order() == OrderEnum::Alphabetical ? QStringLiteral("media.name")
                                                                    : QStringLiteral("media.created_at");
    const char *index = filter.order() == OrderEnum::Rating         ? "talvo_media_by_rating"
                        : filter.order() == OrderEnum::Alphabetical ? "talvo_media_by_name"
                                                                    : "talvo_media_by_created";
    const bool ascending = filter.isAscending();
    const QString dir = ascending ? QStringLiteral("ASC") : QStringLiteral("DESC");
    const QString from = QStringLiteral("FROM media %1").arg(m_db.indexHint(QString::fromLatin1(index)));
    const QString order = QStringLiteral("ORDER BY %1 %2, media.id %2").arg(key, dir);
    QString list = where.join(QStringLiteral(" AND ")) + QLatin1Char('|') + order;
    for (const auto &b : binds)
        list += QLatin1Char('|') + b.toString();

    QList<QPair<qint64, QVariant>> rows;
    const bool follows = previous && previous->list == list && previous->page == page - 1 && page > 1;
    if (!follows) {
        rows = pageRows(key, from, where.join(QStringLiteral(" AND ")), binds, order, pageSize,
                        static_cast<qint64>(qMax(0, page - 1)) * pageSize);
    } else {
        // The works after the previous one come in runs, each answered by
        // a seek in the sort index: the rest of the previous key's run (by
        // id), then the keys after it. SQLite puts NULL keys first in
        // ascending order and last in descending order, and no comparison
        // with NULL holds: the NULL keys are a run of their own.
        const QString cmp = ascending ? QStringLiteral(">") : QStringLiteral("<");
        QList<QPair<QString, QVariantList>> runs;
        if (previous->key.isNull()) {
            runs.append({QStringLiteral("%1 IS NULL AND media.id %2 ?").arg(key, cmp), {previous->id}});
            if (ascending)
                runs.append({QStringLiteral("%1 IS NOT NULL").arg(key), {}});
        } else {
            runs.append({QStringLiteral("%1 = ? AND media.id %2 ?").arg(key, cmp), {previous->key, previous->id}});
            runs.append({QStringLiteral("%1 %2 ?").arg(key, cmp), {previous->key}});
            if (!ascending)
                runs.append({QStringLiteral("%1 IS NULL").arg(key), {}});
        }
        for (const auto &[condition, values] : runs) {
            if (rows.size() >= pageSize)
                break;
            rows += pageRows(key, from, (QStringList(where) << condition).join(QStringLiteral(" AND ")), binds + values,
                             order, pageSize - int(rows.size()), 0);
        }
    }

    MediaPage out;
    QList<qint64> ids;
    for (const auto &row : rows)
        ids << row.first;
    // Works that cannot be read have no status, type or sort key: the whole
    // library shows them after its last work, by title with a grey cover,
    // so that none seems lost.
    const bool wholeLibrary = !isWishlist && !filter.mediaTypeId() && genreIds.isEmpty() && !filter.status();
    const bool lastPage = rows.size() < pageSize && (page == 1 || !rows.isEmpty());
    if (wholeLibrary && lastPage) {
        QList<qint64> damaged = m_db.damagedMedia().values();
        std::sort(damaged.begin(), damaged.end());
        ids += damaged;
    }
    out.works = loadWorks(ids, true, genreIds);
    if (!rows.isEmpty())
        out.end = ListCursor{rows.last().second, rows.last().first, page, list};
    else if (follows)
        out.end = ListCursor{previous->key, previous->id, page, list}; // still nothing after it
    return out;
}

QList<QPair<qint64, QVariant>> MediaRepository::pageRows(const QString &key, const QString &from, const QString &where,
                                                         const QVariantList &binds, const QString &order, int limit,
                                                         qint64 offset)
{
    const QString sql =
        QStringLiteral("SELECT media.id, %1 AS sort_key %2 WHERE %3 %4 LIMIT ? OFFSET ?").arg(key, from, where, order);
    SQLite::Statement stmt(m_db.connection(), sql.toStdString());
    int i = 1;
    for (const auto &b : binds)
        bindValue(stmt, i++, b);
    stmt.bind(i++, limit);
    stmt.bind(i, static_cast<int64_t>(offset));
    QList<QPair<qint64, QVariant>> rows;
    while (stmt.executeStep())
        rows.append({stmt.getColumn(0).getInt64(), readRow(stmt).value(QStringLiteral("sort_key"))});
    return rows;
}

std::optional<Work> MediaRepository::getMediaWithCategoriesById(qint64 id)
{
    const auto works = loadWorks({id}, true);
    if (works.isEmpty())
        return std::nullopt;
    return works.first();
}

QList<Work> MediaRepository::getMediaWithCategoriesByIds(const QList<qint64> &ids, const QList<qint64> &genreFilter)
{
    return loadWorks(ids, true, genreFilter);
}

void MediaRepository::insertLinks(qint64 mediaId, const QList<qint64> &categoryIds)
{
    for (qint64 categoryId : categoryIds)
        m_db.insert(MediaCategoryCompanion::empty().set("mediaId", mediaId).set("categoryId", categoryId));
}

qint64 MediaRepository::addMediaWithCategories(const MediaForm &form)
{
    if (!form.name)
        throw std::invalid_argument("A work needs a title");
    const std::optional<QByteArray> image = form.getImageBytes();
    if (!form.mediaTypeId)
        throw std::invalid_argument("A work needs a media type");

    SQLite::Transaction tx(m_db.writeConnection());
    const qint64 id = insertWork(NewWork{.title = *form.name,
                                         .cover = image,
                                         .rating = form.rating.value_or(0.0),
                                         .status = form.statut,
                                         .review = form.review,
                                         .mediaTypeId = *form.mediaTypeId,
                                         .createdAt = QDateTime::currentDateTime(),
                                         .genreIds = form.categoryIds});
    tx.commit();
    return id;
}

qint64 MediaRepository::insertWork(const NewWork &work) { return WorkInserter(m_db).insert(work); }

WorkInserter::WorkInserter(AppDatabase &db)
    : m_connection(db.writeConnection()),
      m_work(m_connection, insertSql(tables::media(), [](const ColumnInfo &c) { return !c.isKey; }).toStdString()),
      m_link(m_connection, "INSERT INTO media_category (media_id, category_id) VALUES (?, ?)"),
      m_maxBytes(sqlite3_limit(m_connection.getHandle(), SQLITE_LIMIT_LENGTH, -1))
{
}

qint64 WorkInserter::insert(const NewWork &work)
{
    Companion row = MediaCompanion::insert(work.title, statusIndex(work.status), work.mediaTypeId, 1, work.cover,
                                           work.rating, work.review, work.createdAt);
    row.set("updatedAt", work.updatedAt ? QVariant(*work.updatedAt) : QVariant()).set("searchCount", qint64(0));
    row.validate(Companion::Mode::Insert);

    m_work.reset();
    m_work.clearBindings();
    int index = 1;
    for (const ColumnInfo &c : row.table().columns)
        if (!c.isKey)
            bindValue(m_work, index++, toStored(row.value(c.field), c.kind), m_maxBytes);
    m_work.exec();
    const qint64 id = m_connection.getLastInsertRowid();
    for (qint64 genreId : work.genreIds) {
        m_link.reset();
        m_link.bind(1, static_cast<int64_t>(id));
        m_link.bind(2, static_cast<int64_t>(genreId));
        m_link.exec();
    }
    return id;
}

void MediaRepository::updateMediaWithCategories(qint64 id, const MediaForm &form)
{
    if (!form.name)
        throw std::invalid_argument("A work needs a title");
    if (!form.mediaTypeId)
        throw std::invalid_argument("A work needs a media type");
    writeWork(id, MediaChanges::fromForm(form), true);
}

void MediaRepository::updateMediaWithCategories(qint64 id, const MediaChanges &changes)
{
    writeWork(id, changes, false);
}

void MediaRepository::writeWork(qint64 id, const MediaChanges &changes, bool wholeRow)
{
    // Read before anything is written: an unreadable picture changes nothing.
    const std::optional<QByteArray> image = changes.image ? std::optional(changes.image->readAll()) : std::nullopt;

    SQLite::Statement exists(m_db.connection(), "SELECT 1 FROM media WHERE id = ?");
    exists.bind(1, static_cast<int64_t>(id));
    if (!exists.executeStep())
        throw std::runtime_error("No work with id " + std::to_string(id));

    Companion row = MediaCompanion::empty();
    row.set("id", id).set("updatedAt", QDateTime::currentDateTime());
    if (changes.name)
        row.set("name", *changes.name);
    if (changes.mediaTypeId)
        row.set("mediaTypeId", *changes.mediaTypeId);
    if (changes.statut)
        row.set("status", statusIndex(*changes.statut));
    if (changes.rating)
        row.set("rating", *changes.rating);
    if (changes.review)
        row.set("review", *changes.review ? QVariant(**changes.review) : QVariant());
    // Without a new picture the column stays absent, so the stored cover is
    // kept as it is (and never read just to be written back).
    if (image)
        row.set("image", *image);

    SQLite::Transaction tx(m_db.writeConnection());
    if (wholeRow) {
        row.set("userId", qint64(1));
        m_db.replace(row);
    } else {
        m_db.update(row, QStringLiteral("id"), id);
    }
    if (changes.categoryIds) {
        SQLite::Statement del(m_db.connection(), "DELETE FROM media_category WHERE media_id = ?");
        del.bind(1, static_cast<int64_t>(id));
        del.exec();
        insertLinks(id, *changes.categoryIds);
    }
    tx.commit();
}

void MediaRepository::deleteMedia(qint64 id)
{
    SQLite::Statement stmt(m_db.writeConnection(), "DELETE FROM media WHERE id = ?");
    stmt.bind(1, static_cast<int64_t>(id));
    stmt.exec();
}

void MediaRepository::checkSameWork(qint64 id, const QDateTime &createdAt)
{
    // Asked before a write: a file changed under us is found first.
    SQLite::Statement stmt(m_db.writeConnection(), "SELECT created_at FROM media WHERE id = ?");
    stmt.bind(1, static_cast<int64_t>(id));
    if (!stmt.executeStep() || stmt.getColumn(0).getInt64() != createdAt.toSecsSinceEpoch())
        throw DatabaseError::told(ErrorKind::Moved, kWorkNotInFileMessage);
}

bool MediaRepository::isMediaNameUnique(const QString &name)
{
    SQLite::Statement stmt(m_db.connection(), "SELECT id FROM media WHERE name = ?");
    stmt.bind(1, name.toStdString());
    return !stmt.executeStep();
}

QList<Work> MediaRepository::searchMedia(const QString &text)
{
    return loadWorks(m_db.titleIndex().search(m_db.connection(), text, searchSize), true);
}

QList<Work> MediaRepository::getLastSearches()
{
    auto &db = m_db.connection();
    const QString sql = QStringLiteral("SELECT media.id FROM media %1 ORDER BY media.search_count DESC, media.id DESC "
                                       "LIMIT ?")
                            .arg(m_db.indexHint(QStringLiteral("talvo_media_by_search_count")));
    SQLite::Statement stmt(db, sql.toStdString());
    stmt.bind(1, lastSearchesSize);
    QList<qint64> ids;
    while (stmt.executeStep())
        ids << stmt.getColumn(0).getInt64();
    return loadWorks(ids, false);
}

int MediaRepository::getMediaCount()
{
    // COUNT(*) is answered from the smallest index; counting a column walks
    // the table's pages, one per work once covers are stored.
    return m_db.connection().execAndGet("SELECT COUNT(*) FROM media").getInt();
}

} // namespace talvo
