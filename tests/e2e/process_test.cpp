// Starts the real program on files it must not damage and reads what it
// prints and what it leaves on disk.

#include "fixtures.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace talvo;

namespace {

// Runs the real binary on a throwaway HOME and gathers its output, so that a test can compare
// files before and after. A test prepares Documents if it needs to, calls start(), waits for a
// file or for a text, then calls stop() and checks the disk. Standard error is merged into
// standard output, so one string holds whatever the program printed. Each run has its own home,
// which keeps the tests independent of each other and of the real user's library.
struct AppRun {
    // Declared before `process`, so destroyed after it: the folder is removed only once the
    // child's handle is gone.
    QTemporaryDir home;
    QString documents() const { return home.filePath("Documents"); }
    QString database() const { return home.filePath("Documents/library.db"); }
    QProcess process;
    QString output;

    // `unprivileged`: as root, the program runs as "nobody", for whom
    // permission bits count (root passes them all).
    void start(bool unprivileged = false)
    {
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.insert("XDG_CONFIG_HOME", home.filePath(".config"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::MergedChannels);
        if (unprivileged && geteuid() == 0) {
            // QTemporaryDir makes its folder for the owner alone, here root. Without opening it to
            // everyone, user 65534 could not even reach Documents, and each case would fail for
            // the wrong reason.
            QFile::setPermissions(home.path(), QFileDevice::Permissions(0x7777));
            // setpriv changes the ids and then executes the binary in its own place, so
            // terminate() and kill() still reach the program itself. The extra groups are dropped
            // so that none of root's group rights remain.
            process.start("setpriv", {"--reuid=65534", "--regid=65534", "--clear-groups", TALVO_BINARY});
        } else {
            process.start(TALVO_BINARY);
        }
        ASSERT_TRUE(process.waitForStarted());
    }
    // Reads the output until it holds `text` (or the time is up).
    bool waitForOutput(const QString &text, int ms = 30000)
    {
        return test::waitFor(
            [&] {
                // No event loop is needed: this call itself pumps the pipe, for at most 50 ms a
                // turn. Chunks are appended before the search, so a text cut between two reads is
                // still found.
                process.waitForReadyRead(50);
                output += QString::fromUtf8(process.readAll());
                return output.contains(text);
            },
            ms);
    }
    void stop()
    {
        // A polite request first, with 5 seconds to close; only then is the process killed. The
        // read after it picks up what was printed on the way out.
        process.terminate();
        if (!process.waitForFinished(5000)) {
            process.kill();
            process.waitForFinished();
        }
        output += QString::fromUtf8(process.readAll());
    }
    // A failed ASSERT leaves the test before its own stop(); this keeps the child from outliving
    // it.
    ~AppRun()
    {
        if (process.state() != QProcess::NotRunning)
            stop();
    }
};

} // namespace

TEST(Process, FirstStartCreatesTheSeededFile)
{
    AppRun run;
    run.start();
    ASSERT_TRUE(test::waitFor([&] { return QFile::exists(run.database()); }, 60000))
        << run.process.state() << " " << QString::fromUtf8(run.process.readAll()).toStdString();
    // The file exists before its content is complete, so its presence alone is not enough to start
    // counting rows.
    ASSERT_TRUE(test::waitForSeededFile(run.database()));
    EXPECT_EQ(test::fileScalar(run.database(), "SELECT COUNT(*) FROM categories").toLongLong(), 14)
        << run.output.toStdString();
    // The single user starts with intro at 0, meaning the introduction has not been passed yet.
    EXPECT_EQ(test::fileScalar(run.database(), "SELECT COUNT(*) FROM users WHERE intro = 0").toLongLong(), 1);
    EXPECT_EQ(test::fileScalar(run.database(), "PRAGMA user_version").toLongLong(), 1);
    run.stop();
}

TEST(Process, SecondInstanceOnTheSameFileWritesNothing)
{
    AppRun first;
    first.start();
    ASSERT_TRUE(test::waitForSeededFile(first.database()));
    const QByteArray before = test::readFile(first.database());

    // Same HOME, so the same file.
    AppRun second;
    // Built by hand because start() would point HOME at the second run's own folder, and the two
    // instances would never meet.
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", first.home.path());
    env.insert("XDG_CONFIG_HOME", first.home.filePath(".config"));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    second.process.setProcessEnvironment(env);
    second.process.setProcessChannelMode(QProcess::MergedChannels);
    second.process.start(TALVO_BINARY);
    ASSERT_TRUE(second.process.waitForStarted());
    // It hands over to the first window and ends without opening the file.
    ASSERT_TRUE(second.process.waitForFinished(30000));
    second.output += QString::fromUtf8(second.process.readAll());
    EXPECT_EQ(second.process.exitCode(), 0) << second.output.toStdString();
    EXPECT_FALSE(second.output.contains("Database path")) << second.output.toStdString();
    // Compared while the first instance still runs, so nothing it may write when closing can blur
    // the result.
    EXPECT_EQ(test::readFile(first.database()), before);
    first.stop();
}

TEST(Process, FilesItCannotUseAreLeftByteForByte)
{
    struct Case {
        const char *label;
        std::function<void(const QString &)> make;
    };
    const Case cases[] = {
        {"schema version 2",
         [](const QString &path) {
             SQLite::Database raw(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
             raw.exec("CREATE TABLE later (x)");
             // One above the version 1 that a fresh file gets, as a newer program would leave it.
             raw.exec("PRAGMA user_version = 2");
         }},
        {"not a database",
         [](const QString &path) {
             QFile f(path);
             f.open(QIODevice::WriteOnly);
             // A SQLite file begins with a fixed header text; 10000 bytes of 'z' cannot match it.
             f.write(QByteArray(10000, 'z'));
         }},
    };
    for (const auto &c : cases) {
        AppRun run;
        QDir().mkpath(run.documents());
        c.make(run.database());
        // Read after make() has returned: its local database or file object is closed by then, so
        // the bytes are all on disk.
        const QByteArray before = test::readFile(run.database());
        run.start();
        EXPECT_TRUE(run.waitForOutput("Failure in ")) << c.label << run.output.toStdString();
        run.stop();
        // Checked after stop(), so that writes made while closing count too.
        EXPECT_EQ(test::readFile(run.database()), before) << c.label;
    }
}

namespace {

// Every entry under `folder` with its bytes (folders as "/").
QMap<QString, QByteArray> snapshot(const QString &folder)
{
    QMap<QString, QByteArray> out;
    // Hidden entries are included, and keys are relative paths: a stray journal or dot file next
    // to the library adds a key and makes two snapshots differ.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        out.insert(QDir(folder).relativeFilePath(path), it.fileInfo().isDir() ? "/" : test::readFile(path));
    }
    return out;
}

// Builds a library the program should accept, from its own schema statements and with version 1,
// so that in the read-only cases only the permissions stand in the way.
void writeSeededLibrary(const QString &path)
{
    SQLite::Database raw(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    for (const auto &s : AppDatabase::schemaStatements())
        raw.exec(s.toStdString());
    raw.exec("INSERT INTO users (id, intro, created_at) VALUES (1, 1, 1700000000)");
    raw.exec("INSERT INTO media_types (name, user_id) VALUES ('Films', 1)");
    raw.exec("INSERT INTO media (name, status, media_type_id, created_at, user_id) VALUES ('Gardée', 0, 1, 5, 1)");
    raw.exec("PRAGMA user_version = 1");
}

} // namespace

TEST(Process, ReadOnlyPlacesAndAFolderNamedLibraryDbAreToldAndLeftAlone)
{
    struct Case {
        const char *label;
        std::function<void(const QString &documents, const QString &database)> make;
        const char *message;
    };
    const Case cases[] = {
        {"read-only file",
         [](const QString &documents, const QString &database) {
             writeSeededLibrary(database);
             // Permissions come last, since an ordinary user could not fill the file after this.
             // The folder stays open to all (0777), which leaves the file's 0444 as the only
             // obstacle.
             chmod(QFile::encodeName(database).constData(), 0444);
             chmod(QFile::encodeName(documents).constData(), 0777);
         },
         kDatabaseReadOnlyFileMessage},
        {"read-only folder",
         [](const QString &documents, const QString &database) {
             writeSeededLibrary(database);
             chmod(QFile::encodeName(database).constData(), 0666);
             // The reverse case: the file is writable (0666) but 0555 forbids new entries in the
             // folder, where SQLite has to create its journal.
             chmod(QFile::encodeName(documents).constData(), 0555);
         },
         kDatabaseReadOnlyFolderMessage},
        {"read-only folder without the file",
         [](const QString &documents, const QString &) { chmod(QFile::encodeName(documents).constData(), 0555); },
         kDatabaseReadOnlyFolderMessage},
        {"library.db is a folder",
         [](const QString &, const QString &database) {
             QDir().mkpath(database);
             // A file inside the folder shows whether its content survives, not just the folder
             // itself.
             QFile f(database + "/photo.png");
             f.open(QIODevice::WriteOnly);
             f.write("pas une base");
         },
         kDatabaseNotAFileMessage},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        AppRun run;
        QDir().mkpath(run.documents());
        c.make(run.documents(), run.database());
        const auto before = snapshot(run.documents());
        // Unprivileged, because root would write straight through 0444 and 0555 and no message
        // would appear.
        run.start(true);
        EXPECT_TRUE(run.waitForOutput(QString::fromUtf8(c.message))) << run.output.toStdString();
        // A refused permission must not be reported as a file in use by someone else.
        EXPECT_FALSE(run.output.contains(QString::fromUtf8(kDatabaseBusyMessage)));
        run.stop();
        EXPECT_EQ(snapshot(run.documents()), before) << "nothing created, changed or removed";
        // Gives the owner back the right to delete entries, without which the temporary home could
        // not be removed when `run` goes out of scope.
        chmod(QFile::encodeName(run.documents()).constData(), 0755);
    }
}
