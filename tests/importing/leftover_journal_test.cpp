#include "import_fixtures.h"

#include "database/cover_reader.h"
#include "importing/importer.h"
#include "importing/works_csv_export.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <SQLiteCpp/SQLiteCpp.h>

#include <gtest/gtest.h>

using namespace talvo;
using namespace talvo::test;

namespace {

// Another program starts a transaction that rewrites every work with a
// cache too small to hold it, so that the file itself holds half-written
// pages and its journal the pages they replaced, and is killed there (as a
// crash or a full disk would stop it). True when it left a journal.
bool killMidWrite(const QString &path)
{
    QProcess writer;
    writer.start(QStringLiteral("sqlite3"), {path});
    if (!writer.waitForStarted())
        return false;
    // Its input stays open: the program waits there, inside the transaction.
    writer.write("PRAGMA journal_mode = DELETE;\nPRAGMA cache_size = 2;\nBEGIN;\nUPDATE media SET image = "
                 "randomblob(30000), name = name || ' (à moitié écrit)';\nSELECT 'written';\n");
    QByteArray said;
    while (!said.contains("written") && writer.waitForReadyRead(30000))
        said += writer.readAllStandardOutput();
    writer.kill();
    writer.waitForFinished();
    return said.contains("written") && QFileInfo(path + "-journal").size() > 0;
}

QByteArray coverOf(int i) { return QByteArray(20000, char('a' + i % 26)); }

} // namespace

// A write that ended badly leaves its journal beside library.db: the covers,
// the CSV export and the import's plan read the file as it was before that
// write, in the running program, whether their connection was open before
// the fault or not.
TEST(LeftoverJournal, TheReadsOfTheRunningProgramSeeTheFileAsItWasBeforeTheWrite)
{
    for (const bool readBefore : {true, false}) {
        SCOPED_TRACE(readBefore ? "cover reader open before the fault" : "cover reader opened after it");
        TempDatabaseFile t;
        QList<qint64> ids;
        for (int i = 0; i < 30; ++i)
            ids << t.addWork(QStringLiteral("Oeuvre %1").arg(i), i % 4, 1700000000 + i, 1 + i % 5, {1 + i % 3},
                             1 + i % 7, coverOf(i));
        const QString csvBefore = t.dir.filePath("before.csv");
        writeWorksCsv(t.path, csvBefore);
        const std::shared_ptr<CoverReader> covers = t->coverReader();
        if (readBefore) {
            ASSERT_EQ(covers->read(ids.first()), coverOf(0));
        }

        ASSERT_TRUE(killMidWrite(t.path));
        // The fault as it shows: a read-only connection refuses the file.
        EXPECT_THROW(
            {
                SQLite::Database plain(t.path.toStdString(), SQLite::OPEN_READONLY);
                plain.execAndGet("SELECT COUNT(*) FROM media");
            },
            SQLite::Exception);

        for (int i = 0; i < ids.size(); ++i)
            EXPECT_TRUE(covers->read(ids[i]) == coverOf(i)) << "work " << i;
        const QString csvAfter = t.dir.filePath("after.csv");
        EXPECT_NO_THROW(writeWorksCsv(t.path, csvAfter));
        EXPECT_EQ(readFile(csvAfter), readFile(csvBefore));
        ImportControl control;
        const ImportPlan plan = prepareImport(csvBefore, t.path, control);
        EXPECT_TRUE(plan.toAdd.isEmpty());
        EXPECT_EQ(plan.alreadyPresent.size(), ids.size());

        EXPECT_FALSE(QFileInfo(t.path + "-journal").size() > 0);
        EXPECT_EQ(fileScalar(t.path, "SELECT COUNT(*) FROM media WHERE name LIKE '%moitié%'").toInt(), 0);
        EXPECT_EQ(t.scalar("SELECT COUNT(*) FROM media"), ids.size());
    }
}
