// The one mapping, as a table: each format and source value, read from a
// one-work file of that format, must give the type, status, rating, review,
// genres and date listed.

#include "format_samples.h"
#include "importing/format_readers.h"
#include "importing/import_mapping.h"
#include "importing/import_plan.h"

#include <gtest/gtest.h>

using namespace talvo;
using namespace talvo::test;
using namespace talvo::test::samples;

namespace {

// One row of the table, filled by position, so the order of the fields has to match the rows in
// cases(). The label, fileName and bytes describe the input; the fields from format onwards are
// what the reader must produce from them.
struct MappingCase {
    // Goes into the trace of each check, so that a failure names its row rather than only a line
    // inside the loop.
    const char *label;
    // Part of the input, not decoration. The "lb watchlist" and "lb watched" rows carry the same
    // bytes and differ only in being called watchlist.csv or watched.csv, yet the first must give
    // Desired and the second Finished.
    QString fileName;
    QByteArray bytes;
    // An expected result: the reader is handed only the bytes and the name, and must recognise the
    // format from them.
    ImportFormat format;
    QString type;
    StatusEnum status;
    int stars; // 0: no rating
    QString review;
    QStringList genres;
    QString date; // yyyy-MM-dd, "" for none
};

// Packs a single entry as tellico.xml inside a zip. The number is the collection type, which
// decides the type of the work: in the rows below 2 gives Livres, 3 Films, 4 Albums and 11 Jeux.
QByteArray tellicoFile(int type, const QString &entry) { return zip({{"tellico.xml", tellicoXml(type, {entry})}}); }

// Builds the rows in memory, with no file on disk. A new row must hold exactly one work, titled
// "Dune", because the test that walks the table checks both for all rows alike.
QList<MappingCase> cases()
{
    // Short names keep a row to a line or two. Finished is also what a source gives when it has no
    // status of its own but implies the work was seen, such as a Letterboxd rating or an IMDb
    // rating list.
    const auto S = StatusEnum::Finished;
    // Covers pauses too: "paused" in StoryGraph and "On-Hold" in MyAnimeList both count as in
    // progress, not as abandoned.
    const auto P = StatusEnum::InProgress;
    const auto A = StatusEnum::Abandoned;
    const auto W = StatusEnum::Desired;
    // Takes the values by copy and adds the title and author, so a row states only the columns it
    // is about. For a custom exclusive shelf the reading data decides: "favorites" with a Read
    // Count of 2 is Finished, "owned" with 0 is Desired. A shelf named for giving up wins over the
    // count: "dnf" with a Read Count of 1 stays Abandoned. Among the shelves "classics, read, sci
    // fi, Classics", the status shelf and the repeat in another case are dropped, which leaves two
    // genres.
    const auto gr = [](Values v) {
        v.insert("Title", "Dune");
        v.insert("Author", "Frank Herbert");
        return table(kGoodreads, {v});
    };
    // Quarter stars become whole ones: 3.25 gives 3 and 3.5 gives 4, while 0.25 gives 1 because a
    // rating that was given never rounds down to none. "Dates Read" may be an open range:
    // "2020/01/01-" has a start and no end, and that start is used before the date added.
    const auto sg = [](Values v) {
        v.insert("Title", "Dune");
        return table(kStoryGraph, {v});
    };
    // Ratings are out of ten and are halved before rounding: 7 becomes 3.5 and then 4 stars, 5
    // becomes 2.5 and then 3, and 1 becomes 0.5 and then 1.
    const auto imdb = [](Values v) {
        v.insert("Title", "Dune");
        // The default applies only when the row has no title type. Without this test the rows
        // about series, games and the translated type names would be turned back into films.
        if (!v.contains("Title Type"))
            v.insert("Title Type", "Movie");
        return table(kImdbRatings, {v});
    };
    // Anime exports name the title series_title, while manga exports use manga_title, so the manga
    // rows call myAnimeList themselves. A my_score of 0 means no rating, and a my_start_date of
    // 0000-00-00 means no date.
    const auto anime = [](Values v) {
        v.insert("series_title", "Dune");
        return myAnimeList("anime", {v});
    };
    // The formats used by many rows get a short name. ImdbWatchlist and TalvoCsv are written out
    // where they occur.
    const auto G = ImportFormat::Goodreads;
    const auto SG = ImportFormat::StoryGraph;
    // Half stars round up: 0.5 gives 1, 2.5 gives 3 and 4.5 gives 5. In a diary row the watched
    // date comes before the date of the entry, so 2021-10-20 is kept over 2021-10-22.
    const auto LB = ImportFormat::Letterboxd;
    // The list of ratings. In the watchlist format the status depends on the rating: a row without
    // one is Desired and dated by its creation, while a row rated 8 is Finished and takes the date
    // of the rating, 2023-04-05 over 2022-02-03.
    const auto IR = ImportFormat::ImdbRatings;
    const auto MAL = ImportFormat::MyAnimeList;
    // Without a read mark the default depends on the collection: a book is Desired even when it
    // has a rating of 3, but a video or an album is Finished. A game with
    // <completed>false</completed> is Desired.
    const auto TC = ImportFormat::Tellico;
    // Type names are compared as the French text the user sees, so renaming a type in the mapping
    // means changing the rows as well.
    const QString livres = "Livres", films = "Films";
    // One case a row, as a table reads.
    // clang-format off
    return {
        // Goodreads: exclusive shelves, custom shelves, ratings, reviews, shelves as genres, dates.
        {"gr read", "g.csv", gr({{"Exclusive Shelf", "read"}, {"My Rating", "4"}, {"Date Added", "2019/03/04"}}), G,
         livres, S, 4, "", {}, "2019-03-04"},
        {"gr reading", "g.csv", gr({{"Exclusive Shelf", "currently-reading"}, {"My Rating", "0"}}), G, livres, P, 0, "",
         {}, ""},
        {"gr to-read", "g.csv", gr({{"Exclusive Shelf", "to-read"}, {"Bookshelves", "to-read"}}), G, livres, W, 0, "",
         {}, ""},
        {"gr dnf shelf", "g.csv", gr({{"Exclusive Shelf", "dnf"}, {"Read Count", "1"}}), G, livres, A, 0, "", {}, ""},
        {"gr abandoned shelf", "g.csv", gr({{"Exclusive Shelf", "Abandoned-2020"}}), G, livres, A, 0, "", {}, ""},
        {"gr custom read once", "g.csv", gr({{"Exclusive Shelf", "favorites"}, {"Read Count", "2"}}), G, livres, S, 0,
         "", {}, ""},
        {"gr custom with date read", "g.csv", gr({{"Exclusive Shelf", "owned"}, {"Date Read", "2020/01/02"}}), G,
         livres, S, 0, "", {}, "2020-01-02"},
        {"gr custom never read", "g.csv", gr({{"Exclusive Shelf", "owned"}, {"Read Count", "0"}}), G, livres, W, 0, "",
         {}, ""},
        {"gr html review", "g.csv",
         gr({{"Exclusive Shelf", "read"}, {"My Review", "Great<br/>book &amp; <b>more</b> &#233;t&eacute;"}}), G, livres,
         S, 0, "Great\nbook & more été", {}, ""},
        {"gr shelves", "g.csv",
         gr({{"Exclusive Shelf", "read"}, {"Bookshelves", "classics, read, sci fi, Classics"}}), G, livres, S, 0, "",
         {"classics", "sci fi"}, ""},
        {"gr partial date", "g.csv", gr({{"Exclusive Shelf", "read"}, {"Date Added", "2012/00/00"}}), G, livres, S, 0,
         "", {}, ""},
        {"gr rating 1", "g.csv", gr({{"Exclusive Shelf", "read"}, {"My Rating", "1"}}), G, livres, S, 1, "", {}, ""},
        // StoryGraph: statuses and quarter stars.
        {"sg read 3.25", "s.csv", sg({{"Read Status", "read"}, {"Star Rating", "3.25"}}), SG, livres, S, 3, "", {}, ""},
        {"sg 3.5 rounds up", "s.csv", sg({{"Read Status", "read"}, {"Star Rating", "3.5"}}), SG, livres, S, 4, "", {},
         ""},
        {"sg 0.25 is one star", "s.csv", sg({{"Read Status", "read"}, {"Star Rating", "0.25"}}), SG, livres, S, 1, "",
         {}, ""},
        {"sg currently", "s.csv", sg({{"Read Status", "currently-reading"}}), SG, livres, P, 0, "", {}, ""},
        {"sg paused", "s.csv", sg({{"Read Status", "paused"}}), SG, livres, P, 0, "", {}, ""},
        {"sg dnf", "s.csv", sg({{"Read Status", "did-not-finish"}}), SG, livres, A, 0, "", {}, ""},
        {"sg to-read", "s.csv", sg({{"Read Status", "to-read"}, {"Date Added", "2023/01/15"}}), SG, livres, W, 0, "", {},
         "2023-01-15"},
        {"sg tags", "s.csv", sg({{"Read Status", "read"}, {"Tags", "Fantasy, Epic"}, {"Review", "Bien."}}), SG, livres,
         S, 0, "Bien.", {"Fantasy", "Epic"}, ""},
        // Letterboxd, one file alone: half stars, watchlist and watched.
        {"lb half star", "diary.csv",
         table(kLetterboxdDiary, {{{"Date", "2021-10-22"}, {"Name", "Dune"}, {"Year", "2021"}, {"Rating", "0.5"}}}), LB,
         films, S, 1, "", {}, "2021-10-22"},
        {"lb 4.5", "ratings.csv", table(kLetterboxdRatings, {{{"Name", "Dune"}, {"Year", "2021"}, {"Rating", "4.5"}}}),
         LB, films, S, 5, "", {}, ""},
        {"lb 2.5", "ratings.csv", table(kLetterboxdRatings, {{{"Name", "Dune"}, {"Year", "2021"}, {"Rating", "2.5"}}}),
         LB, films, S, 3, "", {}, ""},
        {"lb watchlist", "watchlist.csv", table(kLetterboxdPlain, {{{"Name", "Dune"}, {"Year", "2021"}}}), LB, films, W,
         0, "", {}, ""},
        {"lb watched", "watched.csv", table(kLetterboxdPlain, {{{"Name", "Dune"}, {"Year", "2021"}}}), LB, films, S, 0,
         "", {}, ""},
        // IMDb: ratings out of ten, title types, genres, watchlist.
        {"imdb 7", "r.csv", imdb({{"Your Rating", "7"}, {"Date Rated", "2020-05-06"}}), IR, films, S, 4, "", {},
         "2020-05-06"},
        {"imdb 1", "r.csv", imdb({{"Your Rating", "1"}}), IR, films, S, 1, "", {}, ""},
        {"imdb 5", "r.csv", imdb({{"Your Rating", "5"}}), IR, films, S, 3, "", {}, ""},
        {"imdb 10", "r.csv", imdb({{"Your Rating", "10"}}), IR, films, S, 5, "", {}, ""},
        {"imdb series", "r.csv", imdb({{"Title Type", "TV Series"}, {"Your Rating", "8"}}), IR, "Séries", S, 4, "", {},
         ""},
        {"imdb mini series", "r.csv", imdb({{"Title Type", "TV Mini Series"}}), IR, "Séries", S, 0, "", {}, ""},
        {"imdb game", "r.csv", imdb({{"Title Type", "Video Game"}}), IR, "Jeux", S, 0, "", {}, ""},
        {"imdb tv movie", "r.csv", imdb({{"Title Type", "TV Movie"}}), IR, films, S, 0, "", {}, ""},
        {"imdb genres", "r.csv", imdb({{"Genres", "Action, Adventure, Drama"}}), IR, films, S, 0, "",
         {"Action", "Adventure", "Drama"}, ""},
        {"imdb watchlist", "w.csv",
         table(kImdbWatchlist, {{{"Title", "Dune"}, {"Title Type", "Movie"}, {"Created", "2022-02-03"}}}),
         ImportFormat::ImdbWatchlist, films, W, 0, "", {}, "2022-02-03"},
        // MyAnimeList: statuses of anime and manga, scores out of ten, unset dates.
        {"mal completed", "a.xml", anime({{"my_status", "Completed"}, {"my_score", "8"}, {"my_start_date", "2015-06-01"}}),
         MAL, "Animes", S, 4, "", {}, "2015-06-01"},
        {"mal watching", "a.xml", anime({{"my_status", "Watching"}, {"my_score", "0"}}), MAL, "Animes", P, 0, "", {},
         ""},
        {"mal on hold", "a.xml", anime({{"my_status", "On-Hold"}}), MAL, "Animes", P, 0, "", {}, ""},
        {"mal dropped", "a.xml", anime({{"my_status", "Dropped"}, {"my_start_date", "0000-00-00"}}), MAL, "Animes", A, 0,
         "", {}, ""},
        {"mal plan", "a.xml", anime({{"my_status", "Plan to Watch"}, {"my_comments", "Vu &amp; revu"}}), MAL, "Animes", W,
         0, "Vu & revu", {}, ""},
        {"mal manga reading", "m.xml",
         myAnimeList("manga", {{{"manga_title", "Dune"}, {"my_status", "Reading"}, {"my_tags", "seinen, classique"}}}),
         MAL, "Mangas", P, 0, "", {"seinen", "classique"}, ""},
        {"mal manga plan", "m.xml", myAnimeList("manga", {{{"manga_title", "Dune"}, {"my_status", "Plan to Read"}}}),
         MAL, "Mangas", W, 0, "", {}, ""},
        {"mal gzipped", "a.xml.gz", gzip(anime({{"my_status", "Completed"}, {"my_score", "10"}})), MAL, "Animes", S, 5,
         "", {}, ""},
        // Tellico: collection types, ratings out of five, comments, dates.
        {"tc book", "b.tc",
         tellicoFile(2, "<title>Dune</title><genres><genre>Science-Fiction</genre></genres><rating>5</rating>"
                        "<comments>Un&lt;br/&gt;classique</comments><cdate><year>2018</year><month>07</month>"
                        "<day>09</day></cdate><read>true</read>"),
         TC, livres, S, 5, "Un\nclassique", {"Science-Fiction"}, "2018-07-09"},
        {"tc video", "v.tc", tellicoFile(3, "<title>Dune</title><rating>2</rating>"), TC, films, S, 2, "", {}, ""},
        {"tc album", "a.tc", tellicoFile(4, "<title>Dune</title>"), TC, "Albums", S, 0, "", {}, ""},
        {"tc game unread", "g.tc", tellicoFile(11, "<title>Dune</title><completed>false</completed>"), TC, "Jeux", W, 0,
         "", {}, ""},
        // Goodreads saved again by a spreadsheet: M/D/YYYY, D/M/YYYY when the day comes first.
        {"gr m/d/yyyy", "g.csv", gr({{"Exclusive Shelf", "to-read"}, {"Date Added", "6/20/2017"}}), G, livres, W, 0,
         "", {}, "2017-06-20"},
        {"gr d/m/yyyy", "g.csv", gr({{"Exclusive Shelf", "to-read"}, {"Date Added", "20/6/2017"}}), G, livres, W, 0,
         "", {}, "2017-06-20"},
        // The work's date: finished, else started, else added.
        {"gr date read first", "g.csv",
         gr({{"Exclusive Shelf", "read"}, {"Date Read", "2020/02/02"}, {"Date Started", "2020/01/01"},
             {"Date Added", "2010/01/01"}}), G, livres, S, 0, "", {}, "2020-02-02"},
        {"sg date started next", "s.csv",
         sg({{"Read Status", "currently-reading"}, {"Dates Read", "2020/01/01-"}, {"Date Added", "2010/01/01"}}), SG,
         livres, P, 0, "", {}, "2020-01-01"},
        {"gr unreadable read date", "g.csv",
         gr({{"Exclusive Shelf", "read"}, {"Date Read", "someday"}, {"Date Added", "2010/01/01"}}), G, livres, S, 0,
         "", {}, "2010-01-01"},
        {"sg last date read", "s.csv",
         sg({{"Read Status", "read"}, {"Last Date Read", "2022/03/04"}, {"Date Added", "2021/01/01"}}), SG, livres, S,
         0, "", {}, "2022-03-04"},
        {"lb watched date", "diary.csv",
         table(kLetterboxdDiary, {{{"Date", "2021-10-22"}, {"Name", "Dune"}, {"Year", "2021"},
                                   {"Watched Date", "2021-10-20"}}}), LB, films, S, 0, "", {}, "2021-10-20"},
        {"mal finish date", "a.xml",
         anime({{"my_status", "Completed"}, {"my_start_date", "2015-06-01"}, {"my_finish_date", "2015-07-01"}}), MAL,
         "Animes", S, 0, "", {}, "2015-07-01"},
        {"imdb date rated over created", "w.csv",
         table(kImdbWatchlist, {{{"Title", "Dune"}, {"Title Type", "Movie"}, {"Created", "2022-02-03"},
                                 {"Your Rating", "8"}, {"Date Rated", "2023-04-05"}}}),
         ImportFormat::ImdbWatchlist, films, S, 4, "", {}, "2023-04-05"},
        // IMDb in the languages of its site; a rated row of any list was seen.
        {"imdb fr series", "r.csv", imdb({{"Title Type", "Série télévisée"}}), IR, "Séries", S, 0, "", {}, ""},
        {"imdb fr mini", "r.csv", imdb({{"Title Type", "Mini-série"}}), IR, "Séries", S, 0, "", {}, ""},
        {"imdb de series", "r.csv", imdb({{"Title Type", "Fernsehserie"}}), IR, "Séries", S, 0, "", {}, ""},
        {"imdb de game", "r.csv", imdb({{"Title Type", "Videospiel"}}), IR, "Jeux", S, 0, "", {}, ""},
        {"imdb it series", "r.csv", imdb({{"Title Type", "Serie TV"}}), IR, "Séries", S, 0, "", {}, ""},
        {"imdb it mini", "r.csv", imdb({{"Title Type", "Miniserie TV"}}), IR, "Séries", S, 0, "", {}, ""},
        {"imdb it film tv", "r.csv", imdb({{"Title Type", "Film TV"}}), IR, films, S, 0, "", {}, ""},
        {"imdb es series", "r.csv", imdb({{"Title Type", "Serie de TV"}}), IR, "Séries", S, 0, "", {}, ""},
        {"imdb es film", "r.csv", imdb({{"Title Type", "Película"}}), IR, films, S, 0, "", {}, ""},
        {"imdb pt series", "r.csv", imdb({{"Title Type", "Série de TV"}}), IR, "Séries", S, 0, "", {}, ""},
        {"imdb pt game", "r.csv", imdb({{"Title Type", "Videogame"}}), IR, "Jeux", S, 0, "", {}, ""},
        {"imdb list rated", "w.csv",
         table(kImdbWatchlist, {{{"Title", "Dune"}, {"Title Type", "Movie"}, {"Your Rating", "10"}}}),
         ImportFormat::ImdbWatchlist, films, S, 5, "", {}, ""},
        {"imdb before 2017", "l.csv",
         table(kImdbOldList, {{{"Title", "Dune"}, {"Title type", "TV Series"}, {"You rated", "6"},
                               {"created", "Sat Apr 23 08:36:35 2011"}}}),
         ImportFormat::ImdbWatchlist, "Séries", S, 3, "", {}, "2011-04-23"},
        {"imdb before 2017 unrated", "l.csv",
         table(kImdbOldList, {{{"Title", "Dune"}, {"Title type", "Feature Film"}, {"created", "Mon Jan  2 10:00:00 2012"}}}),
         ImportFormat::ImdbWatchlist, films, W, 0, "", {}, "2012-01-02"},
        // Tellico: a book without <read> was not read; a video without one was seen.
        {"tc book without read", "b.tc", tellicoFile(2, "<title>Dune</title><rating>3</rating>"), TC, livres, W, 3, "",
         {}, ""},
        {"tc book read", "b.tc", tellicoFile(2, "<title>Dune</title><read>true</read>"), TC, livres, S, 0, "", {}, ""},
        // Bookkeeping tags are no genres; block ends are line breaks.
        {"mal malsync tags", "a.xml",
         anime({{"my_status", "Completed"}, {"my_tags", "malSync::aHR0cHM6Ly9leGFtcGxlLm9yZw==::, mecha"}}), MAL,
         "Animes", S, 0, "", {"mecha"}, ""},
        {"lb block ends", "reviews.csv",
         table(kLetterboxdReviews, {{{"Name", "Dune"}, {"Year", "2021"},
                                     {"Review", "<p>suffering.</p><p>For weeks</p><blockquote>cité</blockquote>fin"}}}),
         LB, films, S, 0, "suffering.\nFor weeks\ncité\nfin", {}, ""},
        // Talvo's own CSV.
        {"talvo", "t.csv",
         table(kTalvo, {{{"Titre", "Dune"},
                         {"Type", "Séries"},
                         {"Statut", "Abandonné"},
                         {"Note", "4"},
                         {"Critique", "<b>tel quel</b>"},
                         {"Genres", "Drame, Action"},
                         {"Créé le", "2020-01-02T03:04:05+01:00"}}}),
         ImportFormat::TalvoCsv, "Séries", A, 4, "<b>tel quel</b>", {"Drame", "Action"}, "2020-01-02"},
    };
    // clang-format on
}

} // namespace

// Sends each row through recogniseAndRead, the same entry point for all formats, and compares the
// single work it returns field by field.
TEST(ImportMapping, EachFormatAndSourceValueMapsAsTheTableSays)
{
    for (const MappingCase &c : cases()) {
        SCOPED_TRACE(c.label);
        // A new control for each row, so nothing it may hold passes from one file to the next.
        ImportControl control;
        ParsedImport parsed;
        // parsed is declared before the macro because a variable declared inside it would be out
        // of scope afterwards. A failed ASSERT leaves the whole test, so the rows after it are not
        // run; a failed EXPECT lets the loop go on.
        ASSERT_NO_THROW(parsed = recogniseAndRead(c.bytes, c.fileName, control));
        EXPECT_EQ(parsed.format, c.format);
        // Must stop the test rather than just report, as first() on the next line needs a list
        // that isn't empty.
        ASSERT_EQ(parsed.rows.size(), 1);
        const ImportRow &row = parsed.rows.first();
        EXPECT_EQ(row.title, "Dune");
        EXPECT_EQ(row.typeName, c.type);
        EXPECT_EQ(row.status, c.status);
        // A missing rating is turned into 0, the table's sign for none.
        EXPECT_EQ(row.rating.value_or(0), c.stars);
        EXPECT_EQ(row.review, c.review);
        EXPECT_EQ(row.genres, c.genres);
        // A missing date becomes an empty string to match the table, and only the day is compared.
        // The time in "2020-01-02T03:04:05+01:00" or in the old IMDb "Sat Apr 23 08:36:35 2011"
        // has to be accepted but isn't checked here.
        EXPECT_EQ(row.createdAt ? row.createdAt->date().toString(Qt::ISODate) : QString(), c.date);
    }
}

// An episode must not become a work, but it must not vanish either: it is reported in refused
// while the film beside it is kept.
TEST(ImportMapping, ImdbEpisodesAreLeftOutWithTheirLine)
{
    const QByteArray file = table(kImdbRatings, {{{"Title", "Pilot"}, {"Title Type", "TV Episode"}},
                                                 {{"Title", "Dune"}, {"Title Type", "Movie"}}});
    ImportControl control;
    const ParsedImport parsed = recogniseAndRead(file, "ratings.csv", control);
    ASSERT_EQ(parsed.rows.size(), 1);
    EXPECT_EQ(parsed.rows[0].title, "Dune");
    ASSERT_EQ(parsed.refused.size(), 1);
    EXPECT_EQ(parsed.refused[0].line, 2);
}

// Two outcomes for a type that isn't a film, series or game: known kinds that are left out are
// refused with a reason, while a type nobody knows is still imported and counted, so that the user
// can be told.
TEST(ImportMapping, ImdbPodcastsAreLeftOutAndUnknownTypesCounted)
{
    // Of the five rows, three are refused: both podcast kinds, and "Episodio TV", an episode under
    // its translated name. The two "Hologramm" rows stay as works.
    const QByteArray file = table(kImdbRatings,
                                  {{{"Const", "tt1"}, {"Title", "Talk"}, {"Title Type", "Podcast Series"}},
                                   {{"Const", "tt2"}, {"Title", "Ep"}, {"Title Type", "Podcast Episode"}},
                                   {{"Const", "tt3"}, {"Title", "Folge"}, {"Title Type", "Episodio TV"}},
                                   {{"Const", "tt4"}, {"Title", "Holo"}, {"Title Type", "Hologramm"}},
                                   {{"Const", "tt5"}, {"Title", "Holo 2"}, {"Title Type", "Hologramm"}}});
    ImportControl control;
    const ParsedImport parsed = recogniseAndRead(file, "ratings.csv", control);
    // Stops the test on a wrong count, since the checks below index into the list.
    ASSERT_EQ(parsed.refused.size(), 3);
    EXPECT_EQ(parsed.refused[0].reason, "podcast : non importé");
    EXPECT_EQ(parsed.refused[1].reason, "podcast : non importé");
    EXPECT_EQ(parsed.refused[2].reason, "épisode de série : non importé");
    // refusedText puts the title in French quotation marks before the reason, without the line
    // number.
    EXPECT_EQ(refusedText(parsed.refused[0]), "« Talk », podcast : non importé");
    ASSERT_EQ(parsed.rows.size(), 2);
    // An unknown type falls back to Films.
    EXPECT_EQ(parsed.rows[0].typeName, "Films");
    ASSERT_EQ(parsed.unknownTypes.size(), 1);
    // The key is the type as spelled in the source, and the value pairs the number of rows with
    // the type they were given: two rows, both Films.
    EXPECT_EQ(parsed.unknownTypes.value("Hologramm"), qMakePair(2, QString("Films")));
}

// Checks the shape of a shortened title instead of one exact result: at most 100 units with the
// ellipsis included, a true beginning of the original, and no blank before the ellipsis.
TEST(ImportMapping, LongTitlesAreShortenedAtAWordWithAnEllipsis)
{
    // The phrase is 32 units long with its final blank, and five times that is 160, well over the
    // limit of 100.
    const QString words = QString("Le très long titre d'une oeuvre ").repeated(5); // 160 units
    const QString fitted = fitTitle(words);
    EXPECT_LE(fitted.size(), 100);
    EXPECT_TRUE(fitted.endsWith(u'…'));
    // Without the ellipsis, what is left must be an unchanged beginning of the source.
    EXPECT_TRUE(words.startsWith(fitted.chopped(1)));
    EXPECT_NE(fitted.at(fitted.size() - 2), u' ');
    // The ellipsis takes the place of the first dropped character, so this index in the source is
    // the one right after the kept text. If 98 units are kept, ending in "Le", index 98 must be
    // the blank that follows.
    EXPECT_TRUE(words.at(fitted.size() - 1).isSpace()) << "cut at a word boundary";
    // A long word without blanks is cut inside it; an emoji is never halved.
    const QString emoji = QString(99, u'a') + QString::fromUtf8("😀😀");
    // The input is 99 letters and two emojis of two UTF-16 units each, 103 in all. The first emoji
    // fills units 99 and 100, so a plain cut after 100 units would split it.
    const QString cut = fitTitle(emoji);
    EXPECT_LE(cut.size(), 100);
    // A high surrogate at the end of the kept text would be the first half of an emoji without its
    // second.
    EXPECT_FALSE(cut.chopped(1).back().isHighSurrogate());
    // A title that fits comes back unchanged, with no ellipsis.
    EXPECT_EQ(fitTitle("Court"), "Court");
    // The second argument holds back room within the limit: 100 less 10 leaves 90.
    EXPECT_LE(fitTitle(words, 10).size(), 90);
}

TEST(ImportMapping, StarsFollowOneRoundingRule)
{
    // Here too, 0 stars stands for no rating.
    struct Case {
        double value, max;
        int stars;
    };
    // clang-format off
    for (const Case c : {Case{0, 5, 0}, {-1, 5, 0}, {0.1, 5, 1}, {2.49, 5, 2}, {2.5, 5, 3}, {5, 5, 5}, {7, 5, 5},
                         {1, 10, 1}, {2, 10, 1}, {3, 10, 2}, {9, 10, 5}, {50, 100, 3}, {1e30, 5, 5}}) {
        // clang-format on
        SCOPED_TRACE(QString("%1/%2").arg(c.value).arg(c.max).toStdString());
        // Values over the scale stop at 5. The case 1e30 matters for the order of steps: it
        // doesn't fit an int, and converting such a double is undefined, so the bound has to come
        // before the conversion.
        EXPECT_EQ(starsFromScale(c.value, c.max).value_or(0), c.stars);
    }
    // The text form accepts a decimal comma: "3,5" is read as 3.5 and gives 4.
    EXPECT_EQ(starsFromScale(QString("3,5"), 5), 4);
    // Text that is no number gives no rating, not zero stars and not an error.
    EXPECT_FALSE(starsFromScale(QString("abc"), 5));
    EXPECT_FALSE(starsFromScale(QString(""), 5));
}

// A date is taken whole or not at all: a zero month, February 30 or a month 13 isn't moved to a
// neighbouring day.
TEST(ImportMapping, DatesThatAreNotWholeGiveNoDate)
{
    // "13/13/2020" fails in both orders, since neither part can be a month. "2/30/2021" can only
    // be month first, and February has no day 30.
    for (const char *bad :
         {"2012-00-00", "0000-00-00", "2021-02-30", "garbage", "", "2021/13/01", "13/13/2020", "2/30/2021"})
        EXPECT_FALSE(parseImportDate(bad)) << bad;
    EXPECT_EQ(parseImportDate("2021/02/03")->date(), QDate(2021, 2, 3));
    // A time after a blank is accepted as well as one after a T.
    EXPECT_EQ(parseImportDate("2021-02-03 10:11:12")->date(), QDate(2021, 2, 3));
    // Compared as seconds since the epoch because the Z fixes the instant: the result must not
    // depend on the time zone of the machine.
    EXPECT_EQ(parseImportDate("2021-02-03T10:11:12Z")->toSecsSinceEpoch(), 1612347072);
}

// Splits at commas and keeps the order of the source.
TEST(ImportMapping, GenreNamesAreTrimmedCutAndKeptOnce)
{
    const QString longName(80, u'x');
    // Five pieces go in and three come out: the empty one is dropped, and "drame" repeats "Drame"
    // when case is ignored, so the first spelling stays. The 80 letters are cut to the limit, not
    // refused.
    const QStringList genres = genresFrom(" Drame ,, drame," + longName + ",Action");
    ASSERT_EQ(genres.size(), 3);
    EXPECT_EQ(genres[0], "Drame");
    EXPECT_EQ(genres[1].size(), kImportGenreMaxLength);
    EXPECT_EQ(genres[2], "Action");
}
