/*
 * Checks the reading figures of a library in two steps: StatisticsRepository reads a temporary
 * database into LibraryFacts, then computeFigures turns those facts into PeriodFigures for one
 * year, or for every year when given std::nullopt. The facts are read once and reused for several
 * periods, so works have to be added before readFacts runs. Star rounding and word counting are
 * tested directly, without a database. The last test looks at SQLite's query plans rather than at
 * results, to keep cover images out of the reads.
 */
#include "bilan_library.h"
#include "data_fixtures.h"

#include "database/statistics_repository.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <gtest/gtest.h>

using namespace talvo;
using talvo::test::fillBilanLibrary;
using talvo::test::TempDatabaseFile;

namespace {

// The filled database with its facts already read. The constructor must fill the file before
// reading it, since `facts` is loaded once and does not follow later changes.
struct Library {
    TempDatabaseFile file;
    QHash<QString, qint64> id;
    LibraryFacts facts;

    Library()
    {
        id = fillBilanLibrary(file);
        facts = StatisticsRepository(file->path()).readFacts();
    }

    // Turns fixture letters into database ids, keeping their order. QHash::value gives 0 for an
    // unknown letter, so a typo shows up as a wrong id and not as an error here.
    QList<qint64> ids(const QStringList &letters) const
    {
        QList<qint64> out;
        for (const QString &l : letters)
            out << id.value(l);
        return out;
    }
};

QList<int> totals(const PeriodFigures &f)
{
    QList<int> out;
    for (const TimeColumn &c : f.columns)
        out << c.total;
    return out;
}

// One line per genre: name, works, rated works, average. Three fixed decimals let averages be
// compared as text: ratings 5, 5 and 4 give 14 / 3, written 4.667.
QStringList genreLines(const PeriodFigures &f)
{
    QStringList out;
    for (const GenreFigures &g : f.genres)
        out << QStringLiteral("%1 %2 %3 %4")
                   .arg(g.genre.name)
                   .arg(g.works)
                   .arg(g.rated)
                   .arg(g.averageRating, 0, 'f', 3);
    return out;
}

} // namespace

// The whole table of the fixture, worked out by hand, for 2024, 2023 and
// every year.
TEST(StatisticsRepository, FiguresOfASmallLibraryByPeriod)
{
    Library lib;
    // Newest year first, whereas the columns of the every-year figures run from the oldest.
    EXPECT_EQ(yearsWithWorks(lib.facts), (QList<int>{2024, 2023}));
    EXPECT_EQ(lib.facts.works.size(), 8) << "the deleted work is gone";

    // Expected figures of one period; no `year` means every year. `byStatus` also counts the
    // wished-for work, while `columns` and `ratings` leave it out: in 2024 the statuses add up to
    // 7, the other two to 6.
    struct Case {
        std::optional<int> year;
        std::array<int, 4> byStatus;
        std::array<int, 4> livres, films;
        int rated;
        double average;
        int reviews, words;
        QList<int> columns;
        std::array<int, 6> ratings;
        QStringList genres;
        QStringList favourites;
    };
    const Case cases[] = {
        {2024,
         {4, 1, 1, 1},
         {3, 0, 0, 0},
         {1, 1, 1, 1},
         4,
         17.0 / 4,
         2,
         5,
         {0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 1},
         {2, 0, 0, 1, 1, 2},
         {"Action 3 3 4.667", "Drame 2 1 5.000"},
         {"F", "D", "B", "A"}},
        {2023,
         {1, 0, 0, 0},
         {0, 0, 0, 0},
         {1, 0, 0, 0},
         1,
         2,
         0,
         0,
         {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         {0, 0, 1, 0, 0, 0},
         {"Action 1 1 2.000"},
         {"G"}},
        {std::nullopt,
         {5, 1, 1, 1},
         {3, 0, 0, 0},
         {2, 1, 1, 1},
         5,
         19.0 / 5,
         2,
         5,
         {1, 6},
         {2, 0, 1, 1, 1, 2},
         {"Action 4 4 4.000", "Drame 2 1 5.000"},
         {"F", "D", "B", "A", "G"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.year ? std::to_string(*c.year) : std::string("every year"));
        const PeriodFigures f = computeFigures(lib.facts, c.year);
        EXPECT_EQ(f.byStatus, c.byStatus) << "a status of 7 counts as finished";
        // Has to stop the test on failure, as the next lines index into the list.
        ASSERT_EQ(f.perType.size(), 7) << "every media type";
        EXPECT_EQ(f.perType[0].type.name, "Livres");
        EXPECT_EQ(f.perType[0].byStatus, c.livres);
        EXPECT_EQ(f.perType[1].byStatus, c.films);
        EXPECT_EQ(f.rated, c.rated) << "NULL and 0 are no rating";
        EXPECT_NEAR(f.averageRating, c.average, 1e-9);
        EXPECT_EQ(f.reviews, c.reviews) << "a review of blanks is none";
        EXPECT_EQ(f.reviewWords, c.words);
        EXPECT_EQ(totals(f), c.columns);
        EXPECT_EQ(f.ratings, c.ratings) << "without rating, then 1 to 5 stars";
        EXPECT_EQ(genreLines(f), c.genres) << "no deleted genre, no link of a deleted work, no wished-for work";
        EXPECT_EQ(f.favourites, lib.ids(c.favourites));
    }
}

TEST(StatisticsRepository, MonthsStackTheMediaTypesAndTheCalendarCountsEachDay)
{
    Library lib;
    const PeriodFigures f = computeFigures(lib.facts, 2024);
    ASSERT_EQ(f.columns.size(), 12);
    // Keys are month numbers from 1, so index 2 holds key 3. Over every year the key is the year
    // itself.
    EXPECT_EQ(f.columns[2].key, 3);
    EXPECT_EQ(f.columns[2].perType.mid(0, 2), (QList<int>{2, 3})) << "March: A, D books; B, C, I films";
    EXPECT_EQ(f.columns[11].perType.mid(0, 2), (QList<int>{1, 0}));
    EXPECT_EQ(f.columns[5].total, 0) << "the wished-for work of June is no library work";

    ASSERT_EQ(f.perDay.size(), 366) << "2024 is a leap year";
    QList<int> days;
    // Flattens the busy days into pairs of index and count. The index is the day of the year from
    // 0: 5 March 2024 is 31 + 29 + 4 = 64.
    for (int d = 0; d < f.perDay.size(); ++d)
        if (f.perDay[d] > 0)
            days << d << f.perDay[d];
    // 5, 6, 7 and 9 March (days 64 to 68 from 0), then the 31st of December.
    EXPECT_EQ(days, (QList<int>{64, 2, 65, 1, 66, 1, 68, 1, 365, 1}));
    ASSERT_TRUE(f.busiestDay);
    EXPECT_EQ(*f.busiestDay, QDate(2024, 3, 5));
    EXPECT_EQ(f.busiestDayWorks, 2);
    EXPECT_EQ(f.longestRun.first, QDate(2024, 3, 5));
    EXPECT_EQ(f.longestRun.days, 3) << "the deleted work of the 8th breaks the run";

    // Without a year there is no calendar and no busiest day, and each column stands for a year.
    const PeriodFigures all = computeFigures(lib.facts, std::nullopt);
    EXPECT_TRUE(all.perDay.isEmpty());
    EXPECT_FALSE(all.busiestDay);
    EXPECT_EQ(all.columns.first().key, 2023);
    EXPECT_EQ(all.columns.first().perType[1], 1);
}

TEST(StatisticsRepository, AnEmptyLibraryHasNoPeriodAndNoFigure)
{
    TempDatabaseFile t;
    const LibraryFacts facts = StatisticsRepository(t->path()).readFacts();
    EXPECT_TRUE(yearsWithWorks(facts).isEmpty());
    // The media types are there even in a database without works.
    EXPECT_EQ(facts.types.size(), 7);
    const PeriodFigures f = computeFigures(facts, std::nullopt);
    EXPECT_EQ(f.total(), 0);
    EXPECT_TRUE(f.columns.isEmpty());
    EXPECT_TRUE(f.genres.isEmpty());
    EXPECT_TRUE(f.favourites.isEmpty());
    EXPECT_EQ(f.ratings, (std::array<int, 6>{}));
}

TEST(StatisticsRepository, OnlyTheBestRatedAndTheBusiestGenresAreKept)
{
    TempDatabaseFile t;
    // 20 works rated 1 to 4, then 13 at 5 stars: the favourites are the 12
    // newest of the 5-star works.
    QList<qint64> fives;
    // One work a day, so dates never tie and prepending leaves `fives` newest first. Genres 1 to 3
    // get four works each and genres 4 to 10 three each, 33 in all.
    for (int i = 0; i < 33; ++i) {
        const double rating = i < 20 ? 1 + i % 4 : 5;
        const qint64 at = QDateTime(QDate(2024, 1, 1).addDays(i), QTime(12, 0)).toSecsSinceEpoch();
        const qint64 id = t.addWork(QStringLiteral("W%1").arg(i), 0, at, rating, {qint64(1 + i % 10)});
        if (rating == 5)
            fives.prepend(id);
    }
    const PeriodFigures f = computeFigures(StatisticsRepository(t->path()).readFacts(), 2024);
    EXPECT_EQ(f.favourites, fives.mid(0, kFavouritesShown)) << "newest first";
    EXPECT_EQ(f.genres.size(), kGenresShown);
    EXPECT_GE(f.genres.first().works, f.genres.last().works);
}

TEST(StatisticsRepository, RatingsGoToTheNearestStar)
{
    // Zero and below count as unrated, but 0.4 still earns one star where plain rounding would
    // give none. A half goes up (2.5 to 3), and 9 is held at 5.
    const struct {
        double rating;
        int bucket;
    } cases[] = {{0, 0}, {-1, 0}, {0.4, 1}, {1, 1}, {2.5, 3}, {3.4, 3}, {4.6, 5}, {9, 5}};
    for (const auto &c : cases)
        EXPECT_EQ(ratingBucket(c.rating), c.bucket) << c.rating;
    // Runs of blanks, tabs and line breaks separate words once, and those at the ends add no empty
    // word.
    EXPECT_EQ(countWords(QStringLiteral(" Un  deux\ttrois\nquatre ")), 4);
    EXPECT_EQ(countWords(QString()), 0);
}

// The works are read from the list index alone, which holds no cover byte
// (the other tables hold none).
TEST(StatisticsRepository, NoQueryReadsTheCovers)
{
    TempDatabaseFile t;
    t.addWork("Couverte", 0, 1700000000, 4, {1}, 2, QByteArray(300 * 1024, 'x'));
    // Without this index no plan could name it, and the checks below would fail for a less obvious
    // reason.
    ASSERT_TRUE(t->hasIndex("talvo_media_list"));
    for (const QString &sql : StatisticsRepository::statements(true)) {
        SCOPED_TRACE(sql.toStdString());
        // EXPLAIN QUERY PLAN describes how SQLite would run the statement without running it;
        // column 3 is the readable detail.
        SQLite::Statement plan(t->connection(), "EXPLAIN QUERY PLAN " + sql.toStdString());
        QStringList details;
        while (plan.executeStep())
            details << QString::fromUtf8(plan.getColumn(3).getText());
        ASSERT_FALSE(details.isEmpty());
        for (const QString &d : details) {
            // The space or the end of the text after "media" keeps out longer names that merely
            // start with it, such as the index's own "media_list".
            const bool readsWorks = d.contains(QLatin1String("media ")) || d.endsWith(QLatin1String("media"));
            if (readsWorks) {
                // "COVERING" is what matters: SQLite then takes every column it needs from the
                // index and does not visit the table's rows, where the cover lies.
                EXPECT_TRUE(d.contains(QLatin1String("COVERING INDEX talvo_media_list"))) << d.toStdString();
            }
        }
    }
    const LibraryFacts facts = StatisticsRepository(t->path()).readFacts();
    ASSERT_EQ(facts.works.size(), 1);
    EXPECT_EQ(facts.works.first().rating, 4);
}
