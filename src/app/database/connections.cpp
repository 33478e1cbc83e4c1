#include "connections.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace talvo {

namespace {

std::string native(const QString &path) { return QFile::encodeName(path).toStdString(); }

} // namespace

void rollBackLeftoverJournal(const QString &path)
{
    // An empty journal holds nothing to put back; most openings find none.
    if (QFileInfo(path + QStringLiteral("-journal")).size() <= 0)
        return;
    try {
        SQLite::Database db(native(path), SQLite::OPEN_READWRITE);
        db.setBusyTimeout(3000);
        // The first read of a read-write connection rolls a journal back
        // when no other connection holds the file for a write.
        db.execAndGet("SELECT COUNT(*) FROM sqlite_master");
    } catch (const std::exception &) {
        // The reader's own opening then tells the failure.
    }
}

SQLite::Database openReader(const QString &path, int busyTimeoutMs)
{
    rollBackLeftoverJournal(path);
    SQLite::Database db(native(path), SQLite::OPEN_READONLY);
    db.setBusyTimeout(busyTimeoutMs);
    return db;
}

SQLite::Database openReadWrite(const QString &path, int busyTimeoutMs)
{
    SQLite::Database db(native(path), SQLite::OPEN_READWRITE);
    db.setBusyTimeout(busyTimeoutMs);
    return db;
}

SQLite::Database openCopy(const QString &path, int busyTimeoutMs)
{
    const bool sideFiles = QFile::exists(path + "-journal") || QFile::exists(path + "-wal");
    QByteArray uri = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toEncoded();
    uri += sideFiles ? "?mode=ro" : "?mode=ro&immutable=1";
    SQLite::Database db(uri.toStdString(), SQLite::OPEN_READONLY | SQLite::OPEN_URI);
    db.setBusyTimeout(busyTimeoutMs);
    return db;
}

SQLite::Database openNewFile(const QString &path)
{
    return SQLite::Database(native(path), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
}

} // namespace talvo
