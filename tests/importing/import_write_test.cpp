// Files of each format imported end to end into a library file, row by row;
// the plan's counts; a second import; a cancel and a failure part-way; the
// CSV round trip.

#include "format_samples.h"
#include "importing/works_csv_export.h"

#include <QDir>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace talvo;
using namespace talvo::test;
using namespace talvo::test::samples;

namespace {

// Midnight in the machine's own time zone, as QDateTime takes it by default. The imported days are
// expected to be stored that way, so the tests hold in any zone.
qint64 localDay(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)).toSecsSinceEpoch(); }

// Three books with different gaps: a full row, one with spaces around its title and no rating, and
// one whose date has no month or day.
QByteArray goodreadsLibrary()
{
    return table(kGoodreads,
                 {{{"Title", "Dune"},
                   {"Author", "Frank Herbert"},
                   {"My Rating", "5"},
                   {"Exclusive Shelf", "read"},
                   {"Bookshelves", "sf"},
                   {"Date Added", "2019/03/04"},
                   {"My Review", "Long<br/><br/>et beau"},
                   {"Read Count", "1"}},
                  {{"Title", "  Hypérion "}, {"Author", "Dan Simmons"}, {"Exclusive Shelf", "currently-reading"}},
                  {{"Title", "Fondation"}, {"Exclusive Shelf", "to-read"}, {"Date Added", "2012/00/00"}}});
}

} // namespace

TEST(ImportWrite, GoodreadsFileLandsRowByRow)
{
    TempDatabaseFile db;
    // Taken before the import, as the lower bound for a work that gets the time of the import.
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    const ImportRun run = importInto(db, "goodreads_library_export.csv", goodreadsLibrary());
    ASSERT_TRUE(run.refusal.isEmpty()) << run.refusal.toStdString();
    ASSERT_TRUE(run.outcome.written) << run.outcome.error.toStdString();
    EXPECT_EQ(run.outcome.added, 3);
    EXPECT_EQ(run.plan.format, ImportFormat::Goodreads);

    // The works come back in title order, not in file order: Fondation is the last row of the file
    // but the second work here.
    const QList<StoredWork> works = storedWorks(db);
    ASSERT_EQ(works.size(), 3);
    EXPECT_EQ(works[0].title, "Dune");
    EXPECT_EQ(works[0].type, "Livres");
    // The shelves map to statuses: read gives 0, currently-reading gives 1 and to-read gives 3.
    EXPECT_EQ(works[0].status, 0);
    EXPECT_EQ(works[0].rating, QVariant(5.0));
    // Each <br/> becomes one line feed, so two of them leave an empty line.
    EXPECT_EQ(works[0].review, "Long\n\net beau");
    EXPECT_EQ(works[0].genres, "sf");
    EXPECT_EQ(works[0].createdAt, localDay(2019, 3, 4));
    // A work that was just imported has no modification date, not one equal to its creation.
    EXPECT_FALSE(works[0].updatedAt.isValid());
    EXPECT_EQ(works[1].title, "Fondation");
    EXPECT_EQ(works[1].status, 3);
    // A partial date falls back to the time of the import.
    EXPECT_GE(works[1].createdAt, before);
    EXPECT_EQ(works[2].title, "Hypérion"); // trimmed
    EXPECT_EQ(works[2].status, 1);
    // A missing rating is stored as NULL; 0 would count as a value.
    EXPECT_FALSE(works[2].rating.isValid());
    // A new genre is created once; the seeded ones stay.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM categories WHERE name = 'sf'"), 1);
    // The 14 seeded genres plus sf, the one shelf in the file that is not a reading status.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM categories"), 15);
}

// One film can be spread over several files of the archive. The join has to produce a single work
// from them, and files that describe no current film must add nothing.
TEST(ImportWrite, LetterboxdZipJoinsFilesByNameAndYear)
{
    TempDatabaseFile db;
    // Dune appears in three files, with a different URI in ratings.csv and none in reviews.csv, so
    // name and year are what tie its rows together. The two films named Solaris differ only by
    // year and must stay apart. The rows under deleted/ and orphaned/ and the profile have to be
    // ignored.
    const QByteArray archive = zip({
        {"watched.csv",
         table(kLetterboxdPlain,
               {{{"Date", "2021-11-01"}, {"Name", "Dune"}, {"Year", "2021"}, {"Letterboxd URI", "https://boxd.it/a1"}},
                {{"Date", "2020-01-01"}, {"Name", "Alien"}, {"Year", "1979"}, {"Letterboxd URI", "https://boxd.it/a2"}},
                {{"Date", "2020-01-02"}, {"Name", "Solaris"}, {"Year", "2002"}}})},
        {"ratings.csv", table(kLetterboxdRatings, {{{"Date", "2021-11-02"},
                                                    {"Name", "Dune"},
                                                    {"Year", "2021"},
                                                    {"Letterboxd URI", "https://boxd.it/zz"},
                                                    {"Rating", "3.5"}}})},
        {"reviews.csv", table(kLetterboxdReviews, {{{"Date", "2021-11-03"},
                                                    {"Name", "Dune"},
                                                    {"Year", "2021"},
                                                    {"Review", "Grand.\r\nTrès <i>grand</i>."}}})},
        {"watchlist.csv", table(kLetterboxdPlain, {{{"Date", "2022-05-05"}, {"Name", "Solaris"}, {"Year", "1972"}}})},
        {"deleted/watched.csv",
         table(kLetterboxdPlain, {{{"Date", "2022-05-05"}, {"Name", "Gone"}, {"Year", "1990"}}})},
        {"orphaned/diary.csv", table(kLetterboxdDiary, {{{"Date", "2022-05-05"}, {"Name", "Lost"}, {"Year", "1990"}}})},
        {"profile.csv", "Date Joined,Username\n2020-01-01,moi\n"},
    });
    const ImportRun run = importInto(db, "letterboxd-moi.zip", archive);
    ASSERT_TRUE(run.outcome.written) << run.refusal.toStdString() << run.outcome.error.toStdString();
    const QList<StoredWork> works = storedWorks(db);
    // Alien, Dune and the two Solaris; "Gone" and "Lost" would make it six.
    ASSERT_EQ(works.size(), 4);
    EXPECT_EQ(works[0].title, "Alien");
    EXPECT_EQ(works[0].status, 0);
    EXPECT_EQ(works[1].title, "Dune");
    EXPECT_EQ(works[1].type, "Films");
    // A rating of 3.5 is rounded up to a whole 4.
    EXPECT_EQ(works[1].rating, QVariant(4.0));
    // The CRLF becomes a line feed, and the italic tags go while their text stays.
    EXPECT_EQ(works[1].review, "Grand.\nTrès grand.");
    // The day in watched.csv is used, not the later ones of the rating and the review.
    EXPECT_EQ(works[1].createdAt, localDay(2021, 11, 1));
    // Two films of one name: the first met keeps it, the other is told by its year.
    EXPECT_EQ(works[2].title, "Solaris");
    // Status 3 shows that this is the 1972 film from the watchlist. The watched one, from 2002,
    // carries its year.
    EXPECT_EQ(works[2].status, 3);
    EXPECT_EQ(works[3].title, "Solaris (2002)");
    EXPECT_EQ(works[3].status, 0);
}

TEST(ImportWrite, MyAnimeListAndTellicoCoversLand)
{
    TempDatabaseFile db;
    // A score of 9 out of 10 halves to 4.5 and is stored as 5. "Plan to Watch" becomes status 3,
    // and the tags become genres.
    const QByteArray mal = myAnimeList(
        "anime",
        {{{"series_title", "Cowboy Bebop"}, {"my_status", "Completed"}, {"my_score", "9"}, {"my_tags", "space"}},
         {{"series_title", "Akira"}, {"my_status", "Plan to Watch"}}});
    ASSERT_TRUE(importInto(db, "animelist_1.xml.gz", gzip(mal)).outcome.written);

    const QByteArray cover("\x89PNG\r\n\x1a\nfake", 12);
    // Covers arrive in two ways here: abc.png is a file under images/, while emb.png is base64
    // text inside tellico.xml. Each entry names its cover in the same manner, so the importer has
    // to look in both places.
    const QByteArray tc =
        zip({{"tellico.xml",
              tellicoXml(3, {"<title>Brazil</title><cover>abc.png</cover>", "<title>Ran</title><cover>emb.png</cover>"},
                         "<image id=\"emb.png\" format=\"PNG\">" +
                             QString::fromLatin1(QByteArray("embedded").toBase64()) + "</image>")},
             {"images/abc.png", cover}});
    // Goes into the library that already holds the two animes, which must still be there
    // afterwards.
    const ImportRun run = importInto(db, "films.tc", tc);
    ASSERT_TRUE(run.outcome.written) << run.refusal.toStdString();
    EXPECT_EQ(storedWork(db, "Cowboy Bebop")->type, "Animes");
    EXPECT_EQ(storedWork(db, "Cowboy Bebop")->rating, QVariant(5.0));
    EXPECT_EQ(storedWork(db, "Cowboy Bebop")->genres, "space");
    EXPECT_EQ(storedWork(db, "Akira")->status, 3);
    // The bytes match exactly, though they are no complete PNG: the import stores a cover without
    // decoding it.
    EXPECT_EQ(storedWork(db, "Brazil")->cover, cover);
    EXPECT_EQ(storedWork(db, "Ran")->cover, QByteArray("embedded"));
}

// A single file brings together the fates of a row: added, already present, renamed, shortened,
// merged and refused. The library is prepared so that some titles clash with a work of the same
// type and others with one of another type.
TEST(ImportWrite, PlanCountsMergesRenamesAndRefusals)
{
    TempDatabaseFile db;
    db.addWork("Dune", 0, 1700000000, 3, {}, 1);    // a book
    db.addWork("Alien", 0, 1700000000, 3, {}, 2);   // a film
    db.addWork("Solaris", 0, 1700000000, 3, {}, 1); // a book
    const QString tooLong(101, u'a');
    const QByteArray file =
        table(kImdbRatings, {
                                {{"Title", "Dune"}, {"Title Type", "Movie"}, {"Year", "2021"}},
                                {{"Title", "Alien"}, {"Title Type", "Movie"}},
                                {{"Title", "Solaris"}, {"Title Type", "Movie"}},
                                {{"Title", ""}, {"Title Type", "Movie"}},
                                {{"Title", tooLong}, {"Title Type", "Movie"}},
                                {{"Const", "tt1"}, {"Title", "Brazil"}, {"Title Type", "Movie"}, {"Your Rating", "2"}},
                                {{"Const", "tt1"}, {"Title", "Brazil"}, {"Title Type", "Movie"}, {"Your Rating", "10"}},
                            });
    const ImportPlan plan = planFor(db, "ratings.csv", file);
    // Same title and same type as a stored work: left alone. Dune and Solaris are stored as books,
    // so the films are other works.
    EXPECT_EQ(plan.alreadyPresent, QStringList{"Alien"});
    // Dune, Solaris, the long title and Brazil; two Brazil rows make one work.
    ASSERT_EQ(plan.toAdd.size(), 4);
    EXPECT_EQ(plan.addedByType().value("Films"), 4);
    // A rated title counts as finished, even when the row gives no rating.
    EXPECT_EQ(plan.addedByStatus().value(StatusEnum::Finished), 4);
    ASSERT_EQ(plan.shortenedWorks().size(), 1);
    // The title of 101 characters is one over the limit: 99 are kept and the ellipsis is the
    // hundredth.
    EXPECT_EQ(plan.shortenedWorks()[0].row.title, QString(99, u'a') + "…");
    QStringList renamed;
    for (const PlannedWork &w : plan.renamedWorks())
        renamed << w.originalTitle + " -> " + w.row.title;
    // The year tells the films apart when there is one. Solaris has none in the file, so its type
    // is used instead.
    EXPECT_EQ(renamed, (QStringList{"Dune -> Dune (2021)", "Solaris -> Solaris (Films)"}));
    ASSERT_EQ(plan.merged.size(), 1);
    EXPECT_EQ(plan.merged[0].title, "Brazil");
    EXPECT_EQ(plan.merged[0].lines, (QList<int>{7, 8}));
    ASSERT_EQ(plan.refused.size(), 1);
    EXPECT_EQ(plan.refused[0].line, 5);
    EXPECT_EQ(plan.refused[0].reason, "titre manquant");
    const QString summary = plan.summaryLines().join("\n");
    EXPECT_TRUE(summary.contains("Format reconnu : IMDb (notes)"));
    EXPECT_TRUE(summary.contains("« Dune » devient « Dune (2021) »"));
    EXPECT_TRUE(summary.contains("ligne 5 : titre manquant"));

    // The plan above wrote nothing, so importing the same file starts from the same library.
    const ImportRun run = importInto(db, "ratings.csv", file);
    ASSERT_TRUE(run.outcome.written);
    EXPECT_EQ(storedWork(db, "Brazil")->rating, QVariant(5.0)); // undated: the later row's rating
    EXPECT_EQ(storedWork(db, "Dune")->type, "Livres");          // never changed
    EXPECT_EQ(storedWork(db, "Dune (2021)")->type, "Films");
}

// A renamed work is the hard part of a second import, since its stored title is no longer the one
// in the file.
TEST(ImportWrite, SecondImportOfTheSameFileAddsNothing)
{
    TempDatabaseFile db;
    db.addWork("Dune", 0, 1700000000, 3, {}, 2); // a film: the book is renamed
    const QByteArray file = goodreadsLibrary();
    const ImportRun first = importInto(db, "g.csv", file);
    ASSERT_TRUE(first.outcome.written);
    EXPECT_EQ(first.outcome.added, 3);
    // Taken after the first import: the second must leave exactly this.
    const QByteArray after = readFile(db.path);

    const ImportRun second = importInto(db, "g.csv", file);
    EXPECT_TRUE(second.plan.toAdd.isEmpty());
    // All three are recognised, including the book stored under another title.
    EXPECT_EQ(second.plan.alreadyPresent.size(), 3);
    // An import that has nothing to add still counts as written, with 0 added.
    EXPECT_TRUE(second.outcome.written);
    EXPECT_EQ(second.outcome.added, 0);
    // The film that was there plus the three books.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM media"), 4);
    EXPECT_EQ(readFile(db.path), after);
}

// The import is all or nothing. It is stopped halfway, once by the user's cancel and once by an
// exception, and in both cases the file must look as if it had not started.
TEST(ImportWrite, CancelOrFailurePartWayLeavesTheFileByteIdentical)
{
    QList<Values> rows;
    // 2,000 works sharing the seven genres t0 to t6, so that new genres have to be undone along
    // with the works.
    for (int i = 0; i < 2000; ++i)
        rows << Values{{"Title", QString("Livre %1").arg(i)},
                       {"Read Status", "read"},
                       {"Tags", QString("t%1").arg(i % 7)}};
    const QByteArray file = table(kStoryGraph, rows);
    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "cancel" : "failure");
        TempDatabaseFile db;
        db.addWork("Déjà là", 0);
        // Compared byte for byte, which also catches changes that a row count would miss.
        const QByteArray before = readFile(db.path);
        ImportControl control;
        // Called as works are written, with the number done so far. The lambda refers to `control`
        // and `cancel` in this scope, which holds because importInto waits for the writer.
        control.onWritten = [&](qint64 n) {
            // Acts once, with half the works already written. Cancelling raises a flag that the
            // writer has to notice, while the exception leaves the callback directly.
            if (n == 1000) {
                if (cancel)
                    control.cancel();
                else
                    throw std::runtime_error("disk went away");
            }
        };
        const ImportRun run = importInto(db, "sg.csv", file, &control);
        EXPECT_FALSE(run.outcome.written);
        // `cancel` serves as the expected value in both passes: a cancel sets `cancelled` and
        // leaves no error, a failure does the reverse.
        EXPECT_EQ(run.outcome.cancelled, cancel);
        EXPECT_EQ(run.outcome.added, 0);
        EXPECT_EQ(run.outcome.error.isEmpty(), cancel);
        // A cancel has a sentence of its own; a failure shows its error as it is.
        EXPECT_EQ(run.outcome.message(),
                  cancel ? QString("Import annulé : aucune oeuvre n'a été ajoutée.") : run.outcome.error);
        EXPECT_EQ(readFile(db.path), before);
        // The one work added before the import is still there.
        EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM media"), 1);
    }
}

// What the exporter writes, the importer must read back without loss. The works are chosen for the
// values that a CSV can spoil: commas, quotes, line breaks, missing ratings and times of day.
TEST(ImportWrite, TalvoCsvRoundTripGivesTheSameWorks)
{
    TempDatabaseFile source;
    const qint64 drame = source.scalar("SELECT id FROM categories WHERE name = 'Drame'");
    const qint64 action = source.scalar("SELECT id FROM categories WHERE name = 'Action'");
    // The creation times are not at midnight: 1600000000 is 12:26:40 UTC, so an export that kept
    // only the day would fail the comparison.
    source.addWork("Dune", 0, 1600000000, 5, {drame, action}, 1);
    // A comma and quotes in the title force the field to be quoted and its quotes to be doubled.
    source.addWork("Alien, le 8e \"passager\"", 2, 1500000000, 2, {}, 2);
    source.addWork("Sans note", 3, 1400000000, 0, {drame}, 6);
    // Puts a line break, a comma and quotes in the review, and gives this work alone a
    // modification date, so that both a set and a missing one are compared.
    source->connection().exec("UPDATE media SET review = 'Ligne 1\nLigne 2, \"citée\"', updated_at = 1650000000 "
                              "WHERE name = 'Dune'");
    // The work must come back without a rating, not with a rating of 0.
    source->connection().exec("UPDATE media SET rating = NULL WHERE name = 'Sans note'");
    const QString target = source.dir.filePath("export.csv");
    writeWorksCsv(source.path, target);

    // A second library, so that nothing can be recognised as already present.
    TempDatabaseFile copy;
    const ImportRun run = importInto(copy, "export.csv", readFile(target));
    ASSERT_TRUE(run.outcome.written) << run.refusal.toStdString();
    // The header alone identifies the program's own format, with no hint from the file name.
    EXPECT_EQ(run.plan.format, ImportFormat::TalvoCsv);
    const QList<StoredWork> a = storedWorks(source), b = storedWorks(copy);
    ASSERT_EQ(a.size(), 3);
    ASSERT_EQ(b.size(), 3);
    // Both lists are in title order, so equal indexes hold the same work.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(a[i].title.toStdString());
        EXPECT_EQ(b[i].title, a[i].title);
        EXPECT_EQ(b[i].type, a[i].type);
        EXPECT_EQ(b[i].status, a[i].status);
        EXPECT_EQ(b[i].rating, a[i].rating);
        EXPECT_EQ(b[i].review, a[i].review);
        EXPECT_EQ(b[i].genres, a[i].genres);
        EXPECT_EQ(b[i].createdAt, a[i].createdAt);
        EXPECT_EQ(b[i].updatedAt, a[i].updatedAt);
    }
}

// Runs the export once with success and three times with a different obstacle, and collects the
// messages that the user would see.
TEST(ImportWrite, CsvExportTellsItsOutcomeLikeTheDatabaseExport)
{
    TempDatabaseFile db;
    db.addWork("Dune");
    QStringList messages;
    QList<ErrorKind> failures;
    // The first callback receives the success message, the second the error. Both add to
    // `messages`, and the second also keeps the kind of error.
    const ExportOutcomes show{[&](const QString &m) { messages << m; },
                              [&](const AppError &e) {
                                  messages << e.message;
                                  failures << e.kind;
                              }};
    // A fixed clock, so that the file name is known in advance: 20241211_102030.
    const QDateTime when(QDate(2024, 12, 11), QTime(10, 20, 30));
    const QString downloads = db.dir.filePath("dl");
    QDir().mkpath(downloads);
    // The library's path, the downloads folder and the time are passed as functions, which lets
    // each call below replace one of them.
    exportWorksCsvHelper(
        show, [&] { return db.path; }, [&] { return std::optional<QString>(downloads); }, [&] { return when; });
    const QString file = downloads + "/library_export_20241211_102030.csv";
    EXPECT_EQ(messages, QStringList{"Export réussi : " + file});
    EXPECT_TRUE(failures.isEmpty());
    // The columns are those of kTalvo, which is what lets the importer recognise the file. Lines
    // end in CRLF.
    EXPECT_TRUE(readFile(file).startsWith("Titre,Type,Statut,Note,Critique,Genres,Créé le,Modifié le\r\nDune,Films,"));

    // Only the messages are cleared between the calls; `failures` goes on filling so that it can
    // be checked once at the end.
    messages.clear();
    exportWorksCsvHelper(
        show, [&] { return db.dir.filePath("nowhere.db"); }, [&] { return std::optional<QString>(downloads); },
        [&] { return when; });
    EXPECT_EQ(messages, QStringList{"Base de données introuvable"});
    messages.clear();
    // No downloads folder is known at all, unlike the last call, where a folder is given but does
    // not exist.
    exportWorksCsvHelper(
        show, [&] { return db.path; }, [] { return std::optional<QString>(); }, [&] { return when; });
    EXPECT_EQ(messages, QStringList{"Impossible de trouver le dossier de téléchargements"});
    messages.clear();
    exportWorksCsvHelper(
        show, [&] { return db.path; }, [&] { return std::optional<QString>(db.dir.filePath("no/such")); },
        [&] { return when; });
    // The end of this message comes from the failed write, so only its beginning is checked.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("Erreur lors de l'export : ")) << messages[0].toStdString();
    EXPECT_EQ(failures, QList<ErrorKind>({ErrorKind::Io, ErrorKind::Io, ErrorKind::Io}))
        << "every refusal is a failure";
}

// The type and a genre are missing from the library and each is needed by two rows, so creating
// them row by row would leave duplicates.
TEST(ImportWrite, MissingTypeAndGenresAreCreatedOnce)
{
    TempDatabaseFile db;
    // Removes a seeded type, which leaves the import to create it again.
    db->connection().exec("DELETE FROM media_types WHERE name = 'Séries'");
    // The genres share one field separated by commas. "drame" is written in lower case on purpose,
    // to match the stored "Drame".
    const QByteArray file = table(kImdbRatings,
                                  {{{"Title", "Twin Peaks"}, {"Title Type", "TV Series"}, {"Genres", "Mystery, drame"}},
                                   {{"Title", "Chernobyl"}, {"Title Type", "TV Mini Series"}, {"Genres", "Mystery"}}});
    const ImportRun run = importInto(db, "ratings.csv", file);
    ASSERT_TRUE(run.outcome.written) << run.outcome.error.toStdString();
    // The preview tells both before anything is written.
    EXPECT_EQ(run.plan.genresCreated, QStringList{"Mystery"});
    EXPECT_EQ(run.plan.genresReused, QStringList{"Drame"});
    EXPECT_TRUE(run.plan.summaryLines().contains("Genres à créer : 1 (Mystery)"));
    // Two series, one type.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM media_types WHERE name = 'Séries'"), 1);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM categories WHERE name = 'Mystery'"), 1);
    // A genre that differs from a stored one only by case is the stored one.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM categories WHERE name LIKE 'drame'"), 1);
    // The work is linked to the stored spelling, not to the one in the file.
    EXPECT_EQ(storedWork(db, "Twin Peaks")->genres, "Drame|Mystery");
    EXPECT_EQ(storedWork(db, "Chernobyl")->type, "Séries");
}

// Rows are grouped by work, not by title: two books of one title with different authors stay two
// works, while two rows for one book become one.
TEST(ImportWrite, OneWorkPerWorkNeverOnePerTitle)
{
    TempDatabaseFile db;
    // 171 characters once trimmed, well over the limit of 100.
    const QString longTitle =
        QString("A Very Long Subtitle Indeed For A Book Whose Publisher Wanted Every Word On The Cover ").repeated(2);
    ASSERT_GT(longTitle.trimmed().size(), 150);
    const QByteArray file =
        table(kGoodreads,
              {
                  {{"Title", "The Hound of the Baskervilles"},
                   {"Author", "Arthur Conan Doyle"},
                   {"My Rating", "5"},
                   {"Exclusive Shelf", "read"},
                   {"Date Read", "3/14/2016"},
                   {"Date Added", "1/2/2015"}},
                  {{"Title", "The Hound of the Baskervilles"},
                   {"Author", "Ian Edginton"},
                   {"Exclusive Shelf", "to-read"},
                   {"Date Added", "2/3/2018"}},
                  // The same book read, then another edition shelved to read.
                  {{"Title", "Norwegian Wood"},
                   {"Author", "Haruki Murakami"},
                   {"My Rating", "4"},
                   {"Exclusive Shelf", "read"},
                   {"Date Read", "2017/05/06"},
                   {"My Review", "Triste<br/>et beau"},
                   {"Bookshelves", "japon"}},
                  {{"Title", "Norwegian Wood"},
                   {"Author", "Haruki  Murakami"},
                   {"Exclusive Shelf", "to-read"},
                   {"Date Added", "2019/01/01"},
                   {"Bookshelves", "to-read, Roman"}},
                  {{"Title", longTitle}, {"Author", "Quelqu'un"}, {"Exclusive Shelf", "read"}},
                  {{"Title", "Dates"}, {"Author", "X"}, {"Exclusive Shelf", "read"}, {"Date Read", "13/13/2013"}},
              });
    const ImportRun run = importInto(db, "goodreads_library_export.csv", file);
    ASSERT_TRUE(run.outcome.written) << run.refusal.toStdString() << run.outcome.error.toStdString();
    // Six rows, two of them merged, make five works.
    EXPECT_EQ(run.outcome.added, 5);
    EXPECT_TRUE(run.plan.refused.isEmpty());
    // An unreadable date is counted but does not refuse its row.
    EXPECT_EQ(run.plan.unreadableDates, 1);
    ASSERT_EQ(run.plan.merged.size(), 1);
    EXPECT_EQ(run.plan.merged[0].lines, (QList<int>{4, 5}));
    // The second Hound of the Baskervilles takes its author into the title; the first keeps the
    // plain one.
    ASSERT_EQ(run.plan.renamedWorks().size(), 1);
    ASSERT_EQ(run.plan.shortenedWorks().size(), 1);

    const auto doyle = storedWork(db, "The Hound of the Baskervilles");
    ASSERT_TRUE(doyle);
    EXPECT_EQ(doyle->status, 0);
    EXPECT_EQ(doyle->rating, QVariant(5.0));
    EXPECT_EQ(doyle->createdAt, localDay(2016, 3, 14)); // the day it was finished
    const auto edginton = storedWork(db, "The Hound of the Baskervilles (Ian Edginton)");
    ASSERT_TRUE(edginton);
    EXPECT_EQ(edginton->status, 3);
    EXPECT_FALSE(edginton->rating.isValid());
    // This book has not been read, so the day it was added is used.
    EXPECT_EQ(edginton->createdAt, localDay(2018, 2, 3));

    const auto wood = storedWork(db, "Norwegian Wood");
    ASSERT_TRUE(wood);
    // Read wins over to-read, although the to-read row comes later.
    EXPECT_EQ(wood->status, 0);
    EXPECT_EQ(wood->rating, QVariant(4.0));
    EXPECT_EQ(wood->review, "Triste\net beau");
    // Genres from both rows are put together. The to-read shelf is a status and is left out.
    EXPECT_EQ(wood->genres, "Roman|japon");
    // The day it was read comes from the first row and is kept over the day the second edition was
    // added.
    EXPECT_EQ(wood->createdAt, localDay(2017, 5, 6));

    // Taken from the plan rather than written out here, because the test fixes the limit and the
    // ellipsis, not the exact place of the cut.
    const QString shortened = run.plan.shortenedWorks()[0].row.title;
    EXPECT_LE(shortened.size(), 100);
    EXPECT_TRUE(shortened.endsWith(u'…'));
    EXPECT_TRUE(storedWork(db, shortened));

    const auto dates = storedWork(db, "Dates");
    ASSERT_TRUE(dates);
    // The ten-minute margin allows for a slow run.
    EXPECT_GE(dates->createdAt, QDateTime::currentSecsSinceEpoch() - 600); // the import's date

    // A second import recognises every work, the renamed and shortened too.
    const QByteArray after = readFile(db.path);
    const ImportRun second = importInto(db, "goodreads_library_export.csv", file);
    EXPECT_TRUE(second.plan.toAdd.isEmpty());
    // Works are counted here, not rows: the merged pair counts once.
    EXPECT_EQ(second.plan.alreadyPresent.size(), 5);
    EXPECT_EQ(second.outcome.added, 0);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM media"), 5);
}

// Covers the two services' ways of telling works apart: IMDb by its identifier, Letterboxd by name
// and year.
TEST(ImportWrite, FilmsSharingATitleAndReviewsOfOneFilm)
{
    TempDatabaseFile db;
    // The film and the series named Watchmen have different identifiers, so they are two works.
    // The two rows of The Dark Knight share one, and the later of them has no rating.
    const QByteArray imdb = table(kImdbRatings, {
                                                    {{"Const", "tt0409459"},
                                                     {"Title", "Watchmen"},
                                                     {"Title Type", "Movie"},
                                                     {"Year", "2009"},
                                                     {"Your Rating", "7"}},
                                                    {{"Const", "tt7049682"},
                                                     {"Title", "Watchmen"},
                                                     {"Title Type", "TV Mini Series"},
                                                     {"Year", "2019"},
                                                     {"Your Rating", "9"}},
                                                    {{"Const", "tt0468569"},
                                                     {"Title", "The Dark Knight"},
                                                     {"Title Type", "Movie"},
                                                     {"Your Rating", "8"},
                                                     {"Date Rated", "2020-01-01"}},
                                                    {{"Const", "tt0468569"},
                                                     {"Title", "The Dark Knight"},
                                                     {"Title Type", "Movie"},
                                                     {"Date Rated", "2021-01-01"}},
                                                });
    ASSERT_TRUE(importInto(db, "ratings.csv", imdb).outcome.written);
    EXPECT_EQ(storedWork(db, "Watchmen")->type, "Films");
    // The film came first and keeps the title; the series takes its year.
    EXPECT_EQ(storedWork(db, "Watchmen (2019)")->type, "Séries");
    // 9 out of 10 halves to 4.5 and is rounded up.
    EXPECT_EQ(storedWork(db, "Watchmen (2019)")->rating, QVariant(5.0));
    EXPECT_EQ(storedWork(db, "The Dark Knight")->rating, QVariant(4.0)); // the empty later row loses nothing

    // Two viewings of one film, each with its review. The watched days differ from the days of
    // entry, which shows which of the two is used.
    const QByteArray reviews = table(kLetterboxdReviews, {
                                                             {{"Date", "2020-03-01"},
                                                              {"Name", "Roma"},
                                                              {"Year", "2018"},
                                                              {"Review", "<p>Bizarre.</p><p>Drôle</p>"},
                                                              {"Watched Date", "2020-02-29"}},
                                                             {{"Date", "2021-03-01"},
                                                              {"Name", "Roma"},
                                                              {"Year", "2018"},
                                                              {"Review", "Mieux la seconde fois"},
                                                              {"Rating", "4"},
                                                              {"Watched Date", "2021-02-28"}},
                                                         });
    ASSERT_TRUE(importInto(db, "reviews.csv", reviews).outcome.written);
    const auto roma = storedWork(db, "Roma");
    ASSERT_TRUE(roma);
    // Both reviews are kept in order of viewing, each under its watched date in French, with an
    // empty line between them. The paragraphs of the first become lines.
    EXPECT_EQ(roma->review, "29 février 2020 :\nBizarre.\nDrôle\n\n28 février 2021 :\nMieux la seconde fois");
    // This rating is already out of 5, so it is not halved. It comes from the second row, as the
    // first has none.
    EXPECT_EQ(roma->rating, QVariant(4.0));
    EXPECT_EQ(roma->createdAt, localDay(2020, 2, 29)); // the first watch
}

// An uncompressed Tellico file has no archive to look in, so its covers have to come from the XML
// itself.
TEST(ImportWrite, TellicoBooksUnreadAndInlineCovers)
{
    TempDatabaseFile db;
    const QByteArray png("\x89PNG\r\n\x1a\ninline", 14);
    // Tellico writes <images> inside <collection>, after the entries.
    QByteArray xml = tellicoXml(2,
                                {"<title>Lu</title><read>true</read><cover>a.png</cover>",
                                 "<title>Pas lu</title><authors><author>Moi</author></authors><cover>a.png</cover>"});
    // tellicoXml() was called without images, so this inserts the one <images> element of the
    // file. Both entries point to the same image and both must receive it.
    xml.replace(" </collection>",
                "  <images><image id=\"a.png\" format=\"PNG\">" + png.toBase64() + "</image></images>\n </collection>");
    const ImportRun run = importInto(db, "collection.xml", xml);
    ASSERT_TRUE(run.outcome.written) << run.refusal.toStdString();
    EXPECT_EQ(storedWork(db, "Lu")->status, 0);
    // A book without a <read> element counts as wanted, not as finished.
    EXPECT_EQ(storedWork(db, "Pas lu")->status, 3);
    EXPECT_EQ(storedWork(db, "Lu")->cover, png);
    EXPECT_EQ(storedWork(db, "Pas lu")->cover, png);
}

// The names sit on both sides of the limit: 60 characters are too many and exactly 50 are
// accepted.
TEST(ImportWrite, TypeNamesFollowTheRecordLayersLimit)
{
    TempDatabaseFile db;
    const QString longType(60, u't');
    const QByteArray file = table(kTalvo, {{{"Titre", "Trop"}, {"Type", longType}, {"Statut", "Terminé"}},
                                           {{"Titre", "Juste"}, {"Type", QString(50, u'u')}, {"Statut", "Terminé"}}});
    const ImportRun run = importInto(db, "t.csv", file);
    ASSERT_TRUE(run.outcome.written) << run.outcome.error.toStdString();
    // Too long a type name refuses its row and nothing else: the other work is still written.
    ASSERT_EQ(run.plan.refused.size(), 1);
    EXPECT_EQ(run.plan.refused[0].line, 2);
    // No type over the limit may be left behind by the refused row.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM media_types WHERE length(name) > 50"), 0);
    EXPECT_TRUE(storedWork(db, "Juste"));
    EXPECT_FALSE(storedWork(db, "Trop"));
}

TEST(ImportWrite, CancelWhileReadingStopsBeforeAnyPlan)
{
    TempDatabaseFile db;
    const PickedFile file = db.writeFile("g.csv", goodreadsLibrary());
    ImportControl control;
    // Cancelled before the call, so the first check inside must stop it and no plan is returned.
    control.cancel();
    // A cancel has its own exception type, which keeps it apart from a file that is refused.
    EXPECT_THROW(prepareImport(file.path, db.path, control), ImportCancelled);
}

// The sentence leaves out the counts that are zero, except the number of imported works, and
// agrees in number. French treats 0 as singular, hence "0 oeuvre importée".
TEST(ImportOutcomeMessage, SaysEachCountOnceInFrench)
{
    struct Case {
        int added, present, refused;
        const char *expected;
    };
    const Case cases[] = {
        {1, 0, 0, "1 oeuvre importée."},
        {12, 3, 1, "12 oeuvres importées, 3 déjà présentes, 1 ligne refusée."},
        {0, 4, 2, "0 oeuvre importée, 4 déjà présentes, 2 lignes refusées."},
    };
    for (const Case &c : cases) {
        ImportOutcome outcome;
        // Marks the outcome as a completed import, the case in which the counts are told.
        outcome.written = true;
        outcome.added = c.added;
        outcome.alreadyPresent = c.present;
        outcome.refused = c.refused;
        EXPECT_EQ(outcome.message(), QString::fromUtf8(c.expected));
    }
    ImportOutcome cancelled;
    // `written` stays unset here, as after a real cancel, and no count is mentioned.
    cancelled.cancelled = true;
    EXPECT_EQ(cancelled.message(), QStringLiteral("Import annulé : aucune oeuvre n'a été ajoutée."));
}
