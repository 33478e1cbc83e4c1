// The kind of a failure comes from SQLite's result code, got from real
// failures of real files, never from the words of the message.

#include "data_fixtures.h"

#include "database/app_error.h"
#include "database/database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <gtest/gtest.h>

#include <functional>

using namespace talvo;
using talvo::test::TempDatabaseFile;

namespace {

// What `fault` throws, classified.
AppError classified(const std::function<void()> &fault, const QString &constraintMessage = {})
{
    try {
        fault();
    } catch (...) {
        // The exception is current only inside the catch block, so it is classified here. The
        // consequence given is the ending that the composed messages are compared with later.
        return classifyError(std::current_exception(), QStringLiteral("rien n'a changé"), constraintMessage);
    }
    // A fault that does not fail is recorded as a test failure, and a default error is returned so
    // that the remaining cases still run.
    ADD_FAILURE() << "the fault threw nothing";
    return {};
}

std::string fileIn(const QTemporaryDir &dir, const char *name) { return dir.filePath(name).toStdString(); }

// Opens the file, creating it and its table if needed. The UNIQUE name serves the duplicate case
// and the blob column the full disk case.
SQLite::Database table(const std::string &path)
{
    SQLite::Database db(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec("CREATE TABLE IF NOT EXISTS t (name TEXT UNIQUE, data BLOB)");
    return db;
}

} // namespace

TEST(ErrorKinds, RealFailuresOfTheFileAreToldByTheirResultCode)
{
    QTemporaryDir dir;
    struct Case {
        const char *label;
        std::function<void()> fault;
        ErrorKind kind;
    };
    const Case cases[] = {
        {"another connection holds the file",
         [&] {
             SQLite::Database holder = table(fileIn(dir, "busy.db"));
             // BEGIN EXCLUSIVE takes the lock at once instead of at the first write. The holder
             // stays in scope while the other connection inserts, and with no busy timeout set
             // that insert fails immediately.
             holder.exec("BEGIN EXCLUSIVE");
             SQLite::Database other(fileIn(dir, "busy.db"), SQLite::OPEN_READWRITE);
             other.exec("INSERT INTO t (name) VALUES ('a')");
         },
         ErrorKind::Busy},
        {"opened read-only",
         [&] {
             // The returned connection is a temporary that closes at the end of this statement,
             // leaving a finished file for the read-only one.
             table(fileIn(dir, "ro.db"));
             SQLite::Database reader(fileIn(dir, "ro.db"), SQLite::OPEN_READONLY);
             reader.exec("INSERT INTO t (name) VALUES ('a')");
         },
         ErrorKind::ReadOnly},
        {"not a database",
         [&] {
             ASSERT_TRUE(test::writeNotADatabase(dir.filePath("junk.db")));
             SQLite::Database db(fileIn(dir, "junk.db"), SQLite::OPEN_READWRITE);
             // Opening succeeds even on junk, because SQLite reads the header at the first query;
             // this one brings out the error.
             db.exec("SELECT count(*) FROM sqlite_master");
         },
         ErrorKind::Unreadable},
        {"no room left (a small page limit stands for a full disk)",
         [&] {
             SQLite::Database db = table(fileIn(dir, "full.db"));
             // With SQLite's usual pages of 4096 bytes, 8 pages hold 32768 bytes, so a blob of
             // 100000 cannot fit and the insert reports a full database.
             db.exec("PRAGMA max_page_count = 8");
             SQLite::Statement add(db, "INSERT INTO t (data) VALUES (zeroblob(100000))");
             add.exec();
         },
         ErrorKind::DiskFull},
        {"a name already stored",
         [&] {
             SQLite::Database db = table(fileIn(dir, "unique.db"));
             db.exec("INSERT INTO t (name) VALUES ('Dune')");
             db.exec("INSERT INTO t (name) VALUES ('Dune')");
         },
         ErrorKind::Constraint},
        {"deleted under the connection",
         [&] {
             SQLite::Database db = table(fileIn(dir, "gone.db"));
             // Unix lets an open file be deleted while the connection keeps its handle. SQLite
             // notices at the write and answers with an extended read-only code, so the primary
             // code alone would not tell this case from the read-only one above.
             ASSERT_TRUE(QFile::remove(dir.filePath("gone.db")));
             db.exec("INSERT INTO t (name) VALUES ('a')");
         },
         ErrorKind::Moved},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const AppError e = classified(c.fault);
        EXPECT_EQ(e.kind, c.kind) << e.technical;
        // The other kinds must read as cause, then ' : rien n'a changé.'; Moved is exempt from
        // that form.
        if (c.kind != ErrorKind::Moved) {
            EXPECT_EQ(e.message, errorCause(c.kind) + " : rien n'a changé.");
        }
        EXPECT_FALSE(e.technical.empty()) << "SQLite's words stay for the console";
    }
}

TEST(ErrorKinds, TheCodeDecidesWhateverTheTextSays)
{
    // SQLite's words of one failure under the code of another: the code wins.
    EXPECT_EQ(classifyError(std::make_exception_ptr(DatabaseError(SQLITE_FULL, "database is locked")), {}).kind,
              ErrorKind::DiskFull);
    // This code is an extended one: 522, whose low byte is 10, the primary SQLITE_IOERR. It must
    // still count as an input/output failure despite the text.
    EXPECT_EQ(classifyError(std::make_exception_ptr(DatabaseError(SQLITE_IOERR_SHORT_READ, "file is not a database")),
                            {})
                  .kind,
              ErrorKind::Io);
    // A kind the program found itself keeps its sentence, whatever its text.
    const AppError told =
        classifyError(std::make_exception_ptr(DatabaseError::told(ErrorKind::Moved, kDatabaseReplacedMessage)), "rien");
    EXPECT_EQ(told.kind, ErrorKind::Moved);
    // Neither a cause nor the given 'rien' is added around a sentence the program wrote itself.
    EXPECT_EQ(told.message, QString::fromUtf8(kDatabaseReplacedMessage));
    // A refused value takes the screen's own sentence.
    EXPECT_EQ(classifyError(std::make_exception_ptr(
                                DatabaseError(SQLITE_CONSTRAINT_UNIQUE, "UNIQUE constraint failed")),
                            "rien", "Ce genre existe déjà.")
                  .message,
              "Ce genre existe déjà.");
}

TEST(ErrorKinds, TheLibraryThatCannotOpenKeepsItsCodeForEveryLaterStatement)
{
    TempDatabaseFile t(false);
    // The fixture's library is dropped before junk is put at its path, and a new one is then built
    // on the same path.
    t.db.reset();
    QDir().mkpath(QFileInfo(t.path).absolutePath());
    ASSERT_TRUE(test::writeNotADatabase(t.path));
    t.db = std::make_unique<AppDatabase>([path = t.path] { return path; });
    // The second attempt must report the same code as the first, not a vaguer error about a
    // library that is not open.
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        try {
            t->connection();
            FAIL() << "junk must not open";
        } catch (const DatabaseError &e) {
            // The mask keeps the primary code in the low byte, so an extended variant would match
            // too.
            EXPECT_EQ(e.sqliteCode() & 0xff, SQLITE_NOTADB);
            EXPECT_EQ(e.kind(), ErrorKind::Unreadable);
        }
    }
}

TEST(ErrorKinds, AMessageIsComposedOnce)
{
    const QString consequence = QStringLiteral("aucune oeuvre n'a été importée");
    // Cause and consequence are joined with ' : ' and closed with a full stop.
    EXPECT_EQ(composeMessage("Ce fichier n'est pas un export reconnu", consequence),
              "Ce fichier n'est pas un export reconnu : aucune oeuvre n'a été importée.");
    EXPECT_EQ(composeMessage("Ce fichier dépasse 100 Mo : il n'a pas été importé.", consequence),
              "Ce fichier dépasse 100 Mo : il n'a pas été importé.")
        << "a reason that ends its sentence is not followed by a second one";
    // With no consequence the separator is dropped and just the full stop is added.
    EXPECT_EQ(composeMessage("Le disque est plein", {}), "Le disque est plein.");
}
