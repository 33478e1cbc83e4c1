/*
 * Exports the SQLite database as a checked copy and words system and SQLite failures as a French
 * sentence with a kind. exportDatabaseHelper gives runDownloadsExport the step that calls
 * copyDatabaseSnapshot. That function holds the source through HeldFile, fills a PartFile beside
 * the target from raw bytes or through SQLite's backup, releases the source, checks the part and
 * renames it. A failed step throws, and unwinding removes the part; since the check comes before
 * the rename, a copy that fails it does not replace the target.
 */
#include "export_database.h"

#include "database/app_error.h"
#include "database/file_copy.h"
#include "importing/downloads_export.h"
#include "platform/platform.h"

#include <QDir>
#include <QFile>

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace talvo {

namespace {

// Why a step failed, in French, and the kind of that failure.
struct Reason {
    QString text;
    ErrorKind kind;
};

// The reason of a system error number.
Reason systemReason(int error)
{
    switch (error) {
    case EACCES:
    case EPERM: return {QStringLiteral("accès refusé"), ErrorKind::ReadOnly};
    case EROFS: return {QStringLiteral("le support est en lecture seule"), ErrorKind::ReadOnly};
    case ENOSPC: return {QStringLiteral("le disque est plein"), ErrorKind::DiskFull};
    case EDQUOT: return {QStringLiteral("le quota de disque est dépassé"), ErrorKind::DiskFull};
    case EIO: return {QStringLiteral("erreur d'entrée-sortie sur le disque"), ErrorKind::Io};
    case ENOENT: return {QStringLiteral("dossier introuvable"), ErrorKind::Io};
    case EISDIR: return {QStringLiteral("un dossier porte ce nom"), ErrorKind::Io};
    case ENAMETOOLONG: return {QStringLiteral("nom de fichier trop long"), ErrorKind::Io};
    default:
        return {QStringLiteral("erreur système %1 (%2)").arg(error).arg(QString::fromLocal8Bit(std::strerror(error))),
                ErrorKind::Io};
    }
}

// The reason of an SQLite result code; its kind is the code's.
Reason sqliteReason(int code, const char *message)
{
    const ErrorKind kind = kindOfSqliteCode(code);
    // Extended codes keep the primary code in their low byte: SQLITE_IOERR_READ is 266, and 266 &
    // 0xff is 10, SQLITE_IOERR. The default text prints the whole code.
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return {QStringLiteral("la base de données est occupée par un autre programme"), kind};
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return {QStringLiteral("la base de données est endommagée"), kind};
    case SQLITE_FULL: return {QStringLiteral("le disque est plein"), kind};
    case SQLITE_IOERR: return {QStringLiteral("erreur d'entrée-sortie sur le disque"), kind};
    case SQLITE_CANTOPEN: return {QStringLiteral("le fichier ne peut pas être ouvert"), kind};
    case SQLITE_READONLY: return {QStringLiteral("le fichier est en lecture seule"), kind};
    case SQLITE_PERM:
    case SQLITE_AUTH: return {QStringLiteral("accès refusé"), kind};
    case SQLITE_NOMEM: return {QStringLiteral("mémoire insuffisante"), kind};
    default: return {QStringLiteral("erreur SQLite %1 (%2)").arg(code).arg(QString::fromUtf8(message)), kind};
    }
}

[[noreturn]] void fail(const QString &what, const Reason &reason)
{
    throw ExportError(reason.kind, what + QStringLiteral(" : ") + reason.text);
}

// Runs `step`, turning SQLite's exceptions into French reasons.
template <typename F> auto withSqlite(const QString &what, F &&step)
{
    // Only SQLite's exceptions are reworded; others pass through unchanged.
    try {
        return step();
    } catch (const SQLite::Exception &e) {
        fail(what, sqliteReason(sqliteResultCode(e), e.what()));
    }
}

// Reports whole percents, each once.
class Progress {
public:
    explicit Progress(const std::function<void(int)> &report) : m_report(report) {}
    void at(qint64 done, qint64 total)
    {
        // Rounded down: 4 MiB done of 10 MiB gives 40, then 8 MiB gives 80. A total of 0 counts as
        // finished, which also avoids a division by zero.
        const int percent = total > 0 ? int(done * 100 / total) : 100;
        if (percent != m_last && m_report)
            m_report(percent);
        m_last = percent;
    }

private:
    // A reference: the function given must outlive this object.
    const std::function<void(int)> &m_report;
    // Matches no percent, so a first 0 is reported too.
    int m_last = -1;
};

// A new part file, removed again unless kept.
class PartFile {
public:
    // Clears a part left by an interrupted export; create() would fail on it because of O_EXCL.
    explicit PartFile(QString path) : m_path(std::move(path)) { QFile::remove(m_path); }
    ~PartFile()
    {
        // Still open only when a step failed between create() and finish().
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_kept)
            QFile::remove(m_path);
    }
    const QString &path() const { return m_path; }
    QByteArray native() const { return QFile::encodeName(m_path); }

    void create()
    {
        // O_EXCL makes the call fail if something already has this name, rather than write into
        // it.
        m_fd = ::open(native().constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (m_fd < 0)
            fail(QStringLiteral("impossible de créer %1").arg(m_path), systemReason(errno));
    }
    void write(const char *data, qint64 size)
    {
        while (size > 0) {
            const ssize_t n = ::write(m_fd, data, size_t(size));
            if (n < 0 && errno == EINTR)
                continue;
            // A write may take fewer bytes than asked, hence the loop. A result of 0 sets no errno
            // and could repeat forever, so it is reported as a full disk.
            if (n <= 0)
                fail(QStringLiteral("impossible d'écrire %1").arg(m_path), systemReason(n < 0 ? errno : ENOSPC));
            data += n;
            size -= n;
        }
    }
    void finish()
    {
        // Forces the bytes to disk before the rename can give them the final name. Each errno is
        // saved at once, since close() may overwrite the one from fsync(); if both fail, the
        // fsync() error is told.
        const int synced = ::fsync(m_fd);
        const int syncError = errno;
        const int closed = ::close(m_fd);
        const int closeError = errno;
        // Cleared before fail() can throw, or the destructor would close the same number again.
        m_fd = -1;
        if (synced != 0 || closed != 0)
            fail(QStringLiteral("impossible d'écrire %1").arg(m_path),
                 systemReason(synced != 0 ? syncError : closeError));
    }
    void renameTo(const QString &target)
    {
        // The part lies in the target's folder, so rename() swaps it in as one step. If it fails,
        // m_kept stays false and the destructor removes the part.
        if (::rename(native().constData(), QFile::encodeName(target).constData()) != 0)
            fail(QStringLiteral("impossible de remplacer %1").arg(target), systemReason(errno));
        m_kept = true;
    }

private:
    QString m_path;
    int m_fd = -1;
    bool m_kept = false;
};

// The file's bytes, read through the descriptor SQLite holds for `db`: no
// other descriptor of the file is opened or closed in this process, so
// SQLite's POSIX locks stay as they are.
void copyRawBytes(SQLite::Database &db, PartFile &part, Progress &progress)
{
    sqlite3_file *file = nullptr;
    // SQLite leaves pMethods null for a file that is not open, and the calls below go through it.
    if (sqlite3_file_control(db.getHandle(), "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
        !file->pMethods)
        fail(QStringLiteral("lecture de la base de données impossible"),
             {QStringLiteral("fichier non ouvert"), ErrorKind::Io});
    sqlite3_int64 size = 0;
    if (const int rc = file->pMethods->xFileSize(file, &size); rc != SQLITE_OK)
        fail(QStringLiteral("lecture de la base de données impossible"), sqliteReason(rc, ""));
    part.create();
    std::vector<char> buffer(4 << 20);
    for (sqlite3_int64 offset = 0; offset < size;) {
        // At most one buffer of 4 MiB, so the count fits an int: a 10 MiB file is read as 4, 4 and
        // 2 MiB. An empty file skips the loop and reports no progress.
        const int n = int(std::min<sqlite3_int64>(sqlite3_int64(buffer.size()), size - offset));
        // SQLite returns SQLITE_IOERR_SHORT_READ when fewer bytes come than asked, so a file that
        // ends early fails here instead of giving a padded copy.
        if (const int rc = file->pMethods->xRead(file, buffer.data(), n, offset); rc != SQLITE_OK)
            fail(QStringLiteral("lecture de la base de données impossible"), sqliteReason(rc, ""));
        part.write(buffer.data(), n);
        offset += n;
        progress.at(offset, size);
    }
    part.finish();
}

// A file in WAL mode holds part of its content in the WAL: SQLite's backup
// copies the pages as the read transaction sees them, WAL included.
void copyThroughBackup(SQLite::Database &db, PartFile &part, Progress &progress)
{
    withSqlite(QStringLiteral("impossible d'écrire %1").arg(part.path()), [&] {
        // Given the path, not a descriptor: part.create() is not called on this way, and the
        // PartFile only names the file and removes it on failure.
        backupInto(db, part.path(), [&](qint64 done, qint64 total) { progress.at(done, total); });
        return 0;
    });
}

void checkCopy(const PartFile &part)
{
    const QString what = QStringLiteral("la copie ne passe pas la vérification");
    const QStringList rows = withSqlite(what, [&] { return quickCheck(part.path()); });
    // A sound database gives the single row "ok". Otherwise the first row describes a problem and
    // becomes the reason.
    if (rows != QStringList{QStringLiteral("ok")})
        fail(what, {rows.isEmpty() ? QStringLiteral("aucun résultat") : rows.first(), ErrorKind::Unreadable});
}

} // namespace

QString exportFileName(const QDateTime &when) { return datedExportName(when, QStringLiteral(".db")); }

QString exportProgressText(int percent) { return QStringLiteral("Export en cours : %1 %").arg(percent); }

void copyDatabaseSnapshot(const QString &source, const QString &target, const std::function<void(int)> &progress)
{
    Progress reporter(progress);
    // Declared before the held source, so on an exception the source is let go first and the part
    // removed after it.
    PartFile part(target + QStringLiteral(".part"));
    {
        const QString reading = QStringLiteral("lecture de la base de données impossible");
        // Optional, so the source can be opened inside withSqlite and still live after that call.
        std::optional<HeldFile> held;
        withSqlite(reading, [&] {
            held.emplace(source);
            return 0;
        });
        if (held->inWal())
            copyThroughBackup(held->connection(), part, reporter);
        else
            copyRawBytes(held->connection(), part, reporter);
        // Released explicitly, so an SQLite exception from it gets a French reason too. The slower
        // check below then runs without holding the source.
        withSqlite(reading, [&] {
            held->release();
            return 0;
        });
    }
    checkCopy(part);
    part.renameTo(target);
}

void exportDatabaseHelper(Messenger &messenger, const std::function<QString()> &getDatabasePath,
                          const std::function<std::optional<QString>()> &getDownloadsDir,
                          const std::function<QDateTime()> &now)
{
    runDownloadsExport(
        QStringLiteral("Début export BDD"),
        {[&](const QString &text) { messenger.showMessage(text); },
         [&](const AppError &error) { messenger.showFailure(error); }},
        getDatabasePath, getDownloadsDir, [&] { return exportFileName(now()); },
        [&](const QString &dbPath, const QString &target) {
            // Shown before the source is opened; the raw copy's first report comes only after its
            // first block.
            messenger.showProgress(exportProgressText(0));
            copyDatabaseSnapshot(dbPath, target, [&](int percent) {
                // At 100 the bytes are copied but the check is still to come, so the line changes
                // from "99 %" to the checking text.
                messenger.showProgress(percent < 100 ? exportProgressText(percent)
                                                     : QString::fromUtf8(kExportCheckingText));
            });
        });
}

} // namespace talvo
