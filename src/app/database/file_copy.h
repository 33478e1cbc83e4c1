#pragma once

// The connections of a copy of library.db made for an export: the file
// held as one moment while it is read, SQLite's backup into a new file, and
// the check of the copy.

#include <SQLiteCpp/SQLiteCpp.h>

#include <QString>
#include <QStringList>

#include <functional>

namespace talvo {

// library.db held for a copy: a read transaction keeps other writers out
// until release(). The connection is read-write so that a journal left by a
// crashed writer is rolled back first; nothing else is written, and SQLite
// falls back to reading a file it may not write. Throws SQLite::Exception.
class HeldFile {
public:
    explicit HeldFile(const QString &path);
    // Whether the file is in WAL mode: part of its content is then in the WAL.
    bool inWal() const { return m_wal; }
    SQLite::Database &connection() { return m_db; }
    // Ends the read transaction. Throws SQLite::Exception.
    void release();

private:
    SQLite::Database m_db;
    bool m_wal = false;
};

// Copies the pages of `source` as its read transaction sees them (WAL
// included) into a new file at `target`, then turns the copy to an ordinary
// journal so that it is one file. `progress` gets the pages done and their
// total. Throws SQLite::Exception.
void backupInto(SQLite::Database &source, const QString &target,
                const std::function<void(qint64 done, qint64 total)> &progress);

// The rows of SQLite's quick check of the file at `path` ("ok" alone when
// it is sound), read without writing to it. Throws SQLite::Exception.
QStringList quickCheck(const QString &path);

} // namespace talvo
