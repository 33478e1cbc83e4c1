#include "database.h"

#include "app_error.h"

#include "base/log_line.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <limits>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace talvo {

namespace {

bool refusedByPermissions(int error) { return error == EACCES || error == EPERM || error == EROFS; }

// Opens library.db for this process and takes its exclusive advisory lock;
// returns the descriptor. Each refusal says what is true in French, and
// nothing is written to an existing file on the way.
int takeDatabaseFile(const QString &path)
{
    const QFileInfo info(path);
    const bool existed = info.exists();
    if (existed && !info.isFile())
        throw DatabaseError::told(ErrorKind::Unreadable, kDatabaseNotAFileMessage);
    const QString folder = info.absolutePath();
    if (!QDir().mkpath(folder)) {
        const QString sentence = QString::fromUtf8(kDatabaseFolderUnavailablePrefix) + folder;
        throw DatabaseError(ErrorKind::Io, sentence.toStdString(), sentence);
    }

    const QByteArray nativePath = QFile::encodeName(path);
    const int fd = ::open(nativePath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        const int error = errno;
        if (refusedByPermissions(error))
            throw DatabaseError::told(ErrorKind::ReadOnly,
                                      existed ? kDatabaseReadOnlyFileMessage : kDatabaseReadOnlyFolderMessage);
        throw DatabaseError(error == ENOSPC ? ErrorKind::DiskFull : ErrorKind::Io, std::strerror(error));
    }
    // SQLite writes its journal beside the file: a folder that refuses new
    // files makes every write fail, so say it now rather than at the first
    // edit.
    if (::access(QFile::encodeName(folder).constData(), W_OK) != 0 && refusedByPermissions(errno)) {
        ::close(fd);
        throw DatabaseError::told(ErrorKind::ReadOnly, kDatabaseReadOnlyFolderMessage);
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        throw DatabaseError::told(ErrorKind::Busy, kDatabaseBusyMessage);
    }
    return fd;
}

} // namespace

QString insertSql(const TableInfo &t, const std::function<bool(const ColumnInfo &)> &included, bool orIgnore)
{
    QStringList names, marks;
    for (const ColumnInfo &c : t.columns) {
        if (!included(c))
            continue;
        names << QLatin1Char('"') + c.column + QLatin1Char('"');
        marks << QStringLiteral("?");
    }
    return QStringLiteral("INSERT %1INTO \"%2\" (%3) VALUES (%4)")
        .arg(orIgnore ? QStringLiteral("OR IGNORE ") : QString(), t.sqlName, names.join(", "), marks.join(", "));
}

QVariantMap readRow(SQLite::Statement &stmt)
{
    QVariantMap row;
    const int n = stmt.getColumnCount();
    for (int i = 0; i < n; ++i) {
        SQLite::Column c = stmt.getColumn(i);
        const QString name = QString::fromUtf8(stmt.getColumnName(i));
        switch (c.getType()) {
        case SQLITE_INTEGER: row.insert(name, QVariant(qint64(c.getInt64()))); break;
        case SQLITE_FLOAT: row.insert(name, QVariant(c.getDouble())); break;
        case SQLITE_TEXT: row.insert(name, QVariant(QString::fromUtf8(c.getText(), c.getBytes()))); break;
        case SQLITE_BLOB:
            row.insert(name, QVariant(QByteArray(static_cast<const char *>(c.getBlob()), c.getBytes())));
            break;
        default: row.insert(name, QVariant()); break;
        }
    }
    return row;
}

void bindValue(SQLite::Statement &stmt, int index, const QVariant &value, qint64 maxBytes)
{
    if (!value.isValid() || value.isNull()) {
        stmt.bind(index);
        return;
    }
    switch (value.metaType().id()) {
    case QMetaType::Bool: stmt.bind(index, value.toBool() ? 1 : 0); break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: stmt.bind(index, static_cast<int64_t>(value.toLongLong())); break;
    case QMetaType::Double:
    case QMetaType::Float: stmt.bind(index, value.toDouble()); break;
    case QMetaType::QDateTime: stmt.bind(index, static_cast<int64_t>(value.toDateTime().toSecsSinceEpoch())); break;
    case QMetaType::QByteArray: {
        const QByteArray b = value.toByteArray();
        // The binding takes an int length: a size above the limit (itself at
        // most 2^31 - 1) would reach SQLite negative or wrapped round.
        if (b.size() > maxBytes || b.size() > std::numeric_limits<int>::max())
            throw valueTooLarge(maxBytes);
        stmt.bind(index, b.constData(), int(b.size())); // SQLite copies the bytes
        break;
    }
    default: stmt.bind(index, value.toString().toStdString()); break;
    }
}

AppDatabase::AppDatabase(std::function<QString()> pathProvider)
    : m_pathProvider(std::move(pathProvider)), m_writer(std::make_unique<BackgroundWriter>())
{
}

AppDatabase::~AppDatabase()
{
    m_writer.reset(); // a pending write ends before the connection goes
    closeFile();
}

const QStringList &AppDatabase::schemaStatements()
{
    static const QStringList s = {
        QStringLiteral("CREATE TABLE IF NOT EXISTS \"users\" (\"id\" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "
                       "\"intro\" INTEGER NOT NULL DEFAULT 0 CHECK (\"intro\" IN (0, 1)), \"created_at\" INTEGER NOT "
                       "NULL, \"updated_at\" INTEGER NULL);"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS \"media_types\" (\"id\" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "
                       "\"name\" TEXT NOT NULL UNIQUE, \"user_id\" INTEGER REFERENCES users(id) NOT NULL);"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS \"media\" (\"id\" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "
                       "\"name\" TEXT NOT NULL UNIQUE, \"image\" BLOB NULL, \"rating\" REAL NULL, \"status\" INTEGER "
                       "NOT NULL, \"review\" TEXT NULL, \"media_type_id\" INTEGER REFERENCES media_types(id) NOT NULL, "
                       "\"created_at\" INTEGER NOT NULL, \"updated_at\" INTEGER NULL, \"search_count\" INTEGER NULL "
                       "DEFAULT 0, \"user_id\" INTEGER REFERENCES users(id) NOT NULL);"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS \"categories\" (\"id\" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "
                       "\"name\" TEXT NOT NULL UNIQUE, \"user_id\" INTEGER REFERENCES users(id) NOT NULL);"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS \"media_category\" (\"media_id\" INTEGER REFERENCES media(id) NOT "
                       "NULL, \"category_id\" INTEGER REFERENCES categories(id) NOT NULL, PRIMARY KEY (\"media_id\", "
                       "\"category_id\"));"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS \"history\" (\"id\" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "
                       "\"name\" TEXT NOT NULL, \"created_at\" INTEGER NOT NULL, \"user_id\" INTEGER REFERENCES "
                       "users(id) NOT NULL);"),
    };
    return s;
}

const QStringList &AppDatabase::indexStatements()
{
    // Each list query filters on status / media type and sorts on one key
    // with the id as tie-breaker. These indexes hold every column such a
    // query touches, so SQLite never walks the cover's overflow pages.
    static const QStringList s = {
        // Keyed by id, it holds every column a list shows (all but the
        // cover): a page reads its works here, and only the row's header for
        // the cover's size.
        QStringLiteral("CREATE INDEX IF NOT EXISTS \"talvo_media_list\" ON \"media\" (\"id\", \"name\", \"rating\", "
                       "\"status\", \"review\", \"media_type_id\", \"created_at\", \"updated_at\", \"search_count\", "
                       "\"user_id\");"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS \"talvo_media_by_created\" ON \"media\" (\"created_at\", \"id\", "
                       "\"status\", \"media_type_id\");"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS \"talvo_media_by_rating\" ON \"media\" (\"rating\", \"id\", "
                       "\"status\", \"media_type_id\");"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS \"talvo_media_by_name\" ON \"media\" (\"name\", \"id\", "
                       "\"status\", \"media_type_id\");"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS \"talvo_media_by_search_count\" ON \"media\" (\"search_count\", "
                       "\"id\");"),
    };
    return s;
}

const QStringList &AppDatabase::defaultCategories()
{
    static const QStringList s = {"Action",    "Drame",           "Aventure",    "Comédie",     "Romance",
                                  "Horreur",   "Science-Fiction", "Fantastique", "Thriller",    "Documentaire",
                                  "Animation", "Musical",         "Historique",  "Biographique"};
    return s;
}

const QStringList &AppDatabase::defaultMediaTypes()
{
    static const QStringList s = {"Livres", "Films", "Séries", "Mangas", "Jeux", "Animes", "Albums"};
    return s;
}

std::function<bool()> AppDatabase::writingProbe() const
{
    if (!m_writer)
        return [] { return false; };
    return m_writer->busyProbe();
}

SQLite::Database &AppDatabase::connection()
{
    if (m_writer)
        m_writer->waitUntilIdle();
    if (m_failure)
        std::rethrow_exception(m_failure);
    if (m_replaced) {
        m_replaced = false;
        closeFile();
    }
    if (!m_db) {
        try {
            open();
        } catch (const DatabaseError &) {
            closeFile();
            m_failure = std::current_exception();
            throw;
        } catch (const SQLite::Exception &e) {
            // Kept as the failure of every later statement, with its code.
            closeFile();
            m_failure = std::make_exception_ptr(DatabaseError(sqliteResultCode(e), e.what()));
            std::rethrow_exception(m_failure);
        } catch (const std::exception &e) {
            closeFile();
            m_failure = std::make_exception_ptr(DatabaseError(ErrorKind::Unexpected, e.what()));
            std::rethrow_exception(m_failure);
        }
    }
    return *m_db;
}

SQLite::Database &AppDatabase::writeConnection()
{
    SQLite::Database &db = connection();
    checkFileUnchanged(LockWait::Busy);
    return db;
}

void AppDatabase::checkFileUnchanged(LockWait wait)
{
    struct stat now {};
    if (::stat(QFile::encodeName(m_path).constData(), &now) != 0)
        throw DatabaseError::told(ErrorKind::Moved, kDatabaseMovedMessage);
    const bool sameFile = quint64(now.st_dev) == m_fileDevice && quint64(now.st_ino) == m_fileInode;
    if (sameFile) {
        // Reading the data version takes a shared lock: a program that holds
        // the file would keep the caller in SQLite's busy handler.
        if (wait == LockWait::None)
            m_db->setBusyTimeout(0);
        const auto restore = qScopeGuard([&] {
            if (wait == LockWait::None)
                m_db->setBusyTimeout(kWriteBusyTimeoutMs);
        });
        if (m_db->execAndGet("PRAGMA data_version").getInt64() == m_dataVersion)
            return;
    }
    m_replaced = true;
    throw DatabaseError::told(ErrorKind::Moved, kDatabaseReplacedMessage);
}

bool AppDatabase::findDamagedMedia()
{
    auto &db = connection();
    if (m_damageSearched)
        return false;
    m_damageSearched = true;
    QList<qint64> ids;
    SQLite::Statement all(db, "SELECT id FROM media");
    while (all.executeStep())
        ids << all.getColumn(0).getInt64();
    // Every column after the cover, as a list reads them: their bytes lie
    // past the cover's chain of pages (small integers and NULL take no
    // bytes, so one column alone may read nothing there).
    SQLite::Statement last(db, "SELECT \"rating\", \"status\", \"review\", \"media_type_id\", \"created_at\", "
                               "\"updated_at\", \"search_count\", \"user_id\" FROM media WHERE id = ?");
    for (qint64 id : ids) {
        try {
            last.bind(1, static_cast<int64_t>(id));
            last.executeStep();
        } catch (const SQLite::Exception &e) {
            if ((e.getErrorCode() & 0xff) != SQLITE_CORRUPT)
                throw;
            m_damagedMedia.insert(id);
        }
        // A plain reset would throw the step's failure again.
        last.tryReset();
    }
    if (!m_damagedMedia.isEmpty())
        logLine(QStringLiteral("Oeuvres illisibles (page endommagée) : %1").arg(m_damagedMedia.size()));
    return !m_damagedMedia.isEmpty();
}

bool AppDatabase::fileChangedUnderUs()
{
    // A pending write holds the connection (maybe waiting for a lock) and
    // checks the file itself before it writes.
    if (!m_db || m_writer->busy())
        return false;
    try {
        checkFileUnchanged(LockWait::None);
        return false;
    } catch (const DatabaseError &) {
        return true;
    } catch (const SQLite::Exception &) {
        return false; // held by another program: nothing can be told yet
    }
}

void AppDatabase::retryOpening()
{
    if (!m_db)
        m_failure = nullptr;
}

void AppDatabase::closeFile()
{
    if (m_db && beforeClose)
        beforeClose();
    m_db.reset();
    // A failed opening lets the file go, so that a later one can take it.
    if (m_lockFd >= 0)
        ::close(m_lockFd);
    m_lockFd = -1;
}

void AppDatabase::insertDefaults()
{
    insertDefaultUser();
    insertDefaultCategories();
    insertDefaultMediaTypes();
}

void AppDatabase::writeInBackground(QObject *context, std::function<void()> job,
                                    std::function<void(std::exception_ptr)> done)
{
    std::exception_ptr failure;
    try {
        connection(); // opened here: the writer never sets the file up
        if (!m_writesRefused) {
            // The check waits for another program's lock as the write would:
            // on the writer's thread, so the window keeps turning meanwhile.
            m_writer->run(
                context,
                [this, job = std::move(job)] {
                    checkFileUnchanged(LockWait::Busy);
                    job();
                },
                std::move(done));
            return;
        }
        checkFileUnchanged(LockWait::Busy);
        job();
    } catch (...) {
        failure = std::current_exception();
    }
    done(failure);
}

void AppDatabase::runOnWriter(QObject *context, std::function<void()> job, std::function<void(std::exception_ptr)> done)
{
    try {
        connection();
    } catch (...) {
        done(std::current_exception());
        return;
    }
    m_writer->run(context, std::move(job), std::move(done));
}

void AppDatabase::open()
{
    m_path = m_pathProvider();
    // An exclusive advisory lock, held on this descriptor for the whole run,
    // keeps a second instance off the file. The descriptor is never closed
    // while the connection lives: closing any descriptor of the file would
    // drop SQLite's own POSIX locks.
    m_lockFd = takeDatabaseFile(m_path);
    const QByteArray nativePath = QFile::encodeName(m_path);

    m_db = std::make_unique<SQLite::Database>(nativePath.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    // A lock held by another program at start fails the opening soon: the
    // first screen says so and tries again, instead of a frozen window.
    m_db->setBusyTimeout(kOpeningBusyTimeoutMs);
    const int version = m_db->execAndGet("PRAGMA user_version").getInt();
    if (version == 0) {
        // All or nothing: a file that cannot be set up whole is left
        // byte-identical.
        SQLite::Transaction tx(*m_db);
        for (const auto &s : schemaStatements())
            m_db->exec(s.toStdString());
        checkTableColumns();
        createIndexes(true);
        m_db->exec("PRAGMA user_version = " + std::to_string(schemaVersion));
        tx.commit();
    } else if (version != schemaVersion) {
        throw DatabaseError(ErrorKind::NewerFile, kUnsupportedVersionError + std::to_string(version),
                            QString::fromUtf8(kDatabaseNewerMessage));
    } else {
        createIndexes(false);
    }
    readIndexes();
    m_titleIndex.attach(*m_db, m_path);
    struct stat opened {};
    if (::fstat(m_lockFd, &opened) == 0) {
        m_fileDevice = quint64(opened.st_dev);
        m_fileInode = quint64(opened.st_ino);
    }
    m_dataVersion = m_db->execAndGet("PRAGMA data_version").getInt64();
    m_damagedMedia.clear();
    m_damageSearched = false;
    ++m_generation;
    m_db->setBusyTimeout(kWriteBusyTimeoutMs);
}

void AppDatabase::checkTableColumns()
{
    for (const TableInfo *t : {&tables::users(), &tables::mediaTypes(), &tables::media(), &tables::categories(),
                               &tables::mediaCategory(), &tables::history()}) {
        SQLite::Statement info(*m_db, "SELECT name FROM pragma_table_info(?)");
        info.bind(1, t->sqlName.toStdString());
        QStringList present;
        while (info.executeStep())
            present << QString::fromUtf8(info.getColumn(0).getText());
        for (const ColumnInfo &c : t->columns) {
            if (!present.contains(c.column)) {
                const QString sentence = QString::fromUtf8(kForeignTableMessage).arg(t->sqlName, c.column);
                throw DatabaseError(ErrorKind::Unreadable, sentence.toStdString(), sentence);
            }
        }
    }
}

void AppDatabase::createIndexes(bool insideTransaction)
{
    // The indexes only make lists faster: one that cannot be made (a full
    // disk, a read-only file) leaves the queries to run without it.
    for (const auto &s : indexStatements()) {
        try {
            m_db->exec(s.toStdString());
        } catch (const SQLite::Exception &e) {
            logLine(QStringLiteral("Index %1 manquant : %2").arg(indexName(s), QString::fromUtf8(e.what())));
            // SQLite may have rolled back the whole transaction (a full
            // disk): the set-up cannot go on.
            if (insideTransaction && sqlite3_get_autocommit(m_db->getHandle()))
                throw;
        }
    }
}

void AppDatabase::readIndexes()
{
    m_indexes.clear();
    SQLite::Statement s(*m_db, "SELECT name FROM sqlite_master WHERE type = 'index'");
    while (s.executeStep())
        m_indexes.insert(QString::fromUtf8(s.getColumn(0).getText()));
}

QString AppDatabase::indexName(const QString &statement)
{
    const qsizetype start = statement.indexOf(QLatin1Char('"')) + 1;
    return statement.mid(start, statement.indexOf(QLatin1Char('"'), start) - start);
}

bool AppDatabase::hasIndex(const QString &name) const { return m_indexes.contains(name); }

QString AppDatabase::indexHint(const QString &name) const
{
    return hasIndex(name) ? QStringLiteral("INDEXED BY \"%1\"").arg(name) : QString();
}

int AppDatabase::authorize(void *self, int action, const char *, const char *arg2, const char *, const char *)
{
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_FUNCTION:
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT:
    case SQLITE_RECURSIVE: return SQLITE_OK;
    case SQLITE_PRAGMA:
        // A pragma that only reads ("PRAGMA user_version") has no value.
        if (arg2 == nullptr)
            return SQLITE_OK;
        break;
    default: break;
    }
    auto *db = static_cast<AppDatabase *>(self);
    if (db->onWriteRefused)
        db->onWriteRefused();
    return SQLITE_DENY;
}

void AppDatabase::setWritesRefused(bool refused)
{
    if (refused == m_writesRefused)
        return;
    if (refused) {
        try {
            connection();
        } catch (const std::exception &) {
            return; // a file that cannot be opened takes no write anyway
        }
    }
    if (!m_db)
        return;
    m_writesRefused = refused;
    // Installing or removing the authorizer expires every prepared
    // statement, so none slips past it.
    sqlite3_set_authorizer(m_db->getHandle(), refused ? &AppDatabase::authorize : nullptr, this);
}

std::shared_ptr<CoverReader> AppDatabase::coverReader()
{
    if (!m_coverReader)
        m_coverReader = std::make_shared<CoverReader>(m_path);
    return m_coverReader;
}

void AppDatabase::insertDefaultUser()
{
    Companion user = UsersCompanion::empty();
    user.set("id", qint64(1)).set("intro", false).set("createdAt", QDateTime::currentDateTime());
    insert(user, true);
}

void AppDatabase::insertDefaultCategories()
{
    auto &db = writeConnection();
    SQLite::Transaction tx(db);
    for (const auto &name : defaultCategories())
        insert(CategoriesCompanion::insert(name, 1), true);
    tx.commit();
}

void AppDatabase::insertDefaultMediaTypes()
{
    auto &db = writeConnection();
    SQLite::Transaction tx(db);
    for (const auto &name : defaultMediaTypes())
        insert(MediaTypesCompanion::insert(name, 1), true);
    tx.commit();
}

qint64 AppDatabase::insert(Companion row, bool orIgnore)
{
    const TableInfo &t = row.table();
    if (t.hasColumn("createdAt") && !row.isPresent("createdAt"))
        row.set("createdAt", QDateTime::currentDateTime());
    row.validate(Companion::Mode::Insert);

    const auto present = [&row](const ColumnInfo &c) { return row.isPresent(c.field); };
    QVariantList values;
    for (const ColumnInfo &c : t.columns)
        if (present(c))
            values << toStored(row.value(c.field), c.kind);
    auto &db = writeConnection();
    SQLite::Statement stmt(db, insertSql(t, present, orIgnore).toStdString());
    const qint64 limit = sqlite3_limit(db.getHandle(), SQLITE_LIMIT_LENGTH, -1);
    for (int i = 0; i < values.size(); ++i)
        bindValue(stmt, i + 1, values[i], limit);
    stmt.exec();
    return db.getLastInsertRowid();
}

void AppDatabase::replace(const Companion &row)
{
    row.validate(Companion::Mode::Replace);
    const TableInfo &t = row.table();
    QStringList sets, keys;
    QVariantList setValues, keyValues;
    for (int i = 0; i < t.columns.size(); ++i) {
        const ColumnInfo &c = t.columns[i];
        const QString quoted = QLatin1Char('"') + c.column + QLatin1Char('"');
        if (c.isKey) {
            if (!row.isPresent(c.field))
                throw ValidationError({c.field + QStringLiteral(": key required to replace a row")});
            keys << quoted + QStringLiteral(" = ?");
            keyValues << toStored(row.value(c.field), c.kind);
        } else if (row.isPresent(c.field)) {
            sets << quoted + QStringLiteral(" = ?");
            setValues << toStored(row.value(c.field), c.kind);
        } else if (c.defaultValue.isValid()) {
            sets << quoted + QStringLiteral(" = ?");
            setValues << toStored(c.defaultValue, c.kind);
        }
    }
    const QString sql =
        QStringLiteral("UPDATE \"%1\" SET %2 WHERE %3").arg(t.sqlName, sets.join(", "), keys.join(" AND "));
    SQLite::Statement stmt(writeConnection(), sql.toStdString());
    const qint64 limit = sqlite3_limit(connection().getHandle(), SQLITE_LIMIT_LENGTH, -1);
    int i = 1;
    for (const auto &v : setValues)
        bindValue(stmt, i++, v, limit);
    for (const auto &v : keyValues)
        bindValue(stmt, i++, v, limit);
    stmt.exec();
}

void AppDatabase::update(const Companion &row, const QString &whereColumn, const QVariant &whereValue)
{
    row.validate(Companion::Mode::Update);
    const TableInfo &t = row.table();
    QStringList sets;
    QVariantList values;
    for (const auto &c : t.columns) {
        if (!row.isPresent(c.field))
            continue;
        sets << QLatin1Char('"') + c.column + QStringLiteral("\" = ?");
        values << toStored(row.value(c.field), c.kind);
    }
    if (sets.isEmpty())
        return;
    const QString sql =
        QStringLiteral("UPDATE \"%1\" SET %2 WHERE \"%3\" = ?").arg(t.sqlName, sets.join(", "), whereColumn);
    SQLite::Statement stmt(writeConnection(), sql.toStdString());
    const qint64 limit = sqlite3_limit(connection().getHandle(), SQLITE_LIMIT_LENGTH, -1);
    int i = 1;
    for (const auto &v : values)
        bindValue(stmt, i++, v, limit);
    bindValue(stmt, i, whereValue, limit);
    stmt.exec();
}

} // namespace talvo
