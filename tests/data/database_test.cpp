/*
 * Drives AppDatabase and MediaRepository against real files in temporary folders, then checks the
 * outcome with plain SQL, file bytes or folder listings. A fixture built with false starts with no
 * file, so a test can place its own content at the path before the first connection() opens it; a
 * default one starts already seeded. Failure tests compare the file's bytes before and after,
 * usually dropping the AppDatabase first so that anything written on closing would show too.
 * Opening is lazy, so the first statement is where schema creation, version checks and lock
 * refusals surface.
 */
#include "data_fixtures.h"

#include "database/app_error.h"
#include "database/database.h"
#include "database/media_repository.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace talvo;
using talvo::test::TempDatabaseFile;

namespace {

// Reads back the table definitions SQLite kept, in rowid order, which for a new file is the order
// of creation. The sqlite_sequence table is left out because SQLite makes it by itself for
// AUTOINCREMENT columns; the type filter leaves out the indexes. Calling connection() opens the
// file, so a fresh library gets its schema here.
std::vector<std::string> storedSchema(AppDatabase &db)
{
    SQLite::Statement s(db.connection(), "SELECT sql FROM sqlite_master WHERE type = 'table' AND name <> "
                                         "'sqlite_sequence' ORDER BY rowid");
    std::vector<std::string> out;
    while (s.executeStep())
        out.push_back(s.getColumn(0).getString());
    return out;
}

// Checks that a failed opening stays failed: three tries in a row must throw, and so must the
// seeding calls after them. An empty message accepts any DatabaseError text; otherwise the text
// must match exactly. FAIL() leaves this helper only, so the calling test still goes on to its own
// checks.
void expectEveryOperationFails(AppDatabase &db, const std::string &message)
{
    for (int i = 0; i < 3; ++i) {
        try {
            db.connection();
            FAIL() << "opening should have failed";
        } catch (const DatabaseError &e) {
            if (!message.empty()) {
                EXPECT_EQ(e.what(), message);
            }
        }
    }
    EXPECT_THROW(db.insertDefaultUser(), DatabaseError);
    EXPECT_THROW(db.insertDefaultCategories(), DatabaseError);
}

} // namespace

TEST(Database, NothingIsTouchedBeforeTheFirstStatement)
{
    TempDatabaseFile t(false);
    // Asking isOpen() must not itself open the library, or the next check would already find a
    // file.
    EXPECT_FALSE(t->isOpen());
    EXPECT_FALSE(QFile::exists(t.path));
    t->connection();
    EXPECT_TRUE(QFile::exists(t.path)) << "the folder and the file are created at the first statement";
}

TEST(Database, SchemaIsStoredExactlyAsWritten)
{
    TempDatabaseFile t(false);
    const auto stored = storedSchema(*t);
    const auto &written = AppDatabase::schemaStatements();
    // A fatal check, because the loop indexes stored by the positions of written.
    ASSERT_EQ(stored.size(), size_t(written.size()));
    for (int i = 0; i < written.size(); ++i) {
        // SQLite keeps the statement without "IF NOT EXISTS" and the final ";".
        QString expected = written[i];
        expected.replace("IF NOT EXISTS ", "");
        expected.chop(1);
        EXPECT_EQ(stored[i], expected.toStdString());
    }
    // Opening a new file also stamps it with schema version 1, the number later openings look at.
    EXPECT_EQ(t.scalar("PRAGMA user_version"), 1);
    // Every table, in creation order, as the file must hold it.
    const std::vector<std::string> literal = {
        "CREATE TABLE \"users\" (\"id\" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, \"intro\" INTEGER NOT NULL "
        "DEFAULT 0 CHECK (\"intro\" IN (0, 1)), \"created_at\" INTEGER NOT NULL, \"updated_at\" INTEGER NULL)",
        "CREATE TABLE \"media_types\" (\"id\" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, \"name\" TEXT NOT NULL "
        "UNIQUE, \"user_id\" INTEGER REFERENCES users(id) NOT NULL)",
        "CREATE TABLE \"media\" (\"id\" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, \"name\" TEXT NOT NULL UNIQUE, "
        "\"image\" BLOB NULL, \"rating\" REAL NULL, \"status\" INTEGER NOT NULL, \"review\" TEXT NULL, "
        "\"media_type_id\" INTEGER REFERENCES media_types(id) NOT NULL, \"created_at\" INTEGER NOT NULL, "
        "\"updated_at\" INTEGER NULL, \"search_count\" INTEGER NULL DEFAULT 0, \"user_id\" INTEGER REFERENCES "
        "users(id) NOT NULL)",
        "CREATE TABLE \"categories\" (\"id\" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, \"name\" TEXT NOT NULL "
        "UNIQUE, \"user_id\" INTEGER REFERENCES users(id) NOT NULL)",
        "CREATE TABLE \"media_category\" (\"media_id\" INTEGER REFERENCES media(id) NOT NULL, \"category_id\" "
        "INTEGER REFERENCES categories(id) NOT NULL, PRIMARY KEY (\"media_id\", \"category_id\"))",
        "CREATE TABLE \"history\" (\"id\" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, \"name\" TEXT NOT NULL, "
        "\"created_at\" INTEGER NOT NULL, \"user_id\" INTEGER REFERENCES users(id) NOT NULL)",
    };
    // The loop above would still pass if the schema statements changed, since both sides come from
    // them. This comparison with fixed text catches a change that would make new files differ from
    // existing ones.
    EXPECT_EQ(stored, literal);
    // Index 4 is the fifth statement. It is checked raw, with the IF NOT EXISTS and the final
    // semicolon that the loop removed.
    EXPECT_EQ(
        written[4].toStdString(),
        "CREATE TABLE IF NOT EXISTS \"media_category\" (\"media_id\" INTEGER REFERENCES media(id) NOT NULL, "
        "\"category_id\" INTEGER REFERENCES categories(id) NOT NULL, PRIMARY KEY (\"media_id\", \"category_id\"));");
}

TEST(Database, SeedingFillsDefaultsInOrderAndIsIdempotent)
{
    TempDatabaseFile t;
    EXPECT_EQ(t.scalar("SELECT COUNT(*) FROM users"), 1);
    EXPECT_EQ(t.scalar("SELECT intro FROM users WHERE id = 1"), 0);
    // Kept to prove later that the second seeding left the same user row in place rather than
    // writing a new one.
    const qint64 created = t.scalar("SELECT created_at FROM users WHERE id = 1");

    // Lists the names of a seeded table by id, and checks on the way that ids run 1, 2, 3 without
    // a gap and that the rows belong to user 1. Because ids follow insertion, the returned list
    // can be compared with the defaults in their declared order.
    auto names = [&](const char *table) {
        SQLite::Statement s(t->connection(), std::string("SELECT id, name, user_id FROM ") + table + " ORDER BY id");
        QStringList out;
        qint64 expectedId = 1;
        while (s.executeStep()) {
            EXPECT_EQ(s.getColumn(0).getInt64(), expectedId++);
            EXPECT_EQ(s.getColumn(2).getInt64(), 1);
            out << QString::fromUtf8(s.getColumn(1).getText());
        }
        return out;
    };
    EXPECT_EQ(names("categories"), AppDatabase::defaultCategories());
    EXPECT_EQ(names("media_types"), AppDatabase::defaultMediaTypes());

    // A second start, on a user who finished the introduction.
    t->connection().exec("UPDATE users SET intro = 1");
    // Reopening and calling the three seeding methods again repeats what a start does on an
    // existing library.
    t.reopen();
    t->insertDefaultUser();
    t->insertDefaultCategories();
    t->insertDefaultMediaTypes();
    EXPECT_EQ(t.scalar("SELECT COUNT(*) FROM users"), 1);
    // A user row written afresh would have the default intro of 0, so a 1 here shows that the
    // finished introduction survived.
    EXPECT_EQ(t.scalar("SELECT intro FROM users"), 1);
    EXPECT_EQ(t.scalar("SELECT created_at FROM users"), created);
    EXPECT_EQ(t.scalar("SELECT COUNT(*) FROM categories"), 14);
    EXPECT_EQ(t.scalar("SELECT COUNT(*) FROM media_types"), 7);
}

TEST(Database, DeletedDefaultGenreComesBackWithANewId)
{
    TempDatabaseFile t;
    t->connection().exec("DELETE FROM categories WHERE name = 'Horreur'");
    t.reopen();
    t->insertDefaultCategories();
    // AUTOINCREMENT does not reuse the id of a deleted row. The 14 defaults took ids 1 to 14, so
    // the genre that comes back gets 15 or more, and the total returns to 14.
    EXPECT_GT(t.scalar("SELECT id FROM categories WHERE name = 'Horreur'"), 14);
    EXPECT_EQ(t.scalar("SELECT COUNT(*) FROM categories"), 14);
}

TEST(Database, VersionZeroFileWithTablesKeepsItsRows)
{
    TempDatabaseFile t(false);
    // SQLite creates a missing file but not a missing folder, so the parent has to exist before
    // the raw connection opens.
    QDir().mkpath(QFileInfo(t.path).absolutePath());
    {
        SQLite::Database raw(t.path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        // The raw connection creates the right tables but never sets user_version, which stays at
        // SQLite's default of 0. Opening must take such a file over, adding what is missing and
        // raising the version to 1, without recreating tables that hold rows.
        for (const auto &s : AppDatabase::schemaStatements())
            raw.exec(s.toStdString());
        raw.exec("INSERT INTO media_types (name, user_id) VALUES ('Podcasts', 1)");
        raw.exec("INSERT INTO media (name, status, media_type_id, created_at, user_id) VALUES ('Gardé', 0, 1, 5, 1)");
    }
    t->insertDefaultMediaTypes();
    EXPECT_EQ(t.scalar("PRAGMA user_version"), 1);
    EXPECT_EQ(t.scalar("SELECT COUNT(*) FROM media WHERE name = 'Gardé'"), 1);
    EXPECT_EQ(t.scalar("SELECT id FROM media_types WHERE name = 'Podcasts'"), 1);
    // The 7 default types join the existing 'Podcasts', which keeps id 1: 7 + 1 = 8.
    EXPECT_EQ(t.scalar("SELECT COUNT(*) FROM media_types"), 8);
}

TEST(Database, UnknownVersionFailsEveryOperationAndLeavesTheFileAlone)
{
    TempDatabaseFile t(false);
    QDir().mkpath(QFileInfo(t.path).absolutePath());
    {
        SQLite::Database raw(t.path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        raw.exec("CREATE TABLE other (x INTEGER)");
        raw.exec("INSERT INTO other VALUES (42)");
        // Openings in this file leave version 1, so 2 is a schema this code does not know how to
        // read or upgrade.
        raw.exec("PRAGMA user_version = 2");
    }
    const QByteArray before = test::readFile(t.path);
    expectEveryOperationFails(*t, "");
    // Closes the library before comparing, so that a write made while closing would be caught as
    // well.
    t.db.reset();
    EXPECT_EQ(test::readFile(t.path), before);
}

TEST(Database, FileThatIsNotSqliteFailsAndStaysUntouched)
{
    TempDatabaseFile t(false);
    QDir().mkpath(QFileInfo(t.path).absolutePath());
    // The text at the front takes the place of the 16-byte header that SQLite requires. SQLite
    // does not look at it when the file is opened, but at the first read, so the failure must be
    // caught there.
    QByteArray junk(8192, 'x');
    junk.prepend("These are not the pages you are looking for.\n");
    {
        QFile f(t.path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(junk);
    }
    expectEveryOperationFails(*t, "");
    t.db.reset();
    EXPECT_EQ(test::readFile(t.path), junk);
}

TEST(Database, SecondHolderOfTheFileFailsWithTheFrenchMessage)
{
    TempDatabaseFile first;
    // The path is copied into the lambda, so the second library resolves to the very file the
    // first one already has open. It must be refused although both live in the same process.
    AppDatabase second([p = first.path] { return p; });
    expectEveryOperationFails(second, kDatabaseBusyMessage);
    // The first holder goes on working.
    EXPECT_EQ(first.scalar("SELECT COUNT(*) FROM categories"), 14);
}

TEST(Database, LockHeldByAnotherProcessFailsEveryOperation)
{
    TempDatabaseFile t(false);
    QDir().mkpath(QFileInfo(t.path).absolutePath());
    // Creates an empty file for flock to lock; the temporary QFile closes it again at the end of
    // the statement.
    QFile(t.path).open(QIODevice::WriteOnly);
    QProcess holder;
    // A flock lock does not conflict with the POSIX record locks of SQLite's default Unix locking,
    // so the busy message expected here depends on a whole-file lock being checked at opening.
    holder.start("flock", {"-x", t.path, "sleep", "30"});
    ASSERT_TRUE(holder.waitForStarted());
    // Wait until the other process holds the lock.
    ASSERT_TRUE(test::waitFor([&] {
        QProcess probe;
        // With -n, flock gives up at once with a non-zero code if the lock is taken; if it is
        // free, it runs true and returns 0. Polling is needed because waitForStarted() says that
        // the holder runs, not that it has the lock yet.
        probe.start("flock", {"-n", "-x", t.path, "true"});
        probe.waitForFinished();
        return probe.exitCode() != 0;
    }));
    expectEveryOperationFails(*t, kDatabaseBusyMessage);
    holder.kill();
    holder.waitForFinished();
}

TEST(Database, DatesAreUnixSecondsReadBackAsLocalTime)
{
    TempDatabaseFile t;
    // Written by another writer as an integer number of seconds.
    t->connection().exec("INSERT INTO history (name, created_at, user_id) VALUES ('x', 1710000000, 1)");
    SQLite::Statement s(t->connection(), "SELECT * FROM history");
    ASSERT_TRUE(s.executeStep());
    const HistoryData h = HistoryData::fromRow(readRow(s));
    EXPECT_EQ(h.createdAt, QDateTime::fromSecsSinceEpoch(1710000000));
    // Comparing two QDateTime values compares instants, whatever their time zones, so the local
    // time specification needs its own check.
    EXPECT_EQ(h.createdAt.timeSpec(), Qt::LocalTime);

    // Written here: whole seconds, milliseconds dropped.
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(1720000000123);
    t->insert(HistoryCompanion::insert("y", 1, now));
    // 1720000000123 ms divided by 1000 gives 1720000000 s; the remaining 123 ms are not kept.
    EXPECT_EQ(t.scalar("SELECT created_at FROM history WHERE name = 'y'"), 1720000000);
}

TEST(Database, BooleansAndBytesAreStoredAsGiven)
{
    TempDatabaseFile t;
    t->connection().exec("UPDATE users SET intro = 1");
    SQLite::Statement u(t->connection(), "SELECT typeof(intro), intro FROM users");
    ASSERT_TRUE(u.executeStep());
    // SQLite stores a value by its own type, not the column's, so typeof() shows the flag is
    // really an integer and not text such as '1'.
    EXPECT_EQ(u.getColumn(0).getString(), "integer");

    // Holds the 256 byte values from 0 to 255. The very first is a zero byte, so code that treated
    // the image as a C string would store nothing of it.
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes.append(char(i));
    const qint64 id = t->insert(MediaCompanion::insert("Avec image", 0, 1, 1, bytes));
    const qint64 noImage = t->insert(MediaCompanion::insert("Sans image", 0, 1, 1));
    SQLite::Statement s(t->connection(), "SELECT image FROM media WHERE id = ?");
    // On 64-bit Linux qint64 is long long while int64_t is long. The cast picks one bind()
    // overload where the call would otherwise be ambiguous.
    s.bind(1, static_cast<int64_t>(id));
    ASSERT_TRUE(s.executeStep());
    // The length is passed along with the pointer, since QByteArray would otherwise stop at the
    // first zero byte.
    EXPECT_EQ(QByteArray(static_cast<const char *>(s.getColumn(0).getBlob()), s.getColumn(0).getBytes()), bytes);
    // A companion built without image bytes must store NULL, not an empty blob.
    EXPECT_EQ(t.scalar("SELECT image IS NULL FROM media WHERE id = " + std::to_string(noImage)), 1);
}

TEST(Database, ALibraryDbThatIsAFolderIsNamedAndLeftAlone)
{
    TempDatabaseFile t(false);
    // Makes the library path itself a folder, with a user's file inside to show whether anything
    // gets cleared away.
    QDir().mkpath(t.path);
    {
        QFile inside(t.path + "/notes.txt");
        ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
        inside.write("à garder");
    }
    expectEveryOperationFails(*t, kDatabaseNotAFileMessage);
    try {
        t->connection();
        ADD_FAILURE() << "a folder must not open";
    } catch (...) {
        // The text for the user must be the same sentence as the exception's, without a general
        // prefix or ending around it.
        EXPECT_EQ(databaseErrorForUser(std::current_exception()), QString::fromUtf8(kDatabaseNotAFileMessage));
    }
    EXPECT_EQ(QDir(t.path).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList({"notes.txt"}));
    EXPECT_EQ(QDir(QFileInfo(t.path).absolutePath()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList({"library.db"}))
        << "no journal or lock file beside it";
}

TEST(Database, BytesOverTheConnectionsLengthLimitAreRefusedBeforeAnyWrite)
{
    TempDatabaseFile t;
    // A small limit stands for SQLite's real one (a thousand million bytes),
    // which no test can fill.
    constexpr int limit = 200000;
    // The limit belongs to this connection alone, so it has to be set on the handle that the
    // inserts below will use.
    sqlite3_limit(t->connection().getHandle(), SQLITE_LIMIT_LENGTH, limit);
    const qint64 kept = t->insert(MediaCompanion::insert("Gardée", 0, 1, 1, QByteArray(1000, 'k')));
    struct Case {
        const char *label;
        qsizetype size;
        bool stored;
    };
    // With a limit of 200000 the sizes are 150000, 200001 and 600000. The stored case stays well
    // below because SQLite applies the limit to the whole row too, not just to the image.
    const Case cases[] = {{"well under", 150000, true},
                          {"one byte over", limit + 1, false},
                          {"far over", 3 * limit, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const QByteArray cover(c.size, 'c');
        // Read again for each case, because the accepted one adds a row: the count goes from 1 to
        // 2, then must stay at 2 for both refusals.
        const qint64 before = t.scalar("SELECT COUNT(*) FROM media");
        try {
            t->insert(MediaCompanion::insert(QString::fromUtf8(c.label), 0, 1, 1, cover));
            EXPECT_TRUE(c.stored);
            EXPECT_EQ(t.scalar("SELECT COUNT(*) FROM media"), before + 1);
        } catch (const DatabaseError &e) {
            EXPECT_FALSE(c.stored);
            EXPECT_EQ(QString::fromUtf8(e.what()), valueTooLargeMessage(limit));
            EXPECT_EQ(databaseErrorForUser(std::current_exception()), valueTooLargeMessage(limit)) << "shown as it is";
            EXPECT_EQ(t.scalar("SELECT COUNT(*) FROM media"), before);
        }
        // A rewrite of an existing row is held to the same limit.
        Companion row = MediaCompanion::empty();
        row.set("id", kept)
            .set("name", QStringLiteral("Gardée"))
            .set("status", qint64(0))
            .set("mediaTypeId", qint64(1))
            .set("userId", qint64(1))
            .set("image", cover);
        const std::string length = "SELECT length(image) FROM media WHERE id = " + std::to_string(kept);
        const qint64 lengthBefore = t.scalar(length);
        if (c.stored) {
            t->replace(row);
            EXPECT_EQ(t.scalar(length), c.size);
        } else {
            EXPECT_THROW(t->replace(row), DatabaseError);
            // The kept image starts at 1000 bytes and the first case rewrites it to 150000, so the
            // two refused rewrites must find 150000 still there, not the original 1000.
            EXPECT_EQ(t.scalar(length), lengthBefore);
        }
    }
}

TEST(Database, APickedFileAboveSqlitesLimitIsRefusedBeforeAnythingIsWritten)
{
    TempDatabaseFile t;
    MediaRepository repo(*t);
    MediaForm form;
    form.name = QStringLiteral("Panorama");
    form.mediaTypeId = 2;
    form.categoryIds = {1};
    // This row is stored before the bytes are saved, so that the update path has a real row to aim
    // at and any change to it would show in the comparison.
    const qint64 existing = repo.addMediaWithCategories(form);
    const QByteArray before = test::readFile(t.path);
    // Sparse files: their length is real, their blocks are not written.
    // 2.5 GB gave SQLite a negative length and 4.5 GB a wrapped one.
    for (const qint64 size : {sqliteLengthLimit() + 1, qint64(2'500'000'000), qint64(4'500'000'000)}) {
        SCOPED_TRACE(size);
        const QString path = t.dir.filePath(QStringLiteral("huge-%1.png").arg(size));
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            ASSERT_TRUE(f.resize(size));
        }
        form.image = PickedFile{path};
        form.name = QStringLiteral("Trop grande");
        // Both lambdas hold the form by reference and so use the image and name just set. The
        // update would also rename the existing row; unchanged bytes show that not even the name
        // was written before the refusal.
        for (const auto &write : {std::function<void()>([&] { repo.addMediaWithCategories(form); }),
                                  std::function<void()>([&] { repo.updateMediaWithCategories(existing, form); })}) {
            try {
                write();
                ADD_FAILURE() << "stored";
            } catch (const DatabaseError &e) {
                EXPECT_EQ(QString::fromUtf8(e.what()), valueTooLargeMessage(sqliteLengthLimit()));
            }
            EXPECT_EQ(test::readFile(t.path), before);
        }
        // Removed before the next size is tried, so that the huge files do not pile up.
        QFile::remove(path);
    }
}

TEST(Database, FullDiskWithoutOurIndexesStillOpensAndLists)
{
    TempDatabaseFile t;
    // Thirty works exceed one chunk of 20, so the list compared later depends on which works come
    // first and not merely on their presence. The number is padded to two digits, as in 'Œuvre
    // 07'.
    for (int i = 0; i < 30; ++i)
        t.addWork(QString("Œuvre %1").arg(i, 2, 10, QChar('0')), i % 3, 1700000000 + i, 3, {1 + i % 14});
    const QList<Work> before = MediaRepository(*t).getMediaWithCategoriesChunk({});
    QStringList expected;
    for (const auto &w : before)
        expected << w.name;
    ASSERT_EQ(expected.size(), 20);
    // As another version writes the file; VACUUM leaves no free page that a
    // new index could take without growing the file.
    for (const auto &statement : AppDatabase::indexStatements())
        t->connection().exec("DROP INDEX \"" + AppDatabase::indexName(statement).toStdString() + "\"");
    t->connection().exec("VACUUM");
    // The library must be closed before the fork: it would hold the file against the child, and an
    // SQLite connection must not be carried across a fork.
    t.db.reset();
    const QByteArray bytes = test::readFile(t.path);

    // A child process whose files cannot grow: the disk is full for it.
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child writes its results to the pipe in place of standard output, because gtest checks
    // made in it would not reach the parent. The signal is ignored because going past the file
    // size limit would otherwise kill the process; ignored, the write fails with an error that
    // SQLite can report.
    if (child == 0) {
        ::close(out[0]);
        ::dup2(out[1], STDOUT_FILENO);
        ::signal(SIGXFSZ, SIG_IGN);
        // The limit is exactly the present size of the library, so its pages can be rewritten in
        // place but the file cannot grow by a single page for an index.
        const rlimit limit{rlim_t(bytes.size()), rlim_t(bytes.size())};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        int code = 0;
        try {
            AppDatabase db([p = t.path] { return p; });
            for (const auto &w : MediaRepository(db).getMediaWithCategoriesChunk({}))
                std::printf("WORK %s\n", w.name.toUtf8().constData());
            std::printf("HAS LIST INDEX %d\n", int(db.hasIndex("talvo_media_list")));
        } catch (const std::exception &e) {
            std::printf("ERROR %s\n", e.what());
            code = 1;
        }
        // Leaving with _exit() skips the exit handlers inherited from the parent, but also the
        // flushing of stdio buffers, so the output must be flushed by hand.
        std::fflush(stdout);
        ::_exit(code);
    }
    ::close(out[1]);
    QByteArray output;
    char buffer[4096];
    // Reads until the pipe reports its end, which needs the parent's own copy of the write end
    // closed first, as done above. Reading before waitpid() also matters: a child blocked on a
    // full pipe would never exit.
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, n);
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    const QString text = QString::fromUtf8(output);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << text.toStdString();
    QStringList listed;
    // The library's own messages share the output with the list, so the names are picked out by
    // their 5-character prefix.
    for (const QString &line : text.split('\n'))
        if (line.startsWith("WORK "))
            listed << line.mid(5);
    EXPECT_EQ(listed, expected);
    EXPECT_TRUE(text.contains("HAS LIST INDEX 0")) << "the index could not be made";
    // The missing index has to be reported on standard output, the one stream sent to the pipe,
    // while the opening still succeeds.
    EXPECT_TRUE(text.contains("Index talvo_media_list manquant")) << text.toStdString();
    EXPECT_EQ(test::readFile(t.path), bytes) << "the failed index left the file as it was";
}

TEST(Database, VersionZeroFileOfAnotherProgramStaysByteIdentical)
{
    TempDatabaseFile t(false);
    QDir().mkpath(QFileInfo(t.path).absolutePath());
    {
        SQLite::Database raw(t.path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        // Version 0 with a table named media resembles the adoptable file tested earlier, but the
        // columns differ. CREATE TABLE IF NOT EXISTS would skip this table without a word, so the
        // name alone cannot decide whether the file belongs to the library.
        raw.exec("CREATE TABLE media (id INTEGER PRIMARY KEY, title TEXT, pages INTEGER)");
        raw.exec("INSERT INTO media (title, pages) VALUES ('Carnet', 96)");
    }
    const QByteArray before = test::readFile(t.path);
    try {
        t->connection();
        FAIL() << "a file whose media table is not ours must not open";
    } catch (const DatabaseError &e) {
        const QString shown = databaseErrorForUser(std::current_exception());
        // The message must name the table that does not fit and say that the file was not changed.
        EXPECT_TRUE(shown.contains("« media »")) << shown.toStdString();
        EXPECT_TRUE(shown.contains("n'a pas été modifié")) << shown.toStdString();
    }
    expectEveryOperationFails(*t, "");
    t.db.reset();
    EXPECT_EQ(test::readFile(t.path), before);
    // A leftover journal would mean a write transaction had begun on a foreign file.
    EXPECT_FALSE(QFile::exists(t.path + "-journal"));
}

// A write handed to the background writer runs on another thread; until it
// has ended, a statement of the calling thread waits for it, so it sees the
// work whole (never the row without its links, never nothing). While an
// export refuses writes, the write is refused at once on the calling thread,
// as any other write is, and the export hears of it there.
TEST(Database, BackgroundWritesAreWholeToTheCallerAndRefusedDuringAnExport)
{
    for (const bool exporting : {false, true}) {
        SCOPED_TRACE(exporting ? "during an export" : "no export");
        TempDatabaseFile t;
        QObject context;
        QThread *refusedOn = nullptr;
        t->onWriteRefused = [&] { refusedOn = QThread::currentThread(); };
        t->setWritesRefused(exporting);
        QThread *jobThread = nullptr;
        // Tells three states apart: no value means the callback has not run, a null pointer means
        // the write succeeded, and a non-null one carries the failure.
        std::optional<std::exception_ptr> outcome;
        MediaForm form;
        form.name = QStringLiteral("Dune");
        form.mediaTypeId = 1;
        form.categoryIds = {1, 2, 3};
        AppDatabase &db = *t;
        // The job copies the form but refers to db and jobThread, which must outlive it. The
        // statements below wait for the job before this pass ends.
        t->writeInBackground(
            &context,
            [&db, &jobThread, form] {
                jobThread = QThread::currentThread();
                MediaRepository(db).addMediaWithCategories(form);
            },
            [&](std::exception_ptr failure) { outcome = failure; });
        if (exporting) {
            ASSERT_TRUE(outcome.has_value()) << "told at once";
            ASSERT_TRUE(*outcome);
            try {
                std::rethrow_exception(*outcome);
            } catch (const std::exception &e) {
                EXPECT_EQ(databaseErrorForUser(std::current_exception()), QString::fromUtf8(kWriteDuringExportMessage));
            }
            EXPECT_EQ(refusedOn, QThread::currentThread());
            t->setWritesRefused(false);
            EXPECT_EQ(t.scalar("SELECT COUNT(*) FROM media"), 0);
            continue;
        }
        // Must come before any turn of the event loop, since the success callback is delivered
        // through it even if the job has already finished.
        EXPECT_FALSE(outcome.has_value()) << "told on a later turn of the event loop";
        EXPECT_EQ(t.scalar("SELECT COUNT(*) FROM media"), 1);
        EXPECT_EQ(t.scalar("SELECT COUNT(*) FROM media_category"), 3);
        // Read after the two counts on purpose: they waited for the job, so jobThread has been set
        // by then and is no longer being written.
        EXPECT_NE(jobThread, QThread::currentThread());
        ASSERT_TRUE(test::waitFor([&] { return outcome.has_value(); }));
        EXPECT_FALSE(*outcome);
        EXPECT_EQ(refusedOn, nullptr);
    }
}
