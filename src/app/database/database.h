#pragma once

// The one connection to library.db: lazy opening, the exclusive file lock,
// the schema, the seeding batches and the generic row writer.

#include "background_writer.h"
#include "cover_reader.h"
#include "records.h"
#include "title_index.h"

#include "base/database_error.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace talvo {

// The message users get when the file cannot be taken for this process.
inline constexpr const char *kDatabaseBusyMessage = "La base de données est déjà utilisée par un autre processus.";
inline constexpr const char *kUnsupportedVersionError = "Unsupported schema version ";
inline constexpr const char *kDatabaseNewerMessage =
    "La base de données library.db vient d'une version plus récente de Talvo. Elle n'a pas été modifiée.";
// library.db is no longer where it was opened (moved or deleted by another
// program): nothing can be written to it. Each message fits a bubble.
inline constexpr const char *kDatabaseMovedMessage =
    "library.db a été déplacé ou supprimé : rien n'a été enregistré. Remettez-le dans Documents, puis réessayez.";
// Another file now stands at library.db's place, or another program changed
// it: what the screens show may not be in it any more.
inline constexpr const char *kDatabaseReplacedMessage =
    "library.db a été remplacé par un autre programme : rien n'a été enregistré. Les listes montrent le nouveau "
    "fichier.";
// The work edited on screen is not in the file (any more) under its id.
inline constexpr const char *kWorkNotInFileMessage =
    "Cette oeuvre n'est plus dans library.db (fichier remplacé) : rien n'a été enregistré. Rouvrez-la depuis la "
    "liste.";
// Told once when some works cannot be read (a damaged page of the file).
inline constexpr const char *kDamagedWorksMessage =
    "library.db est endommagé : des oeuvres s'affichent sans détails. Touchez « Talvo » pour exporter ce qui se lit.";
// A table of the file lacks one of our columns (%1 the table, %2 the column).
inline constexpr const char *kForeignTableMessage =
    "La base de données library.db ne peut pas être ouverte : sa table « %1 » n'a pas la colonne « %2 », ce fichier "
    "ne vient pas de Talvo. Il n'a pas été modifié.";
// How long the opening waits for another program's lock before it fails
// (the first screen then tries again by itself).
inline constexpr int kOpeningBusyTimeoutMs = 250;
// Another program reading the file (a backup, an export) holds brief read
// locks: a write waits for them instead of failing at once.
inline constexpr int kWriteBusyTimeoutMs = 3000;
inline constexpr const char *kDatabaseReadOnlyFileMessage =
    "Le fichier library.db est en lecture seule : Talvo ne peut pas y enregistrer vos oeuvres. Il n'a pas été modifié.";
inline constexpr const char *kDatabaseReadOnlyFolderMessage =
    "Le dossier qui contient library.db est en lecture seule : Talvo ne peut pas y enregistrer vos oeuvres. "
    "library.db n'a pas été modifié.";
inline constexpr const char *kDatabaseNotAFileMessage =
    "library.db n'est pas un fichier (c'est un dossier ou un autre type d'élément) : Talvo ne peut pas l'utiliser. "
    "Il n'a pas été modifié.";
inline constexpr const char *kDatabaseFolderUnavailablePrefix = "Le dossier de library.db ne peut pas être créé : ";
// A write attempted while an export holds the file.
inline constexpr const char *kWriteDuringExportMessage =
    "Export en cours : la modification n'a pas été enregistrée. Réessayez quand l'export sera terminé.";

// Reads the current row of a statement as column label -> value.
QVariantMap readRow(SQLite::Statement &stmt);
// "INSERT INTO <table> (<columns>) VALUES (?, ...)" over the columns of `t`
// that `included` accepts, in table order.
QString insertSql(const TableInfo &t, const std::function<bool(const ColumnInfo &)> &included, bool orIgnore = false);
// Binds a field value (QVariant) at a 1-based index. Bytes longer than
// `maxBytes` (the connection's length limit) are refused with a
// DatabaseError before anything is bound.
void bindValue(SQLite::Statement &stmt, int index, const QVariant &value, qint64 maxBytes = sqliteLengthLimit());

class AppDatabase {
public:
    // The path function is asked for the file path at the first statement.
    explicit AppDatabase(std::function<QString()> pathProvider);
    ~AppDatabase();
    AppDatabase(const AppDatabase &) = delete;
    AppDatabase &operator=(const AppDatabase &) = delete;

    static constexpr int schemaVersion = 1;
    static const QStringList &schemaStatements();
    // Extra indexes that keep list queries off the cover pages; they do not
    // change the tables, so any version of the program reads the file.
    static const QStringList &indexStatements();

    // Whether one of our indexes exists in the file (known once open); a
    // query names an index only when it is there.
    bool hasIndex(const QString &name) const;
    // "INDEXED BY <name>" when the index exists, otherwise nothing.
    QString indexHint(const QString &name) const;
    // The index name in one of indexStatements().
    static QString indexName(const QString &statement);

    // The open connection; opens the file at the first call. Throws the
    // opening failure, the same one until retryOpening(). Waits for a write
    // running in the background (writeInBackground) to end first.
    SQLite::Database &connection();
    // Forgets a failed opening: the next statement opens the file again
    // (the person asked to retry, or another program's lock may be gone).
    void retryOpening();
    // The connection for a statement that changes the file. Refuses it when
    // library.db was moved or replaced since it was opened, or changed by
    // another program (its identity and SQLite's data version tell): a
    // write there could land in another work. After a replacement the next
    // statement opens the file now in place, and re-reads its indexes.
    SQLite::Database &writeConnection();
    // Whether library.db was moved, replaced or changed by another program
    // since it was opened; after a replacement the next statement opens the
    // file now in place.
    bool fileChangedUnderUs();
    // Works whose row cannot be read to its end (a damaged page of their
    // cover): lists leave them out, so the others still show.
    const QSet<qint64> &damagedMedia() const { return m_damagedMedia; }
    // Reads every work's row to its end, once per opening, and keeps those
    // that fail as damaged. True when it found damaged works not known
    // before (the failed query is then worth running again).
    bool findDamagedMedia();
    // Counts the openings of the file: lists read before a change of it are
    // stale.
    int generation() const { return m_generation; }
    // The three seeding batches, in their order.
    void insertDefaults();
    // Runs `job` (statements on this database) on the writer's thread, then
    // `done` on the thread of `context` with the job's failure, if any. The
    // opening's failure, and a job while writes are refused (an export),
    // are handled here at once, as any statement of this thread would be:
    // the refusal is told as always.
    void writeInBackground(QObject *context, std::function<void()> job, std::function<void(std::exception_ptr)> done);
    // Runs `job` on the writer's thread, in turn with the writes, without
    // the checks of a write: a backup's slice reads the file as this
    // connection sees it.
    void runOnWriter(QObject *context, std::function<void()> job, std::function<void(std::exception_ptr)> done);
    // Called on the connection's thread just before it closes (another
    // file in place, a failed opening): a backup reading from it lets go.
    std::function<void()> beforeClose;
    bool isOpen() const { return m_db != nullptr; }
    // Whether a write is running or waiting on the writer's thread: from
    // any thread, at once, even after this object has gone (then false).
    std::function<bool()> writingProbe() const;
    QString path() const { return m_path; }
    // Reads covers on demand from any thread (see CoverReader).
    std::shared_ptr<CoverReader> coverReader();
    // The titles searched by MediaRepository::searchMedia, following every
    // write of this connection from its opening.
    TitleIndex &titleIndex() { return m_titleIndex; }

    // While an export copies the file, every statement of this connection
    // that would change it is refused (SQLite reports "not authorized",
    // which databaseErrorForUser words in French); reads go on. Opens the
    // file first, so that the opening's own writes are not refused.
    void setWritesRefused(bool refused);
    // Called on the connection's thread each time a write is refused.
    std::function<void()> onWriteRefused;

    // Table descriptors.
    const TableInfo &users() const { return tables::users(); }
    const TableInfo &mediaTypes() const { return tables::mediaTypes(); }
    const TableInfo &media() const { return tables::media(); }
    const TableInfo &categories() const { return tables::categories(); }
    const TableInfo &mediaCategory() const { return tables::mediaCategory(); }
    const TableInfo &history() const { return tables::history(); }

    void insertDefaultUser();
    void insertDefaultCategories();
    void insertDefaultMediaTypes();

    static const QStringList &defaultCategories();
    static const QStringList &defaultMediaTypes();

    // Validates and inserts a change set; fills created_at when absent.
    // Returns the new row id.
    qint64 insert(Companion row, bool orIgnore = false);
    // Rewrites every column of the row found by its primary key: present
    // columns are written, absent ones with a default go back to it.
    void replace(const Companion &row);
    // Writes the present columns of the rows where `whereColumn` = value.
    void update(const Companion &row, const QString &whereColumn, const QVariant &whereValue);

private:
    void open();
    void closeFile();
    enum class LockWait { Busy, None };
    // Throws when library.db was moved, replaced or changed by another
    // program. With LockWait::None a lock held by another program fails the
    // check at once (SQLite's busy error) instead of waiting for it.
    void checkFileUnchanged(LockWait wait);
    static int authorize(void *self, int action, const char *, const char *, const char *, const char *);
    // Fails the opening when a table of a file being set up lacks one of
    // our columns (a file of another program).
    void checkTableColumns();
    void createIndexes(bool insideTransaction);
    void readIndexes();

    std::function<QString()> m_pathProvider;
    std::unique_ptr<BackgroundWriter> m_writer;
    // Declared before the connection: its hook goes with the connection.
    TitleIndex m_titleIndex;
    QString m_path;
    std::unique_ptr<SQLite::Database> m_db;
    std::exception_ptr m_failure;
    int m_lockFd = -1;
    std::shared_ptr<CoverReader> m_coverReader;
    bool m_writesRefused = false;
    QSet<QString> m_indexes;
    // What the file was when opened: its device and inode, and SQLite's
    // count of changes made by other connections.
    quint64 m_fileDevice = 0;
    quint64 m_fileInode = 0;
    qint64 m_dataVersion = 0;
    // Set when a write found another file in place: the next statement
    // opens it.
    bool m_replaced = false;
    QSet<qint64> m_damagedMedia;
    bool m_damageSearched = false;
    int m_generation = 0;
};

} // namespace talvo
