// Starts the real program with --import: it refuses while a window holds the
// library, and imports into the documents folder's library once the window
// is gone, printing the plan and the outcome in French.

#include "data_fixtures.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace talvo;

namespace {

// A home directory of its own for the program, removed with everything in it when the object goes
// out of scope. The processes started by one test share it, which is how a window and an import
// come to meet on the same library.
struct Home {
    QTemporaryDir dir;
    QString database() const { return dir.filePath("Documents/library.db"); }

    // Starts from the environment of the test and replaces only what would lead to the user's own
    // files or need a screen.
    void prepare(QProcess &p) const
    {
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", dir.path());
        env.insert("XDG_CONFIG_HOME", dir.filePath(".config"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
        // Puts errors and normal output in one stream, so the checks needn't know which of the two
        // a message was written to.
        p.setProcessChannelMode(QProcess::MergedChannels);
    }

    // Runs `talvo <arguments>` to its end; returns the exit status and output.
    std::pair<int, QString> run(const QStringList &arguments) const
    {
        QProcess p;
        prepare(p);
        p.start(TALVO_BINARY, arguments);
        // EXPECT, because ASSERT returns without a value and can't be used in a function that
        // returns one.
        EXPECT_TRUE(p.waitForFinished(60000));
        return {p.exitCode(), QString::fromUtf8(p.readAll())};
    }
};

} // namespace

// The steps build on each other: the refusal needs the window open, the dry run needs it gone, and
// the empty table after the dry run shows that the work found later came from the real import.
TEST(ImportProcess, RefusedBesideAWindowThenImportedAlone)
{
    Home home;
    const QString file = home.dir.filePath("ratings.csv");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Const,Your Rating,Date Rated,Title,Original Title,URL,Title Type,IMDb Rating,Runtime (mins),Year,Genres,"
            "Num Votes,Release Date,Directors\n"
            "tt1,8,2021-10-22,Dune,Dune,u,Movie,8,155,2021,\"Action, Drama\",1,2021-09-15,D\n"
            "tt2,6,2021-10-23,Pilot,Pilot,u,TV Episode,8,50,2008,Drama,1,2008-01-20,V\n");
    // Closing writes out the buffered text before another process reads the file.
    f.close();

    QProcess window;
    home.prepare(window);
    window.start(TALVO_BINARY);
    ASSERT_TRUE(window.waitForStarted());
    // The comparison below needs a library that is already filled in; a snapshot taken while the
    // window was still creating it would differ for reasons unrelated to the import.
    ASSERT_TRUE(test::waitForSeededFile(home.database()));
    const QByteArray before = test::readFile(home.database());
    const auto [busyStatus, busyOutput] = home.run({"--import", file});
    EXPECT_NE(busyStatus, 0);
    EXPECT_TRUE(busyOutput.contains(QString::fromUtf8(kDatabaseBusyMessage))) << busyOutput.toStdString();
    EXPECT_EQ(test::readFile(home.database()), before);
    window.terminate();
    // The import must not start before the window has really ended, or it would be refused again.
    ASSERT_TRUE(window.waitForFinished(10000));

    const auto [dryStatus, dryOutput] = home.run({"--import", file, "--dry-run"});
    EXPECT_EQ(dryStatus, 0);
    EXPECT_TRUE(dryOutput.contains("Oeuvres à ajouter : 1 (Films : 1)")) << dryOutput.toStdString();
    EXPECT_TRUE(dryOutput.contains("ligne 3 : « Pilot », épisode de série : non importé"));
    // The plan was printed, yet no row was written.
    EXPECT_EQ(test::fileScalar(home.database(), "SELECT COUNT(*) FROM media").toLongLong(), 0);

    const auto [status, output] = home.run({"--import", file});
    // A refused line is part of a normal outcome and doesn't make the exit status a failure.
    EXPECT_EQ(status, 0) << output.toStdString();
    EXPECT_TRUE(output.contains("1 oeuvre importée, 1 ligne refusée.")) << output.toStdString();
    // The 8 out of ten in the file is stored as 4 stars.
    EXPECT_EQ(test::fileScalar(home.database(), "SELECT rating FROM media WHERE name = 'Dune'").toDouble(), 4.0);

    const auto [missingStatus, missingOutput] = home.run({"--import", home.dir.filePath("absent.csv")});
    EXPECT_EQ(missingStatus, 1);
    EXPECT_TRUE(missingOutput.startsWith("Fichier introuvable")) << missingOutput.toStdString();
}
