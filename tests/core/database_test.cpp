/*
 * Exercises AppDatabase on real files: lazy opening, the stored schema, seeding, refusal of files
 * it cannot use, exclusive access, and how values are stored. Most tests work through
 * TempDatabase, which seeds the defaults unless it is given false; in that case nothing is opened
 * until the first statement. Where a file must exist beforehand, the test writes it directly and
 * closes it before AppDatabase opens it. Results are then read back with plain SQL, or by
 * comparing the file's bytes.
 */
#include "fixtures.h"

#include "database/database.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

using namespace talvo;
using talvo::test::TempDatabase;

namespace {

// Reading sqlite_master by rowid gives the tables in creation order. SQLite adds sqlite_sequence
// by itself for AUTOINCREMENT columns, so it is left out.
std::vector<std::string> storedSchema(AppDatabase &db)
{
    SQLite::Statement s(db.connection(), "SELECT sql FROM sqlite_master WHERE type = 'table' AND name <> "
                                         "'sqlite_sequence' ORDER BY rowid");
    std::vector<std::string> out;
    while (s.executeStep())
        out.push_back(s.getColumn(0).getString());
    return out;
}

// Tries three times because a failed opening must not leave a half-open database that a later call
// would accept. An empty message accepts any DatabaseError text. FAIL() leaves only this helper
// and requires it to return void.
void expectEveryOperationFails(AppDatabase &db, const std::string &message)
{
    for (int i = 0; i < 3; ++i) {
        try {
            db.connection();
            FAIL() << "opening should have failed";
        } catch (const DatabaseError &e) {
            if (!message.empty())
                EXPECT_EQ(e.what(), message);
        }
    }
    // The seeding calls open the database themselves, so they have to report the failure too
    // rather than do nothing.
    EXPECT_THROW(db.insertDefaultUser(), DatabaseError);
    EXPECT_THROW(db.insertDefaultCategories(), DatabaseError);
}

} // namespace

TEST(Database, NothingIsTouchedBeforeTheFirstStatement)
{
    TempDatabase t(false);
    EXPECT_FALSE(t->isOpen());
    EXPECT_FALSE(QFile::exists(t.path));
    t->connection();
    EXPECT_TRUE(QFile::exists(t.path)) << "the folder and the file are created at the first statement";
}

TEST(Database, SchemaIsStoredExactlyAsWritten)
{
    TempDatabase t(false);
    const auto stored = storedSchema(*t);
    const auto &written = AppDatabase::schemaStatements();
    // A fatal check: the loop uses one index for both lists.
    ASSERT_EQ(stored.size(), size_t(written.size()));
    for (int i = 0; i < written.size(); ++i) {
        // SQLite keeps the statement without "IF NOT EXISTS" and the final ";".
        QString expected = written[i];
        expected.replace("IF NOT EXISTS ", "");
        expected.chop(1);
        EXPECT_EQ(stored[i], expected.toStdString());
    }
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
    // The loop above compares the file with schemaStatements() and would follow any edit made
    // there; this fixed copy fails when the schema changes, even by a space.
    EXPECT_EQ(stored, literal);
    EXPECT_EQ(written[4].toStdString(),
              "CREATE TABLE IF NOT EXISTS \"media_category\" (\"media_id\" INTEGER REFERENCES media(id) NOT NULL, "
              "\"category_id\" INTEGER REFERENCES categories(id) NOT NULL, PRIMARY KEY (\"media_id\", \"category_id\"));");
}

TEST(Database, SeedingFillsDefaultsInOrderAndIsIdempotent)
{
    TempDatabase t;
    EXPECT_EQ(t.scalar("SELECT COUNT(*) FROM users"), 1);
    EXPECT_EQ(t.scalar("SELECT intro FROM users WHERE id = 1"), 0);
    const qint64 created = t.scalar("SELECT created_at FROM users WHERE id = 1");

    // Returns the names in id order and checks on the way that the ids run from 1 without a gap
    // and that the rows belong to user 1.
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
    // Opens the same file again, so the inserts below meet rows that are already there.
    t.reopen();
    t->insertDefaultUser();
    t->insertDefaultCategories();
    t->insertDefaultMediaTypes();
    EXPECT_EQ(t.scalar("SELECT COUNT(*) FROM users"), 1);
    // The existing user must survive the second seeding: a replaced row would bring intro back to
    // 0 and a new creation time.
    EXPECT_EQ(t.scalar("SELECT intro FROM users"), 1);
    EXPECT_EQ(t.scalar("SELECT created_at FROM users"), created);
    EXPECT_EQ(t.scalar("SELECT COUNT(*) FROM categories"), 14);
    EXPECT_EQ(t.scalar("SELECT COUNT(*) FROM media_types"), 7);
}

TEST(Database, DeletedDefaultGenreComesBackWithANewId)
{
    TempDatabase t;
    t->connection().exec("DELETE FROM categories WHERE name = 'Horreur'");
    t.reopen();
    t->insertDefaultCategories();
    // AUTOINCREMENT never hands out an id again, so the genre gets one above the 14 already used,
    // even if it had held the highest.
    EXPECT_GT(t.scalar("SELECT id FROM categories WHERE name = 'Horreur'"), 14);
    EXPECT_EQ(t.scalar("SELECT COUNT(*) FROM categories"), 14);
}

TEST(Database, VersionZeroFileWithTablesKeepsItsRows)
{
    TempDatabase t(false);
    // SQLite creates a missing file but not a missing folder.
    QDir().mkpath(QFileInfo(t.path).absolutePath());
    {
        // A raw connection leaves user_version at 0, its default. The block closes it before
        // AppDatabase opens the file.
        SQLite::Database raw(t.path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        for (const auto &s : AppDatabase::schemaStatements())
            raw.exec(s.toStdString());
        raw.exec("INSERT INTO media_types (name, user_id) VALUES ('Podcasts', 1)");
        raw.exec("INSERT INTO media (name, status, media_type_id, created_at, user_id) VALUES ('Gardé', 0, 1, 5, 1)");
    }
    // The first call on t, so it also opens the file and moves it from version 0 to 1.
    t->insertDefaultMediaTypes();
    EXPECT_EQ(t.scalar("PRAGMA user_version"), 1);
    EXPECT_EQ(t.scalar("SELECT COUNT(*) FROM media WHERE name = 'Gardé'"), 1);
    EXPECT_EQ(t.scalar("SELECT id FROM media_types WHERE name = 'Podcasts'"), 1);
    // The seven defaults join the existing type, which keeps its id of 1.
    EXPECT_EQ(t.scalar("SELECT COUNT(*) FROM media_types"), 8);
}

TEST(Database, UnknownVersionFailsEveryOperationAndLeavesTheFileAlone)
{
    TempDatabase t(false);
    QDir().mkpath(QFileInfo(t.path).absolutePath());
    {
        SQLite::Database raw(t.path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        raw.exec("CREATE TABLE other (x INTEGER)");
        raw.exec("INSERT INTO other VALUES (42)");
        // The test above shows that 1 is the version in use, so 2 stands for a file this code does
        // not know.
        raw.exec("PRAGMA user_version = 2");
    }
    const QByteArray before = test::readFile(t.path);
    expectEveryOperationFails(*t, "");
    // Closes the database first, so that anything written on closing would show up in the
    // comparison as well.
    t.db.reset();
    EXPECT_EQ(test::readFile(t.path), before);
}

TEST(Database, FileThatIsNotSqliteFailsAndStaysUntouched)
{
    TempDatabase t(false);
    QDir().mkpath(QFileInfo(t.path).absolutePath());
    // Longer than SQLite's 100-byte header, and it does not begin with the signature SQLite
    // expects there.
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
    TempDatabase first;
    // The seeded first database is still open and holds the file. The second one gets the same
    // path through a function.
    AppDatabase second([p = first.path] { return p; });
    expectEveryOperationFails(second, kDatabaseBusyMessage);
    // The first holder goes on working.
    EXPECT_EQ(first.scalar("SELECT COUNT(*) FROM categories"), 14);
}

TEST(Database, LockHeldByAnotherProcessFailsEveryOperation)
{
    TempDatabase t(false);
    QDir().mkpath(QFileInfo(t.path).absolutePath());
    // Creates an empty file for flock to lock; the temporary closes it at once.
    QFile(t.path).open(QIODevice::WriteOnly);
    QProcess holder;
    // flock keeps the lock while the command it starts is running, so the checks below have to
    // finish within these 30 seconds.
    holder.start("flock", {"-x", t.path, "sleep", "30"});
    ASSERT_TRUE(holder.waitForStarted());
    // Wait until the other process holds the lock.
    ASSERT_TRUE(test::waitFor([&] {
        QProcess probe;
        // A started process need not hold the lock yet. With -n the probe fails at once when the
        // file is locked; if it gets the lock itself, it runs true, exits with 0, and the wait
        // goes on.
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
    TempDatabase t;
    // Written by another writer as an integer number of seconds.
    t->connection().exec("INSERT INTO history (name, created_at, user_id) VALUES ('x', 1710000000, 1)");
    SQLite::Statement s(t->connection(), "SELECT * FROM history");
    ASSERT_TRUE(s.executeStep());
    const HistoryData h = HistoryData::fromRow(readRow(s));
    EXPECT_EQ(h.createdAt, QDateTime::fromSecsSinceEpoch(1710000000));
    // Comparing two QDateTime values compares moments whatever their time zone, so local time
    // needs a check of its own.
    EXPECT_EQ(h.createdAt.timeSpec(), Qt::LocalTime);

    // Written here: whole seconds, milliseconds dropped.
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(1720000000123);
    t->insert(HistoryCompanion::insert("y", 1, now));
    // 1720000000123 milliseconds are 1720000000 seconds, with 123 dropped.
    EXPECT_EQ(t.scalar("SELECT created_at FROM history WHERE name = 'y'"), 1720000000);
}

TEST(Database, BooleansAndBytesAreStoredAsGiven)
{
    TempDatabase t;
    t->connection().exec("UPDATE users SET intro = 1");
    SQLite::Statement u(t->connection(), "SELECT typeof(intro), intro FROM users");
    ASSERT_TRUE(u.executeStep());
    // SQLite columns accept values of other types, so the stored type is checked and not just the
    // value.
    EXPECT_EQ(u.getColumn(0).getString(), "integer");

    // All 256 byte values, starting with 0: a binding that treated the image as a C string would
    // store nothing of it.
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes.append(char(i));
    const qint64 id = t->insert(MediaCompanion::insert("Avec image", 0, 1, 1, bytes));
    const qint64 noImage = t->insert(MediaCompanion::insert("Sans image", 0, 1, 1));
    SQLite::Statement s(t->connection(), "SELECT image FROM media WHERE id = ?");
    // qint64 and int64_t can be different types of the same size, which would make the overloaded
    // bind() ambiguous without the cast.
    s.bind(1, static_cast<int64_t>(id));
    ASSERT_TRUE(s.executeStep());
    // The length has to come from getBytes(), since a blob has no terminator.
    EXPECT_EQ(QByteArray(static_cast<const char *>(s.getColumn(0).getBlob()), s.getColumn(0).getBytes()), bytes);
    // A work without an image stores NULL; an empty blob would give 0 here.
    EXPECT_EQ(t.scalar("SELECT image IS NULL FROM media WHERE id = " + std::to_string(noImage)), 1);
}
