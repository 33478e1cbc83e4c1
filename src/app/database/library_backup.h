#pragma once

// Copies of library.db and the checks of a library file that comes back:
// a backup made with SQLite's backup API a slice at a time on the
// connection's own thread, and the reading of another library file
// (a backup, an export, another computer's file) without writing it.

#include "base/database_error.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <QByteArray>
#include <QDateTime>
#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

struct sqlite3_backup;

namespace talvo {

// A library file refused, or a copy that failed; what() is the French
// reason shown to the person, after what did not happen ("La restauration
// n'a pas été faite : ").
class LibraryFileError : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
    explicit LibraryFileError(const QString &reason, ErrorKind kind = ErrorKind::Unreadable)
        : DatabaseError(kind, reason.toStdString())
    {
    }
    QString reason() const { return QString::fromUtf8(what()); }
};

inline constexpr const char *kLibraryFileNewerMessage = "Ce fichier vient d'une version plus récente de Talvo";
inline constexpr const char *kLibraryFileDamagedMessage =
    "Ce fichier est endommagé (la vérification de SQLite a échoué)";
inline constexpr const char *kLibraryFileNotLibraryMessage = "Ce fichier n'est pas une bibliothèque Talvo";
inline constexpr const char *kLibraryFileBusyMessage = "Ce fichier est en cours d'écriture par un autre programme";

// Whether the bytes start as an SQLite database file does.
bool looksLikeSqliteFile(const QByteArray &head);
// Whether the file at `path` starts as an SQLite database file.
bool isSqliteFile(const QString &path);

// A library file opened for reading only: nothing is ever written to it,
// not even a rolled-back journal. A file with no journal or WAL beside it is
// opened as immutable (no lock, no side file); otherwise read-only, and a
// journal that would need rolling back refuses the file. Checks that it
// holds Talvo's six tables with their columns and a version this program
// reads. Throws LibraryFileError.
class LibraryFile {
public:
    explicit LibraryFile(const QString &path);
    ~LibraryFile();
    LibraryFile(const LibraryFile &) = delete;
    LibraryFile &operator=(const LibraryFile &) = delete;

    int version() const { return m_version; }
    int workCount();
    // SQLite's whole check ("PRAGMA integrity_check"), or its quicker one
    // that leaves out the indexes' agreement with the tables; throws
    // LibraryFileError (damaged) unless it answers "ok".
    void checkIntegrity(bool full = true);

    // One work as the file holds it, with the names of its type and genres;
    // its cover stays in the file (cover()).
    struct Work {
        qint64 id = 0;
        bool hasCover = false;
        QString title;
        QString typeName;
        int status = 0;
        std::optional<double> rating;
        QString review;
        QStringList genres;
        QDateTime createdAt;
        std::optional<QDateTime> updatedAt;
    };
    // Every work, in the order of their ids. `keepGoing` is asked between
    // works; a false answer stops the reading with what was read.
    QList<Work> works(const std::function<bool(qint64 done, qint64 total)> &keepGoing = {});
    // The cover of the work of id `id` and title `title`; empty when it has
    // none, or when no work has both (the file changed since it was read).
    QByteArray cover(qint64 id, const QString &title);

private:
    std::unique_ptr<SQLite::Database> m_db;
    // After the connection: a statement goes before it.
    std::unique_ptr<SQLite::Statement> m_coverQuery;
    int m_version = 0;
};

// Checks a library file whole: Talvo's tables, its version and SQLite's
// integrity check; returns its number of works. Throws LibraryFileError.
int checkLibraryFile(const QString &path);

// The number of works of a library file, or nothing when it cannot be read
// (no integrity check: for lists of copies).
std::optional<int> libraryWorkCount(const QString &path);

// One backup being written from the open connection to a part file. Each
// step() copies a slice of pages and returns, so that other statements of
// the connection (the saves) run between slices; SQLite follows the writes
// of this same connection into the copy, so the slices need not start over.
// Steps must run where the connection may be used (the writer's thread).
class LibraryBackup {
public:
    explicit LibraryBackup(QString partPath);
    ~LibraryBackup();
    LibraryBackup(const LibraryBackup &) = delete;
    LibraryBackup &operator=(const LibraryBackup &) = delete;

    // Copies up to `pages` pages of `source`; true once the copy is whole.
    // Throws LibraryFileError (a full disk, a file held by another program
    // for longer than `busyLimitMs`) with the copy left unfinished (the part
    // file goes with this object).
    bool step(SQLite::Database &source, int pages);
    // Waits until what the steps wrote is on the disk (any thread, between
    // steps); its writes yield to every other I/O of the machine, and stop
    // for as long as `othersWriting` answers true, up to kFlushYieldMs
    // before each chunk of 256 KB. Returns how long they stopped, in ms.
    qint64 flushWritten(const std::function<bool()> &othersWriting = {});
    static constexpr qint64 kFlushYieldMs = 250;
    // Lets go of the source before its connection closes; the next step
    // fails (the copy was interrupted).
    void abandon();
    // Whether the last step found the file held by another program.
    bool waiting() const { return m_busySince.isValid(); }
    int busyLimitMs = 5000;
    int percent() const { return m_percent; }
    // Closes the copy and syncs it to the disk; then renames it to `target`
    // and syncs the folder, so that the final name only ever holds a whole
    // copy. Throws LibraryFileError; the part file is then removed.
    void commitAs(const QString &target);
    const QString &partPath() const { return m_partPath; }

private:
    void drop();
    void openForFlushes();
    void closeWriteback();

    QString m_partPath;
    std::unique_ptr<SQLite::Database> m_copy;
    sqlite3_backup *m_backup = nullptr;
    int m_percent = 0;
    int m_writebackFd = -1;
    // How much of the part file the flushes have sent to the disk.
    qint64 m_flushedBytes = 0;
    QElapsedTimer m_busySince;
    bool m_done = false;
    bool m_abandoned = false;
    bool m_committed = false;
};

// Copies a whole file byte for byte into a new part file beside `target`,
// syncs it, and returns the part's path (the caller renames it or removes
// it). Throws LibraryFileError.
QString copyToPartFile(const QString &source, const QString &target);
// Renames `from` to `to` and syncs the folder. Throws LibraryFileError.
void renameSynced(const QString &from, const QString &to);

} // namespace talvo
