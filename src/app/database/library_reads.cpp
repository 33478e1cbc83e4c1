/*
 * Reads a library file for listing, version checks and export, and answers lookups on a connection
 * the caller already holds. The functions that take a path open their own reader and close it on
 * return, handing rows to callbacks as SQLite steps through them. Those that take a database run
 * inside whatever transaction it has open, so they also see its uncommitted rows.
 */
#include "library_reads.h"

#include "connections.h"

#include <QHash>

namespace talvo {

namespace {

// A NULL column gives an empty string, which is how a work whose type is gone gets an empty type
// name.
QString textOf(const SQLite::Column &c) { return QString::fromUtf8(c.getText()); }

std::optional<qint64> integerOf(const SQLite::Column &c)
{
    return c.isNull() ? std::nullopt : std::optional<qint64>(c.getInt64());
}

} // namespace

bool readTitlesAndGenres(const QString &path, const std::function<void(const QString &, const QString &)> &work,
                         const std::function<void(const QString &)> &genre)
{
    SQLite::Database db = openReader(path, 3000);
    // Preparing a SELECT on a missing table throws, so the schema is asked first.
    if (db.execAndGet("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = 'media'").getInt() == 0)
        return false;
    SQLite::Statement q(db, "SELECT m.name, t.name FROM media m LEFT JOIN media_types t ON t.id = m.media_type_id");
    while (q.executeStep())
        work(textOf(q.getColumn(0)), textOf(q.getColumn(1)));
    SQLite::Statement g(db, "SELECT name FROM categories");
    while (g.executeStep())
        genre(textOf(g.getColumn(0)));
    return true;
}

int readSchemaVersion(const QString &path)
{
    SQLite::Database db = openReader(path, 3000);
    return db.execAndGet("PRAGMA user_version").getInt();
}

void readWorksForExport(const QString &path, const std::function<void(const ExportedWork &)> &each)
{
    SQLite::Database db = openReader(path, 10000);
    // One moment of the file, though the window may write meanwhile.
    db.exec("BEGIN");
    // Links are gathered before the works, so each work finds its genres by id in one pass; a work
    // without links gets an empty list.
    QHash<qint64, QStringList> genres;
    SQLite::Statement links(db, "SELECT mc.media_id, c.name FROM media_category mc JOIN categories c ON c.id = "
                                "mc.category_id ORDER BY mc.media_id, mc.rowid");
    while (links.executeStep())
        genres[links.getColumn(0).getInt64()] << textOf(links.getColumn(1));
    SQLite::Statement works(db, "SELECT m.id, m.name, t.name, m.status, m.rating, m.review, m.created_at, "
                                "m.updated_at FROM media m LEFT JOIN media_types t ON t.id = m.media_type_id "
                                "ORDER BY m.id");
    while (works.executeStep()) {
        // NULL is tested first because getDouble() would turn it into 0.0, a rating like another.
        const SQLite::Column rating = works.getColumn(4);
        each(ExportedWork{
            .title = textOf(works.getColumn(1)),
            .typeName = textOf(works.getColumn(2)),
            .status = works.getColumn(3).getInt64(),
            .rating = rating.isNull() ? std::nullopt : std::optional<double>(rating.getDouble()),
            .review = textOf(works.getColumn(5)),
            .genres = genres.value(works.getColumn(0).getInt64()),
            .createdAt = integerOf(works.getColumn(6)),
            .updatedAt = integerOf(works.getColumn(7)),
        });
    }
    // If `each` throws, this is skipped and closing the connection ends the read transaction.
    db.exec("COMMIT");
}

QList<std::pair<qint64, QString>> readNamedRows(SQLite::Database &db, const QString &table)
{
    QList<std::pair<qint64, QString>> rows;
    // SQLite cannot bind a table name as a parameter, so it goes into the text as a quoted
    // identifier.
    SQLite::Statement all(db, QStringLiteral("SELECT id, name FROM \"%1\"").arg(table).toStdString());
    while (all.executeStep())
        rows.emplace_back(all.getColumn(0).getInt64(), textOf(all.getColumn(1)));
    return rows;
}

TakenTitles::TakenTitles(SQLite::Database &db) : m_query(db, "SELECT 1 FROM media WHERE name = ?") {}

bool TakenTitles::contains(const QString &title)
{
    // SQLite refuses to bind a statement that is still on a row, as it is after a title was found.
    m_query.reset();
    m_query.bind(1, title.toStdString());
    return m_query.executeStep();
}

} // namespace talvo
