// `talvo --import FILE [--dry-run]` run in this process: the plan and the
// outcome in French, the exit status, the library created and seeded when
// missing, and the lock of a window that holds the file.

#include "format_samples.h"
#include "importing/import_command.h"

#include <QDir>

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

using namespace talvo;
using namespace talvo::test;
using namespace talvo::test::samples;

namespace {

// A status of -1 means that the arguments were not parsed and the command did not run.
struct CommandRun {
    int status = -1;
    QString output;
};

// Goes through the same parser as a real command line, with "talvo" standing as the program name,
// then captures what the command prints.
CommandRun runCommand(const QStringList &arguments, const QString &databasePath)
{
    QString error;
    const auto args = parseImportArgs(QStringList{"talvo"} + arguments, &error);
    // EXPECT and an early return, because the ASSERT macros can be used only in functions that
    // return void.
    EXPECT_TRUE(args.has_value()) << error.toStdString();
    if (!args)
        return {};
    // The capture has to start before the command and be collected right after it: collecting also
    // gives stdout back to the test's own messages.
    testing::internal::CaptureStdout();
    CommandRun run;
    run.status = runImportCommand(*args, databasePath);
    run.output = QString::fromStdString(testing::internal::GetCapturedStdout());
    return run;
}

// One book read and one wanted, which is what the counts by status in the plan rest on.
QByteArray twoBooks()
{
    return table(kStoryGraph, {{{"Title", "Dune"}, {"Read Status", "read"}, {"Star Rating", "4"}},
                               {{"Title", "Ubik"}, {"Read Status", "to-read"}}});
}

// Writes sg.csv in `dir`; returns its path.
QString writeSample(const QTemporaryDir &dir, const QByteArray &bytes)
{
    const QString file = dir.filePath("sg.csv");
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    // The QFile closes as the function returns, so the bytes are on disk before the caller uses
    // the path.
    return file;
}

} // namespace

// Without --import the parser returns nothing and leaves the error empty, so the caller can tell
// an ordinary start from a misused command. With --import but no file it returns nothing and sets
// the usage text.
TEST(ImportCommand, ArgumentsAreRecognised)
{
    QString error;
    EXPECT_FALSE(parseImportArgs({"talvo"}, &error));
    EXPECT_TRUE(error.isEmpty());
    EXPECT_FALSE(parseImportArgs({"talvo", "--import"}, &error));
    EXPECT_TRUE(error.startsWith("Utilisation : talvo --import"));
    const auto a = parseImportArgs({"talvo", "--import", "f.csv", "--dry-run"});
    ASSERT_TRUE(a);
    EXPECT_EQ(a->file, "f.csv");
    EXPECT_TRUE(a->dryRun);
    // The file may also be joined to the option with an equals sign.
    EXPECT_EQ(parseImportArgs({"talvo", "--import=g.csv"})->file, "g.csv");
}

TEST(ImportCommand, DryRunPrintsThePlanAndWritesNothing)
{
    QTemporaryDir dir;
    // The Documents folder does not exist yet, and a dry run must not create the library in it.
    const QString db = dir.filePath("Documents/library.db");
    const QString file = writeSample(dir, twoBooks());
    const CommandRun run = runCommand({"--import", file, "--dry-run"}, db);
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.output.contains("Format reconnu : The StoryGraph")) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains("Oeuvres à ajouter : 2 (Livres : 2)"));
    EXPECT_TRUE(run.output.contains("Par statut : 1 terminée, 1 souhaitée"));
    EXPECT_FALSE(QFile::exists(db));
}

TEST(ImportCommand, ImportCreatesTheLibraryThenAddsNothingTheSecondTime)
{
    QTemporaryDir dir;
    const QString db = dir.filePath("Documents/library.db");
    const QString file = writeSample(dir, twoBooks());
    // The folder and the library are both missing here, so a plain import has to create them
    // before it can write.
    const CommandRun first = runCommand({"--import", file}, db);
    EXPECT_EQ(first.status, 0);
    EXPECT_TRUE(first.output.contains("2 oeuvres importées")) << first.output.toStdString();
    EXPECT_EQ(fileScalar(db, "SELECT COUNT(*) FROM media").toInt(), 2);
    EXPECT_EQ(fileScalar(db, "SELECT COUNT(*) FROM media_types").toInt(), 7); // seeded as at a first start
    EXPECT_EQ(fileScalar(db, "SELECT COUNT(*) FROM users").toInt(), 1);
    EXPECT_EQ(fileScalar(db, "PRAGMA user_version").toInt(), 1);

    // Run on the library that the first command left: both works are recognised and the count
    // stays at 2.
    const CommandRun second = runCommand({"--import", file}, db);
    EXPECT_EQ(second.status, 0);
    EXPECT_TRUE(second.output.contains("Oeuvres à ajouter : 0"));
    EXPECT_TRUE(second.output.contains("Déjà dans la bibliothèque, laissées telles quelles : 2"));
    EXPECT_EQ(fileScalar(db, "SELECT COUNT(*) FROM media").toInt(), 2);
}

// Two separate refusals: a library locked by another holder, and a file of no known format. Both
// are tried with and without --dry-run.
TEST(ImportCommand, RefusedFileAndBusyLibraryFailWithoutWriting)
{
    TempDatabaseFile window; // holds the file's lock, as a running window does
    const QByteArray before = readFile(window.path);
    const PickedFile good = window.writeFile("sg.csv", twoBooks());
    const PickedFile bad = window.writeFile("bad.csv", "a,b\n1,2\n");

    for (const bool dryRun : {false, true}) {
        QStringList args{"--import", good.path};
        if (dryRun)
            args << "--dry-run";
        const CommandRun busy = runCommand(args, window.path);
        // The exit status is left open for a busy library; for a file that is not recognised it is
        // fixed at 1.
        EXPECT_NE(busy.status, 0);
        EXPECT_TRUE(busy.output.contains(QString::fromUtf8(kDatabaseBusyMessage))) << busy.output.toStdString();
    }
    // A refused file is refused before the library is opened: no library is
    // created, and one that exists keeps every byte (its id counters too).
    QTemporaryDir other;
    // A library of its own, free of the lock, so that the refusal can only be due to the file.
    const QString library = other.filePath("library.db");
    const CommandRun refused = runCommand({"--import", bad.path}, library);
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.output.contains(QString::fromUtf8(kImportNotRecognisedMessage)));
    EXPECT_FALSE(QFile::exists(library));
    // Now a good import creates the library, which gives the next loop real contents to compare.
    ASSERT_EQ(runCommand({"--import", good.path}, library).status, 0);
    const QByteArray imported = readFile(library);
    for (const bool dryRun : {false, true}) {
        QStringList args{"--import", bad.path};
        if (dryRun)
            args << "--dry-run";
        EXPECT_EQ(runCommand(args, library).status, 1);
        EXPECT_EQ(readFile(library), imported) << "dry run: " << dryRun;
    }
    // Neither the busy attempts nor the imports elsewhere have touched the locked library.
    EXPECT_EQ(readFile(window.path), before);
}

TEST(ImportCommand, DryRunRefusesANewerLibraryAsTheImportDoes)
{
    QTemporaryDir dir;
    const QString library = dir.filePath("library.db");
    const QString file = writeSample(dir, twoBooks());
    ASSERT_EQ(runCommand({"--import", file}, library).status, 0);
    {
        // The block closes this connection before the file is read back and opened by the command.
        // 99 stands above the version 1 that an import creates.
        SQLite::Database db(library.toStdString(), SQLite::OPEN_READWRITE);
        db.exec("PRAGMA user_version = 99");
    }
    const QByteArray newer = readFile(library);
    const CommandRun real = runCommand({"--import", file}, library);
    // Both modes run on the same file, so the dry run must give the same status and the same
    // message as the real import.
    const CommandRun dry = runCommand({"--import", file, "--dry-run"}, library);
    EXPECT_NE(real.status, 0);
    EXPECT_EQ(dry.status, real.status);
    EXPECT_TRUE(real.output.contains(QString::fromUtf8(kDatabaseNewerMessage))) << real.output.toStdString();
    EXPECT_TRUE(dry.output.contains(QString::fromUtf8(kDatabaseNewerMessage))) << dry.output.toStdString();
    // The refusal comes instead of a plan, not after one.
    EXPECT_FALSE(dry.output.contains("Oeuvres à ajouter"));
    EXPECT_EQ(readFile(library), newer);
}
