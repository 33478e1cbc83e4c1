// Starts the real program on files it must not damage and reads what it
// prints and what it leaves on disk.

#include "fixtures.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace talvo;

namespace {

struct AppRun {
    QTemporaryDir home;
    QString documents() const { return home.filePath("Documents"); }
    QString database() const { return home.filePath("Documents/library.db"); }
    QProcess process;
    QString output;

    void start()
    {
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.insert("XDG_CONFIG_HOME", home.filePath(".config"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(TALVO_BINARY);
        ASSERT_TRUE(process.waitForStarted());
    }
    // Reads the output until it holds `text` (or the time is up).
    bool waitForOutput(const QString &text, int ms = 30000)
    {
        return test::waitFor(
            [&] {
                process.waitForReadyRead(50);
                output += QString::fromUtf8(process.readAll());
                return output.contains(text);
            },
            ms);
    }
    void stop()
    {
        process.terminate();
        if (!process.waitForFinished(5000)) {
            process.kill();
            process.waitForFinished();
        }
        output += QString::fromUtf8(process.readAll());
    }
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
    ASSERT_TRUE(test::waitFor([&] {
        try {
            return test::fileScalar(run.database(), "SELECT COUNT(*) FROM media_types").toLongLong() == 7;
        } catch (const std::exception &) {
            return false;
        }
    }, 60000));
    EXPECT_EQ(test::fileScalar(run.database(), "SELECT COUNT(*) FROM categories").toLongLong(), 14)
        << run.output.toStdString();
    EXPECT_EQ(test::fileScalar(run.database(), "SELECT COUNT(*) FROM users WHERE intro = 0").toLongLong(), 1);
    EXPECT_EQ(test::fileScalar(run.database(), "PRAGMA user_version").toLongLong(), 1);
    run.stop();
}

TEST(Process, SecondInstanceOnTheSameFileWritesNothing)
{
    AppRun first;
    first.start();
    ASSERT_TRUE(test::waitFor([&] {
        try {
            return QFile::exists(first.database()) &&
                   test::fileScalar(first.database(), "SELECT COUNT(*) FROM media_types").toLongLong() == 7;
        } catch (const std::exception &) {
            return false;
        }
    }, 60000));
    const QByteArray before = test::readFile(first.database());

    // Same HOME, so the same file.
    AppRun second;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", first.home.path());
    env.insert("XDG_CONFIG_HOME", first.home.filePath(".config"));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    second.process.setProcessEnvironment(env);
    second.process.setProcessChannelMode(QProcess::MergedChannels);
    second.process.start(TALVO_BINARY);
    ASSERT_TRUE(second.process.waitForStarted());
    EXPECT_TRUE(second.waitForOutput("La base de données est déjà utilisée par un autre processus."))
        << second.output.toStdString();
    second.stop();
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
             raw.exec("PRAGMA user_version = 2");
         }},
        {"not a database",
         [](const QString &path) {
             QFile f(path);
             f.open(QIODevice::WriteOnly);
             f.write(QByteArray(10000, 'z'));
         }},
    };
    for (const auto &c : cases) {
        AppRun run;
        QDir().mkpath(run.documents());
        c.make(run.database());
        const QByteArray before = test::readFile(run.database());
        run.start();
        EXPECT_TRUE(run.waitForOutput("Unhandled error")) << c.label << run.output.toStdString();
        run.stop();
        EXPECT_EQ(test::readFile(run.database()), before) << c.label;
    }
}
