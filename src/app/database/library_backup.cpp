/*
 * Checks and reads library files, and copies an open database slice by slice into a part file that
 * takes its final name only once whole. A LibraryFile accepts a file by its header, version and
 * columns before any query on its works runs. A LibraryBackup is driven by repeated step calls on
 * the same source, with flushWritten in between, until step returns true; commitAs then closes,
 * syncs and renames the part file. A backup destroyed before its commit removes what it wrote.
 * SQLite and system error codes are turned into French sentences carried by LibraryFileError.
 */
#include "library_backup.h"

#include "connections.h"
#include "database.h"
#include "records.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace talvo {

namespace {

// Fifteen characters and the terminating zero: the sixteen bytes compared at the head of a file.
constexpr char kSqliteHeader[] = "SQLite format 3";

QString writeFailure(int code)
{
    // The low byte is the primary code, so extended codes join their family:
    // SQLITE_READONLY_DIRECTORY, 1544, gives 8, SQLITE_READONLY. The default case still shows the
    // whole code, which says more about a disk error.
    switch (code & 0xff) {
    case SQLITE_FULL: return QStringLiteral("le disque est plein");
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return QStringLiteral("library.db est occupé par un autre programme");
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN: return QStringLiteral("le dossier est en lecture seule");
    default: return QStringLiteral("erreur du disque (%1)").arg(code);
    }
}

// Maps errno values onto the SQLite codes of the same meaning, so a full disk or a read-only
// folder reads the same whichever layer reports it.
QString systemFailure(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT: return writeFailure(SQLITE_FULL);
    case EACCES:
    case EPERM:
    case EROFS: return writeFailure(SQLITE_READONLY);
    default: return QStringLiteral("erreur du système (%1)").arg(error);
    }
}

// The French reason a library file is refused for, from SQLite's code.
QString readFailure(int code)
{
    switch (code & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return QString::fromUtf8(kLibraryFileDamagedMessage);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_READONLY: return QString::fromUtf8(kLibraryFileBusyMessage);
    default: return QStringLiteral("Ce fichier ne peut pas être lu (erreur %1)").arg(code);
    }
}

// Runs a query and rethrows SQLite's exception as a LibraryFileError with the reason for the
// person and the kind of the code. Queries of LibraryFile go through it, so callers handle one
// type of error.
template <typename F> auto reading(F &&f)
{
    try {
        return f();
    } catch (const SQLite::Exception &e) {
        throw LibraryFileError(readFailure(e.getErrorCode()), kindOfSqliteCode(e.getErrorCode()));
    }
}

// Syncs a file or, with O_DIRECTORY in the flags, a folder.
void syncPath(const QString &path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        throw LibraryFileError(systemFailure(errno));
    const int synced = ::fsync(fd);
    // Kept before close, which may overwrite errno.
    const int error = errno;
    ::close(fd);
    if (synced != 0)
        throw LibraryFileError(systemFailure(error));
}

// The calling thread's I/O goes to the disk only when no other I/O waits,
// for as long as this object lives.
class IdleIoPriority {
public:
    // A negative answer means the priority could not be read; it is then neither changed nor
    // restored. Who 0 is the calling thread, so the object must be destroyed on the thread that
    // created it.
    IdleIoPriority() : m_before(int(::syscall(SYS_ioprio_get, kIoprioWhoProcess, 0)))
    {
        if (m_before >= 0)
            ::syscall(SYS_ioprio_set, kIoprioWhoProcess, 0, kIoprioClassIdle << kIoprioClassShift);
    }
    ~IdleIoPriority()
    {
        if (m_before >= 0)
            ::syscall(SYS_ioprio_set, kIoprioWhoProcess, 0, m_before);
    }
    IdleIoPriority(const IdleIoPriority &) = delete;
    IdleIoPriority &operator=(const IdleIoPriority &) = delete;

private:
    // From the kernel's ioprio interface: the thread itself (who 1, id 0),
    // the idle class (3) in the value's top bits.
    static constexpr int kIoprioWhoProcess = 1;
    static constexpr int kIoprioClassIdle = 3;
    static constexpr int kIoprioClassShift = 13;
    int m_before;
};

QDateTime fromSeconds(const SQLite::Column &c) { return QDateTime::fromSecsSinceEpoch(c.getInt64()); }

} // namespace

// The length of 16 is explicit so that the zero byte takes part in the comparison. A head shorter
// than that is refused.
bool looksLikeSqliteFile(const QByteArray &head) { return head.startsWith(QByteArray(kSqliteHeader, 16)); }

bool isSqliteFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && looksLikeSqliteFile(f.read(16));
}

LibraryFile::LibraryFile(const QString &path)
{
    if (!QFileInfo(path).isFile())
        throw LibraryFileError(QStringLiteral("Fichier introuvable : %1").arg(path));
    // Looked at before SQLite opens the file, because SQLite takes an empty file for a valid empty
    // database.
    if (!isSqliteFile(path))
        throw LibraryFileError(QString::fromUtf8(kLibraryFileNotLibraryMessage));
    // Another file is never written, not even to roll back its journal.
    m_db = reading([&] { return std::make_unique<SQLite::Database>(openCopy(path, 2000)); });
    reading([&] {
        m_version = m_db->execAndGet("PRAGMA user_version").getInt();
        return 0;
    });
    // With schemaVersion at 1, a file at 2 is refused here, while 0 and 1 go on to the column
    // check.
    if (m_version > AppDatabase::schemaVersion)
        throw LibraryFileError(QString::fromUtf8(kLibraryFileNewerMessage));
    for (const TableInfo *t : {&tables::users(), &tables::mediaTypes(), &tables::media(), &tables::categories(),
                               &tables::mediaCategory(), &tables::history()}) {
        const QStringList present = reading([&] {
            SQLite::Statement info(*m_db, "SELECT name FROM pragma_table_info(?)");
            info.bind(1, t->sqlName.toStdString());
            QStringList names;
            while (info.executeStep())
                names << QString::fromUtf8(info.getColumn(0).getText());
            return names;
        });
        for (const ColumnInfo &c : t->columns)
            if (!present.contains(c.column))
                throw LibraryFileError(QString::fromUtf8(kLibraryFileNotLibraryMessage));
    }
}

LibraryFile::~LibraryFile() = default;

int LibraryFile::workCount()
{
    return reading([&] { return m_db->execAndGet("SELECT COUNT(*) FROM media").getInt(); });
}

// The full check also compares the indexes with their tables, which the quick one leaves out to be
// faster.
void LibraryFile::checkIntegrity(bool full)
{
    const QString answer = reading([&] {
        SQLite::Statement check(*m_db, full ? "PRAGMA integrity_check" : "PRAGMA quick_check");
        // A sound file answers with the single row "ok"; otherwise the first row describes a
        // problem. No row gives an empty string, which is refused as well.
        return check.executeStep() ? QString::fromUtf8(check.getColumn(0).getText()) : QString();
    });
    if (answer != QLatin1String("ok"))
        throw LibraryFileError(QString::fromUtf8(kLibraryFileDamagedMessage));
}

QList<LibraryFile::Work> LibraryFile::works(const std::function<bool(qint64, qint64)> &keepGoing)
{
    return reading([&] {
        // Gathered in one pass before the works, which avoids a query for each of them. The ORDER
        // BY gives each work its genres by name.
        QHash<qint64, QStringList> genres;
        SQLite::Statement links(*m_db, "SELECT mc.media_id, c.name FROM media_category mc "
                                       "JOIN categories c ON c.id = mc.category_id ORDER BY mc.media_id, c.name");
        while (links.executeStep())
            genres[links.getColumn(0).getInt64()] << QString::fromUtf8(links.getColumn(1).getText());
        const qint64 total = m_db->execAndGet("SELECT COUNT(*) FROM media").getInt64();
        // A cover's length is in its row's header: its pages are not read.
        SQLite::Statement q(*m_db, "SELECT m.id, m.name, t.name, m.status, m.rating, m.review, "
                                   "coalesce(length(m.image), 0) > 0, m.created_at, m.updated_at FROM media m "
                                   "LEFT JOIN media_types t ON t.id = m.media_type_id ORDER BY m.id");
        QList<Work> out;
        while (q.executeStep()) {
            Work w;
            w.id = q.getColumn(0).getInt64();
            w.hasCover = q.getColumn(6).getInt() != 0;
            w.title = QString::fromUtf8(q.getColumn(1).getText());
            w.typeName = QString::fromUtf8(q.getColumn(2).getText());
            w.status = q.getColumn(3).getInt();
            if (!q.getColumn(4).isNull())
                w.rating = q.getColumn(4).getDouble();
            w.review = QString::fromUtf8(q.getColumn(5).getText());
            w.createdAt = fromSeconds(q.getColumn(7));
            if (!q.getColumn(8).isNull())
                w.updatedAt = fromSeconds(q.getColumn(8));
            w.genres = genres.value(w.id);
            out << std::move(w);
            // Called after the work is added, with the count so far: of 40 works the first call
            // gets (1, 40). Returning false ends the reading and gives back the works read until
            // then, this one included.
            if (keepGoing && !keepGoing(out.size(), total))
                break;
        }
        return out;
    });
}

// Both id and title must match, so an id that belongs to another work yields no cover. No such row
// and a row without an image both give empty bytes.
QByteArray LibraryFile::cover(qint64 id, const QString &title)
{
    return reading([&] {
        // Prepared at the first cover and reused for the next ones.
        if (!m_coverQuery)
            m_coverQuery = std::make_unique<SQLite::Statement>(*m_db,
                                                               "SELECT image FROM media WHERE id = ? AND name = ?");
        SQLite::Statement &q = *m_coverQuery;
        // SQLite refuses to bind values to a statement still in progress, as one would be if an
        // earlier call had thrown midway.
        q.reset();
        q.bind(1, static_cast<int64_t>(id));
        q.bind(2, title.toStdString());
        QByteArray bytes;
        if (q.executeStep() && !q.getColumn(0).isNull())
            bytes = QByteArray(static_cast<const char *>(q.getColumn(0).getBlob()), q.getColumn(0).getBytes());
        // The statement lets go of the file's pages and its read lock.
        q.reset();
        return bytes;
    });
}

int checkLibraryFile(const QString &path)
{
    LibraryFile file(path);
    file.checkIntegrity();
    return file.workCount();
}

// Counts without the integrity check. An unusable file gives nullopt, which stays distinct from 0
// for a library without works.
std::optional<int> libraryWorkCount(const QString &path)
{
    try {
        return LibraryFile(path).workCount();
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

LibraryBackup::LibraryBackup(QString partPath) : m_partPath(std::move(partPath)) {}

LibraryBackup::~LibraryBackup()
{
    // A copy that is finished but not committed is dropped too.
    if (!m_committed)
        drop();
}

void LibraryBackup::closeWriteback()
{
    if (m_writebackFd >= 0)
        ::close(m_writebackFd);
    m_writebackFd = -1;
}

// Can be called again: each handle is cleared once released, and removing an absent file does
// nothing. The backup is finished before its destination connection closes, since it works through
// that connection.
void LibraryBackup::drop()
{
    closeWriteback();
    if (m_backup)
        sqlite3_backup_finish(m_backup);
    m_backup = nullptr;
    m_copy.reset();
    QFile::remove(m_partPath);
    QFile::remove(m_partPath + "-journal");
}

void LibraryBackup::openForFlushes()
{
    // Kept open for the flushes: opening and closing the part file for each
    // one would cost a lookup per slice.
    if (m_writebackFd < 0)
        m_writebackFd = ::open(QFile::encodeName(m_partPath).constData(), O_RDONLY | O_CLOEXEC);
}

// Pushes to the disk what the last slices added to the part file and returns the milliseconds
// spent yielding to other writers. Does nothing until step has opened the descriptor.
qint64 LibraryBackup::flushWritten(const std::function<bool()> &othersWriting)
{
    if (m_writebackFd < 0)
        return 0;
    // The slice's pages leave for the disk from this thread, at the idle
    // I/O priority: the saves' own writes and syncs, queued meanwhile, are
    // sent to the disk first. Down to the disk's own cache too: a slice left
    // there would be flushed by the next save's sync, which would wait for it.
    const IdleIoPriority idle;
    // What the disk has already been given is not taken back by a priority:
    // the new pages go a few at a time, none while a save runs, so a save's
    // sync never waits for more than one of these chunks.
    QElapsedTimer stopped;
    qint64 stoppedMs = 0;
    struct stat part {};
    if (::fstat(m_writebackFd, &part) == 0) {
        constexpr qint64 chunk = 256 * 1024;
        // From 0 to a size of 600 KiB, the chunks start at 0, 256 and 512 KiB, the last one 88 KiB
        // long. The next flush then starts at 600 KiB.
        for (qint64 at = m_flushedBytes; at < qint64(part.st_size); at += chunk) {
            // Never for long: a long import would hold the copy back for
            // as long as it runs.
            if (othersWriting && othersWriting()) {
                // Restarted at each chunk, so kFlushYieldMs limits one pause and not their sum.
                stopped.start();
                while (othersWriting() && !stopped.hasExpired(kFlushYieldMs))
                    ::usleep(2000);
                stoppedMs += stopped.elapsed();
            }
            ::sync_file_range(m_writebackFd, at, std::min<qint64>(chunk, part.st_size - at),
                              SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER);
        }
        m_flushedBytes = part.st_size;
    }
    // The pages written again since (the copy follows the saves) and the
    // file's size.
    ::fdatasync(m_writebackFd);
    return stoppedMs;
}

// Releases the source connection, which SQLite does not fully close while a backup reads from it.
// A finished copy no longer needs the source and stays valid; an unfinished one fails at the next
// step, which removes the part file.
void LibraryBackup::abandon()
{
    if (m_backup)
        sqlite3_backup_finish(m_backup);
    m_backup = nullptr;
    m_abandoned = !m_done;
}

// Copies up to `pages` pages and returns true once the copy is whole; false means call again,
// either because pages remain or because a lock is in the way.
bool LibraryBackup::step(SQLite::Database &source, int pages)
{
    if (m_done)
        return true;
    if (m_abandoned) {
        drop();
        throw LibraryFileError(QStringLiteral("la copie a été interrompue, library.db a été rouvert"));
    }
    if (!m_backup) {
        // A part file left by an earlier attempt would otherwise stand where the new one is
        // created.
        QFile::remove(m_partPath);
        try {
            m_copy = std::make_unique<SQLite::Database>(openNewFile(m_partPath));
            // Synced once, whole, before it takes its final name.
            m_copy->exec("PRAGMA synchronous = OFF");
        } catch (const SQLite::Exception &e) {
            throw LibraryFileError(writeFailure(e.getErrorCode()), kindOfSqliteCode(e.getErrorCode()));
        }
        m_backup = sqlite3_backup_init(m_copy->getHandle(), "main", source.getHandle(), "main");
        // SQLite leaves the error of a failed start on the destination connection.
        if (!m_backup)
            throw LibraryFileError(writeFailure(sqlite3_errcode(m_copy->getHandle())));
    }
    const int rc = sqlite3_backup_step(m_backup, pages);
    const int total = sqlite3_backup_pagecount(m_backup);
    // The total can still be 0 when the first step meets a lock. With 400 pages and 100 remaining
    // the result is 75; the 64-bit product keeps large page counts from overflowing.
    if (total > 0)
        m_percent = int(qint64(total - sqlite3_backup_remaining(m_backup)) * 100 / total);
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
        // The clock starts at the first refusal and runs on through the following ones, so only an
        // unbroken wait longer than busyLimitMs gives up. The backup is kept meanwhile and resumes
        // where it was.
        if (!m_busySince.isValid())
            m_busySince.start();
        if (m_busySince.hasExpired(busyLimitMs)) {
            drop();
            throw LibraryFileError(writeFailure(rc), kindOfSqliteCode(rc));
        }
        return false;
    }
    // A step that got past the locks ends the wait; a later lock gets the full limit again.
    m_busySince.invalidate();
    openForFlushes();
    if (rc == SQLITE_OK)
        return false;
    if (rc != SQLITE_DONE) {
        drop();
        throw LibraryFileError(writeFailure(rc), kindOfSqliteCode(rc));
    }
    const int finished = sqlite3_backup_finish(m_backup);
    // Cleared before the result is looked at, so that drop does not finish the same backup twice.
    m_backup = nullptr;
    if (finished != SQLITE_OK) {
        drop();
        throw LibraryFileError(writeFailure(finished), kindOfSqliteCode(finished));
    }
    m_percent = 100;
    m_done = true;
    return true;
}

void LibraryBackup::commitAs(const QString &target)
{
    if (!m_done)
        throw LibraryFileError(QStringLiteral("la copie n'est pas terminée"));
    try {
        // The order matters: the connection closes first so that its file is complete, the content
        // is synced, and only then does the name change. A power cut thus does not leave the final
        // name on a half-written copy.
        m_copy.reset();
        closeWriteback();
        syncPath(m_partPath, O_RDONLY);
        renameSynced(m_partPath, target);
    } catch (...) {
        drop();
        throw;
    }
    // From here the destructor leaves the files alone.
    m_committed = true;
}

// The rename replaces an existing target in one move, but only within one file system. Syncing the
// folder makes the new name itself last; if that sync throws, the file already bears its new name.
void renameSynced(const QString &from, const QString &to)
{
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        throw LibraryFileError(systemFailure(errno));
    syncPath(QFileInfo(to).absolutePath(), O_RDONLY | O_DIRECTORY);
}

QString copyToPartFile(const QString &source, const QString &target)
{
    // Beside the target, hence normally on the same file system, as a later rename needs.
    const QString part = target + QStringLiteral(".part");
    QFile::remove(part);
    const int in = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        throw LibraryFileError(QStringLiteral("ce fichier ne peut pas être lu"));
    // O_EXCL makes the creation fail if something took the name after the removal, so no existing
    // file is written into.
    const int out = ::open(QFile::encodeName(part).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (out < 0) {
        const int error = errno;
        ::close(in);
        throw LibraryFileError(systemFailure(error));
    }
    std::vector<char> buffer(1 << 20);
    int error = 0;
    for (;;) {
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error = n < 0 ? errno : 0;
            break;
        }
        // A write may take less than asked: if 1,000,000 of 1,048,576 bytes go out, the next turn
        // sends the other 48,576.
        for (ssize_t written = 0; written < n && error == 0;) {
            const ssize_t w = ::write(out, buffer.data() + written, size_t(n - written));
            if (w < 0 && errno == EINTR)
                continue;
            // A write that accepts nothing without an error counts as a full disk, which also
            // keeps the loop from turning forever.
            if (w <= 0)
                error = w < 0 ? errno : ENOSPC;
            else
                written += w;
        }
        if (error)
            break;
    }
    if (error == 0 && ::fsync(out) != 0)
        error = errno;
    ::close(in);
    // Closing can report a late write error; it counts only when no earlier error explains the
    // failure.
    if (::close(out) != 0 && error == 0)
        error = errno;
    if (error) {
        QFile::remove(part);
        throw LibraryFileError(systemFailure(error));
    }
    // Already synced; the caller has only to give it its final name.
    return part;
}

} // namespace talvo
