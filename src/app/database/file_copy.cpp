#include "file_copy.h"

#include "connections.h"

#include <sqlite3.h>

namespace talvo {

HeldFile::HeldFile(const QString &path) : m_db(openReadWrite(path, 10000))
{
    m_db.exec("BEGIN");
    // The first read takes the shared lock (after rolling back a hot
    // journal); it is held until the end of the transaction, so no writer
    // commits while the pages are copied.
    m_db.execAndGet("SELECT COUNT(*) FROM sqlite_master");
    m_wal = m_db.execAndGet("PRAGMA journal_mode").getString() == "wal";
}

void HeldFile::release() { m_db.exec("COMMIT"); }

void backupInto(SQLite::Database &source, const QString &target,
                const std::function<void(qint64 done, qint64 total)> &progress)
{
    SQLite::Database out = openNewFile(target);
    sqlite3_backup *backup = sqlite3_backup_init(out.getHandle(), "main", source.getHandle(), "main");
    if (!backup)
        throw SQLite::Exception(out.getHandle());
    int rc = SQLITE_OK;
    while ((rc = sqlite3_backup_step(backup, 256)) == SQLITE_OK)
        progress(sqlite3_backup_pagecount(backup) - sqlite3_backup_remaining(backup), sqlite3_backup_pagecount(backup));
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE)
        throw SQLite::Exception(sqlite3_errstr(rc), rc);
    progress(1, 1);
    out.exec("PRAGMA journal_mode = DELETE");
}

QStringList quickCheck(const QString &path)
{
    SQLite::Database copy = openCopy(path);
    SQLite::Statement check(copy, "PRAGMA quick_check");
    QStringList out;
    while (check.executeStep())
        out << QString::fromUtf8(check.getColumn(0).getText());
    return out;
}

} // namespace talvo
