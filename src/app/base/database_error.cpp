/*
 * Sorts SQLite result codes into the program's failure kinds, and turns the library's length limit
 * into the refusal shown for a value that is too large.
 */
#include "database_error.h"

#include <sqlite3.h>

namespace talvo {

ErrorKind kindOfSqliteCode(int code)
{
    // SQLite's own finding that the file is no longer at its path.
    if (code == SQLITE_READONLY_DBMOVED)
        return ErrorKind::Moved;
    // The low byte of an extended code is its primary code. SQLITE_READONLY_DBMOVED is 1032, and
    // 1032 & 0xff = 8, SQLITE_READONLY, which is why it is tested before this mask.
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return ErrorKind::Busy;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH: return ErrorKind::ReadOnly;
    case SQLITE_FULL: return ErrorKind::DiskFull;
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_NOLFS: return ErrorKind::Io;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_SCHEMA:
    case SQLITE_FORMAT: return ErrorKind::Unreadable;
    case SQLITE_CONSTRAINT:
    case SQLITE_MISMATCH:
    case SQLITE_TOOBIG:
    case SQLITE_RANGE: return ErrorKind::Constraint;
    default: return ErrorKind::Unexpected;
    }
}

qint64 sqliteLengthLimit()
{
    // The probe runs once, on the first call; later calls return the stored number.
    static const qint64 limit = [] {
        sqlite3 *db = nullptr;
        qint64 l = 1'000'000'000; // SQLite's default, should the probe fail
        // A new limit of -1 reads the current one without changing it.
        if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK)
            l = sqlite3_limit(db, SQLITE_LIMIT_LENGTH, -1);
        // A failed open can still hand back a handle, so it is closed either way; closing null
        // does nothing.
        sqlite3_close(db);
        return l;
    }();
    return limit;
}

// Integer division rounds down: 2,147,483,647 bytes is shown as 2147.
QString valueTooLargeMessage(qint64 limit) { return QString::fromUtf8(kValueTooLargeMessage).arg(limit / 1'000'000); }

DatabaseError valueTooLarge(qint64 limit)
{
    const QString sentence = valueTooLargeMessage(limit);
    return DatabaseError(ErrorKind::InvalidInput, sentence.toStdString(), sentence);
}

} // namespace talvo
