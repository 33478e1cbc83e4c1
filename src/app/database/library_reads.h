#pragma once

// The reads of library.db that the import and the exports make, each on a
// connection of its own (any thread may call them), and the lookups the
// importer makes inside its transaction.

#include <SQLiteCpp/SQLiteCpp.h>

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

namespace talvo {

// Calls `work` with each work's title and type name (empty when its type is
// gone), then `genre` with each genre's name. False, with nothing called,
// when the file holds no works table yet. Throws SQLite::Exception.
bool readTitlesAndGenres(const QString &path, const std::function<void(const QString &, const QString &)> &work,
                         const std::function<void(const QString &)> &genre);

// The file's schema version (SQLite's user_version). Throws
// SQLite::Exception.
int readSchemaVersion(const QString &path);

// One work as the CSV export writes it.
struct ExportedWork {
    QString title;
    QString typeName; // empty when its type is gone
    qint64 status = 0;
    std::optional<double> rating;
    QString review;
    QStringList genres; // in the order they were given
    std::optional<qint64> createdAt;
    std::optional<qint64> updatedAt;
};

// Calls `each` with every work in id order, all read from one moment of the
// file though the window may write meanwhile. Throws SQLite::Exception, or
// what `each` throws.
void readWorksForExport(const QString &path, const std::function<void(const ExportedWork &)> &each);

// Every row of a table of names (types, genres) as id and name, on an open
// connection (inside the caller's transaction).
QList<std::pair<qint64, QString>> readNamedRows(SQLite::Database &db, const QString &table);

// Tells whether a work already has a title, on an open connection; the
// statement is prepared once for many questions.
class TakenTitles {
public:
    explicit TakenTitles(SQLite::Database &db);
    bool contains(const QString &title);

private:
    SQLite::Statement m_query;
};

} // namespace talvo
