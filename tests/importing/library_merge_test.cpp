/*
 * Merges one library database into another through the import path and checks what lands, what is
 * left alone and what is refused. Most tests build their databases with the shared fixture and
 * close the other library before its file is read, copied or spoilt. A merge has two steps:
 * prepareImport reads the other file into a plan, then writeImportPlan writes that plan into the
 * open library. Covers are fetched in the second step, so the other file still matters after
 * planning.
 */
#include "import_fixtures.h"

#include "importing/importer.h"
#include "importing/talvo_library_reader.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

using namespace talvo;
using namespace talvo::test;

namespace {

// Another computer's library: works that the library holds already, one
// whose title another type holds here, and new ones with all they carry.
void fillOther(TempDatabaseFile &other)
{
    // The arguments run title, status, creation time, rating, genre ids, type id and cover, as the
    // checks on the merged rows bear out: Akira comes back with status 1 and type Animes.
    other.addWork("Dune", 0, 1500000000, 4, {}, 1);             // Livres, as here
    other.addWork("Solaris", 0, 1500000100, 5, {1, 7}, 2);      // Films; a book here
    other.addWork("Akira", 1, 1500000200, 3, {11}, 6, "AKIRA"); // new, with a cover
    other.addWork("Zelda", 3, 1500000300, 0, {}, 5);            // wished, no rating
    // Sets a review, an update time and a missing rating, so the merge has to carry a NULL rating
    // across instead of turning it into a number.
    other->connection().exec("UPDATE media SET review = 'Relu en 2026', updated_at = 1600000000, rating = NULL "
                             "WHERE name = 'Akira'");
    other->connection().exec("UPDATE media SET rating = NULL WHERE name = 'Zelda'");
    // A genre added to the other library alone; it has to arrive by name, since its id there means
    // nothing here.
    other->connection().exec("INSERT INTO categories (name, user_id) VALUES ('Cyberpunk', 1)");
    other->connection().exec("INSERT INTO media_category (media_id, category_id) SELECT m.id, c.id FROM media m, "
                             "categories c WHERE m.name = 'Akira' AND c.name = 'Cyberpunk'");
}

} // namespace

// Of the other library's four works, Dune matches by title and type and is skipped. Solaris
// matches by title only and is added under another title, and Akira and Zelda are new: three
// added, one already present.
TEST(LibraryMerge, AnotherLibraryAddsWhatIsNewRenamesClashesAndLeavesThePresentAlone)
{
    TempDatabaseFile here;
    here.addWork("Dune", 0, 1400000000, 2, {}, 1, "ICI");
    here.addWork("Solaris", 0, 1400000100, 3, {}, 1);
    TempDatabaseFile other;
    fillOther(other);
    // Closes the connection before the raw bytes are read, so they are those of a file no longer
    // in use.
    other.db.reset();
    const QByteArray otherBytes = readFile(other.path);

    const ImportRun run = importInto(here, "library.sync-conflict-20270103-101512-ABCDEFG.db", otherBytes);
    ASSERT_TRUE(run.refusal.isEmpty()) << run.refusal.toStdString();
    ASSERT_TRUE(run.outcome.written) << run.outcome.error.toStdString();
    EXPECT_EQ(run.plan.format, ImportFormat::TalvoLibrary);
    EXPECT_EQ(run.outcome.added, 3);
    EXPECT_EQ(run.outcome.alreadyPresent, 1);

    // The two copies of Dune differ in rating (2 here, 4 there), date and cover, so any
    // overwriting would show.
    const auto dune = storedWork(here, "Dune");
    ASSERT_TRUE(dune);
    EXPECT_EQ(dune->rating, QVariant(2.0)) << "a work already present is left as it is";
    EXPECT_EQ(dune->cover, "ICI");
    EXPECT_EQ(dune->createdAt, 1400000000);
    ASSERT_TRUE(storedWork(here, "Solaris"));
    EXPECT_EQ(storedWork(here, "Solaris")->type, "Livres");
    // On a clash the incoming work gets its type's name in brackets after the title; the book
    // keeps the plain one.
    const auto film = storedWork(here, "Solaris (Films)");
    ASSERT_TRUE(film) << "the film takes a free title";
    EXPECT_EQ(film->type, "Films");
    EXPECT_EQ(film->rating, QVariant(5.0));
    EXPECT_EQ(film->genres, "Action|Science-Fiction");
    EXPECT_EQ(film->createdAt, 1500000100);

    const auto akira = storedWork(here, "Akira");
    ASSERT_TRUE(akira);
    EXPECT_EQ(akira->type, "Animes");
    EXPECT_EQ(akira->status, 1);
    EXPECT_EQ(akira->cover, "AKIRA");
    EXPECT_EQ(akira->review, "Relu en 2026");
    // An invalid QVariant stands for NULL, which a rating of 0 would not give.
    EXPECT_FALSE(akira->rating.isValid());
    EXPECT_EQ(akira->genres, "Animation|Cyberpunk");
    EXPECT_EQ(akira->createdAt, 1500000200);
    EXPECT_EQ(akira->updatedAt, QVariant(qint64(1600000000)));
    const auto zelda = storedWork(here, "Zelda");
    ASSERT_TRUE(zelda);
    EXPECT_EQ(zelda->status, 3);
    EXPECT_EQ(zelda->type, "Jeux");

    // A second merge of the same copy adds nothing.
    const ImportRun again = importInto(here, "library (conflicted copy 2027-01-03 101512).db", otherBytes);
    ASSERT_TRUE(again.outcome.written);
    // The film must be recognised under the title it was given the first time; compared as plain
    // Solaris it would be added again.
    EXPECT_EQ(again.outcome.added, 0);
}

TEST(LibraryMerge, CoversStayInTheOtherFileUntilTheirWorksAreWritten)
{
    TempDatabaseFile other;
    fillOther(other);
    other->connection().exec("UPDATE media SET image = x'' WHERE name = 'Zelda'"); // an empty cover is none
    other.db.reset();
    enum class Before { Nothing, Removed, Renamed };
    // Each round takes a new library and a new copy, because a round may delete or alter its copy
    // while the source must stay whole for the next.
    for (const Before before : {Before::Nothing, Before::Removed, Before::Renamed}) {
        const bool goneBeforeWriting = before == Before::Removed;
        SCOPED_TRACE(goneBeforeWriting           ? "the other file gone before the write"
                     : before == Before::Renamed ? "the other file changed before the write"
                                                 : "the other file in place");
        TempDatabaseFile here;
        QTemporaryDir copyDir;
        const QString copy = copyDir.filePath("library_2027-01-03.db");
        ASSERT_TRUE(QFile::copy(other.path, copy));
        ImportControl control;
        const ImportPlan plan = prepareImport(copy, here.path, control);
        // The library is empty, so nothing clashes and all four works are new.
        ASSERT_EQ(plan.toAdd.size(), 4);
        QStringList withCover;
        for (const PlannedWork &w : plan.toAdd) {
            EXPECT_TRUE(w.row.cover.isEmpty()) << "the preview holds no cover's bytes";
            if (!w.row.coverEntry.isEmpty())
                withCover << w.row.title;
        }
        // Zelda's zero-length blob is not NULL, yet it must not count as a cover to fetch later.
        EXPECT_EQ(withCover, QStringList{"Akira"});
        if (goneBeforeWriting) {
            ASSERT_TRUE(QFile::remove(copy));
        }
        // Akira's row now holds another work, and the cover that came with it.
        if (before == Before::Renamed) {
            // The connection closes at the end of this block, so the new name is in the file
            // before the plan is written. The row keeps its id and image, so finding it by id
            // alone would bring in the wrong cover.
            SQLite::Database changed(copy.toStdString(), SQLite::OPEN_READWRITE);
            changed.exec("UPDATE media SET name = 'Autre chose' WHERE name = 'Akira'");
        }
        ImportControl writing;
        const ImportOutcome outcome = writeImportPlan(*here, plan, writing);
        if (goneBeforeWriting) {
            EXPECT_FALSE(outcome.written);
            EXPECT_TRUE(outcome.error.endsWith(" : aucune oeuvre n'a été importée.")) << outcome.error.toStdString();
            EXPECT_TRUE(outcome.error.startsWith("Fichier introuvable")) << outcome.error.toStdString();
            // Only Akira needs the missing file, but the three works without a cover are not kept
            // either: the write is all or nothing.
            EXPECT_EQ(here.scalar("SELECT COUNT(*) FROM media"), 0) << "nothing of the merge is kept";
            continue;
        }
        ASSERT_TRUE(outcome.written) << outcome.error.toStdString();
        EXPECT_EQ(outcome.added, 4);
        // A changed title costs the work its cover, not its place in the import.
        EXPECT_EQ(storedWork(here, "Akira")->cover, before == Before::Renamed ? "" : "AKIRA")
            << "no cover of another work";
        EXPECT_TRUE(storedWork(here, "Zelda")->cover.isEmpty());
        EXPECT_TRUE(storedWork(here, "Dune")->cover.isEmpty());
    }
}

TEST(LibraryMerge, TheOtherFileIsNeverWrittenNotEvenItsJournal)
{
    TempDatabaseFile here;
    TempDatabaseFile other;
    fillOther(other);
    other.db.reset();
    const QByteArray before = readFile(other.path);
    // The modification time would reveal a rewrite that put the same bytes back.
    const QDateTime modified = QFileInfo(other.path).lastModified();
    ImportControl control;
    const ImportPlan plan = prepareImport(other.path, here.path, control);
    EXPECT_EQ(plan.toAdd.size(), 4);
    EXPECT_EQ(readFile(other.path), before);
    EXPECT_EQ(QFileInfo(other.path).lastModified(), modified);
    // SQLite can create these companion files even when the database's own bytes stay the same, so
    // comparing contents is not enough.
    EXPECT_FALSE(QFile::exists(other.path + "-journal"));
    EXPECT_FALSE(QFile::exists(other.path + "-wal"));
    EXPECT_FALSE(QFile::exists(other.path + "-shm"));
}

TEST(LibraryMerge, ANewerUnsoundOrForeignFileIsRefusedAndNothingChanges)
{
    struct Case {
        const char *label;
        std::function<void(const QString &path)> spoil;
        const char *says;
    };
    const std::vector<Case> cases = {
        {"newer version",
         [](const QString &path) {
             // The temporary connection is destroyed at the end of the statement, so the file is
             // closed before its bytes are recorded.
             SQLite::Database(path.toStdString(), SQLite::OPEN_READWRITE).exec("PRAGMA user_version = 7");
         },
         kLibraryFileNewerMessage},
        {"damaged page",
         [](const QString &path) {
             QFile f(path);
             // A failed ASSERT inside a lambda returns from the lambda only; the case then carries
             // on with the file as it stands.
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             // Overwrites bytes 12288 to 16383, the fourth page at 4096 bytes a page. The header
             // on the first page stays intact, so the file still looks like SQLite.
             f.seek(3 * 4096);
             f.write(QByteArray(4096, '\x55'));
         },
         kLibraryFileDamagedMessage},
        {"an SQLite file of another program",
         [](const QString &path) {
             SQLite::Database(path.toStdString(), SQLite::OPEN_READWRITE).exec("DROP TABLE history");
         },
         kLibraryFileNotLibraryMessage},
        {"a journal to roll back beside it",
         [](const QString &path) {
             {
                 SQLite::Database writer(path.toStdString(), SQLite::OPEN_READWRITE);
                 // With room for two pages, the update of forty 30000-byte images spills changed
                 // pages into the file before any commit.
                 writer.exec("PRAGMA cache_size = 2");
                 writer.exec("BEGIN");
                 writer.exec("UPDATE media SET image = randomblob(30000)");
                 // What a crash mid-write leaves: the spilled pages and
                 // the journal of those they replaced.
                 ASSERT_TRUE(QFile::copy(path, path + ".crash"));
                 // Both copies are taken while the transaction is open, since the rollback below
                 // undoes the pages and ends the journal's use.
                 ASSERT_TRUE(QFile::copy(path + "-journal", path + ".crash-journal"));
                 writer.exec("ROLLBACK");
             }
             ASSERT_TRUE(QFile::remove(path));
             ASSERT_TRUE(QFile::rename(path + ".crash", path));
             // SQLite looks for a journal under the database's exact name plus this suffix, so
             // both files must be renamed to match.
             ASSERT_TRUE(QFile::rename(path + ".crash-journal", path + "-journal"));
         },
         kLibraryFileBusyMessage},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        TempDatabaseFile here;
        here.addWork("Ici");
        TempDatabaseFile other;
        // Forty covers of 3000 bytes make 120000 bytes, about thirty pages, so the page to damage
        // exists and the small cache overflows.
        for (int i = 0; i < 40; ++i)
            other.addWork(QStringLiteral("Oeuvre %1").arg(i), 0, 1500000000 + i, 3, {}, 2, QByteArray(3000, 'c'));
        other.db.reset();
        c.spoil(other.path);
        // Taken after the spoiling, so the later comparison shows only what the refused import
        // did.
        const QByteArray spoilt = readFile(other.path);
        const QByteArray library = readFile(here.path);
        ImportControl control;
        try {
            prepareImport(other.path, here.path, control);
            // Not fatal, so the comparisons of both files below still run.
            ADD_FAILURE() << "not refused";
        } catch (const ImportError &e) {
            EXPECT_EQ(e.reason(), QString::fromUtf8(c.says));
        }
        EXPECT_EQ(readFile(other.path), spoilt) << "the file is not written";
        EXPECT_EQ(readFile(here.path), library);
    }
}
