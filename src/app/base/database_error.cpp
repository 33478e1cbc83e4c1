/*
 * Asks SQLite for its length limit once per process and words the refusal in whole megabytes.
 */
#include "database_error.h"

#include <sqlite3.h>

namespace talvo {

qint64 sqliteLengthLimit()
{
    static const qint64 limit = [] {
        sqlite3 *db = nullptr;
        qint64 l = 1'000'000'000; // SQLite's default, should the probe fail
        if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK)
            l = sqlite3_limit(db, SQLITE_LIMIT_LENGTH, -1);
        // Needed after a failed open too, which can still leave a handle; null is accepted.
        sqlite3_close(db);
        return l;
    }();
    return limit;
}

// Division truncates: 1'000'000'000 bytes reads as 1000.
QString valueTooLargeMessage(qint64 limit) { return QString::fromUtf8(kValueTooLargeMessage).arg(limit / 1'000'000); }

} // namespace talvo
