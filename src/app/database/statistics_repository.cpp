/*
 * Loads every work, genre, link and media type into plain structs, then derives the figures of a
 * period from those structs in memory. readFacts runs its statements on its own connection inside
 * one transaction and returns a LibraryFacts. yearsWithWorks and computeFigures depend only on
 * that value, so one reading can serve several periods. computeFigures counts works of any status
 * first, then narrows to the library works for the columns, days, ratings, genres and favourites.
 * Lists per media type line up by position with LibraryFacts::types.
 */
#include "statistics_repository.h"

#include "connections.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <QDateTime>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <ctime>

namespace talvo {

namespace {

constexpr const char *kListIndex = "talvo_media_list";

bool isLibrary(StatusEnum s) { return s != StatusEnum::Desired; }

} // namespace

// A word begins at each step from space to non-space, so runs of spaces and spaces at either end
// add nothing: " a  b-c " counts 2. Punctuation standing alone counts as a word.
int countWords(const QString &text)
{
    int words = 0;
    bool inWord = false;
    for (const QChar c : text) {
        const bool space = c.isSpace();
        if (!space && !inWord)
            ++words;
        inWord = !space;
    }
    return words;
}

int ratingBucket(double rating)
{
    // Written as a negation so that NaN, which fails every comparison, also lands in bucket 0
    // instead of reaching lround.
    if (!(rating > 0))
        return 0;
    // The lower bound keeps a small rating out of the unrated bucket: 0.3 rounds to 0 and is
    // raised to 1. Halves round up, so 2.5 gives 3, and 7 is cut to 5.
    return std::clamp(int(std::lround(rating)), 1, 5);
}

// readFacts picks these by position, so their order must not change without it. INDEXED BY makes
// SQLite refuse the statement when the index does not exist, hence the flag.
QStringList StatisticsRepository::statements(bool listIndex)
{
    // The list index holds every column of a work but its cover: the works
    // are read from it alone, never from the rows the covers sit in. The
    // other tables hold no cover.
    return {
        QStringLiteral("SELECT id, status, rating, media_type_id, created_at, review FROM media %1")
            .arg(listIndex ? QStringLiteral("INDEXED BY \"%1\"").arg(QLatin1String(kListIndex)) : QString()),
        QStringLiteral("SELECT media_id, category_id FROM media_category"),
        QStringLiteral("SELECT id, name FROM categories ORDER BY id"),
        QStringLiteral("SELECT id, name FROM media_types ORDER BY id"),
    };
}

LibraryFacts StatisticsRepository::readFacts() const
{
    // A write of the window may hold the file for a moment.
    SQLite::Database db = openReader(m_path, 3000);
    SQLite::Transaction snapshot(db); // every figure from one moment of the file
    SQLite::Statement hasIndex(db, "SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?");
    hasIndex.bind(1, kListIndex);
    const QStringList sql = statements(hasIndex.executeStep());

    LibraryFacts facts;
    QSet<qint64> ids;
    // QDateTime reads the time zone again at each local conversion (a file
    // test each time): the C library's, read once here, gives the same
    // local day without it.
    tzset();
    const auto localDay = [](qint64 seconds) {
        const time_t t = static_cast<time_t>(seconds);
        tm parts{};
        // localtime_r returns null when the year does not fit in tm; Qt's conversion takes over
        // then.
        if (!localtime_r(&t, &parts))
            return QDateTime::fromSecsSinceEpoch(seconds).date();
        // tm counts years from 1900 and months from 0: 124 and 0 stand for January 2024.
        return QDate(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday);
    };
    SQLite::Statement works(db, sql[0].toStdString());
    while (works.executeStep()) {
        WorkFacts w;
        w.id = works.getColumn(0).getInt64();
        w.status = statusFromIndex(works.getColumn(1).getInt64());
        w.rating = works.getColumn(2).isNull() ? 0.0 : works.getColumn(2).getDouble();
        w.mediaTypeId = works.getColumn(3).getInt64();
        w.createdAt = works.getColumn(4).getInt64();
        w.date = localDay(w.createdAt);
        const SQLite::Column review = works.getColumn(5);
        if (!review.isNull()) {
            w.reviewWords = countWords(QString::fromUtf8(review.getText(), review.getBytes()));
            // A review made only of spaces has no words and so counts as no review.
            w.hasReview = w.reviewWords > 0;
        }
        ids.insert(w.id);
        facts.works << w;
    }

    // Genres are read before the links, against the order of the list, because the links are
    // filtered by genreIds.
    SQLite::Statement genres(db, sql[2].toStdString());
    QSet<qint64> genreIds;
    while (genres.executeStep()) {
        facts.genres << Genre{genres.getColumn(0).getInt64(), QString::fromUtf8(genres.getColumn(1).getText())};
        genreIds.insert(facts.genres.last().id);
    }

    // A deleted work leaves its links behind, and a genre may be deleted
    // while links to it stay: neither counts.
    SQLite::Statement links(db, sql[1].toStdString());
    while (links.executeStep()) {
        const qint64 work = links.getColumn(0).getInt64();
        const qint64 genre = links.getColumn(1).getInt64();
        if (ids.contains(work) && genreIds.contains(genre))
            facts.genresOf[work] << genre;
    }

    SQLite::Statement types(db, sql[3].toStdString());
    while (types.executeStep())
        facts.types << WorkType{types.getColumn(0).getInt64(), QString::fromUtf8(types.getColumn(1).getText())};
    snapshot.commit();
    return facts;
}

QList<int> yearsWithWorks(const LibraryFacts &facts)
{
    QSet<int> years;
    for (const WorkFacts &w : facts.works)
        years.insert(w.date.year());
    QList<int> out(years.begin(), years.end());
    std::sort(out.begin(), out.end(), std::greater<>());
    return out;
}

PeriodFigures computeFigures(const LibraryFacts &facts, std::optional<int> year)
{
    PeriodFigures f;
    f.year = year;
    // Position of each type id in facts.types, used for both f.perType and the perType list of
    // each column.
    QHash<qint64, int> typeIndex;
    for (const WorkType &t : facts.types) {
        typeIndex.insert(t.id, int(f.perType.size()));
        f.perType << TypeFigures{t, {}};
    }
    const int typeCount = int(facts.types.size());

    // Points into facts.works, which stays unchanged for the whole call.
    QList<const WorkFacts *> library;
    for (const WorkFacts &w : facts.works) {
        if (year && w.date.year() != *year)
            continue;
        const int s = statusIndex(w.status);
        ++f.byStatus[s];
        // A work whose type is not in the list still counts in the period's totals, so the types
        // may add up to less.
        if (const auto it = typeIndex.constFind(w.mediaTypeId); it != typeIndex.constEnd())
            ++f.perType[*it].byStatus[s];
        if (w.hasReview) {
            ++f.reviews;
            f.reviewWords += w.reviewWords;
        }
        if (isLibrary(w.status))
            library << &w;
    }

    // Columns: the months of the year, or every year from the first to the
    // last (a year without works shows as an empty column).
    QList<int> keys;
    if (year) {
        for (int m = 1; m <= 12; ++m)
            keys << m;
    } else if (!library.isEmpty()) {
        // The bounds come from library works alone, so a wished-for work never widens the chart.
        const auto [lo, hi] = std::minmax_element(library.begin(), library.end(),
                                                  [](auto *a, auto *b) { return a->date.year() < b->date.year(); });
        for (int y = (*lo)->date.year(); y <= (*hi)->date.year(); ++y)
            keys << y;
    }
    for (int k : keys)
        f.columns << TimeColumn{k, QList<int>(typeCount, 0), 0};
    const int firstKey = keys.isEmpty() ? 0 : keys.first();

    // 365 or 366 entries. Without a year the list stays empty, so the loop over days below never
    // runs and never dereferences year.
    if (year)
        f.perDay = QList<int>(QDate(*year, 1, 1).daysInYear(), 0);

    double ratingSum = 0;
    QHash<qint64, GenreFigures> genres;
    QHash<qint64, double> genreRatingSums;
    QHash<qint64, QString> genreNames;
    for (const Genre &g : facts.genres)
        genreNames.insert(g.id, g.name);
    QList<const WorkFacts *> rated;
    for (const WorkFacts *w : library) {
        const int bucket = ratingBucket(w->rating);
        ++f.ratings[bucket];
        if (bucket > 0) {
            // The average takes the rating as stored, not its bucket: 4.5 adds 4.5 though it is
            // counted under 5 stars.
            ratingSum += w->rating;
            ++f.rated;
            rated << w;
        }
        // Keys are consecutive, so the distance from the first is the position: March gives 3 - 1
        // = 2, and 2022 in a chart starting in 2019 gives 3.
        TimeColumn &column = f.columns[(year ? w->date.month() : w->date.year()) - firstKey];
        ++column.total;
        if (const auto it = typeIndex.constFind(w->mediaTypeId); it != typeIndex.constEnd())
            ++column.perType[*it];
        if (year)
            ++f.perDay[w->date.dayOfYear() - 1];
        // A work counts once under each of its genres, so the genre counts may add up to more than
        // the library.
        for (qint64 g : facts.genresOf.value(w->id)) {
            GenreFigures &figures = genres[g];
            figures.genre = Genre{g, genreNames.value(g)};
            ++figures.works;
            if (bucket > 0) {
                ++figures.rated;
                genreRatingSums[g] += w->rating;
            }
        }
    }
    if (f.rated > 0)
        f.averageRating = ratingSum / f.rated;

    for (auto it = genres.begin(); it != genres.end(); ++it) {
        if (it->rated > 0)
            it->averageRating = genreRatingSums.value(it.key()) / it->rated;
        f.genres << *it;
    }
    // The hash yields genres in no fixed order; sorting before the cut below keeps those with the
    // most works, ties going by name.
    std::sort(f.genres.begin(), f.genres.end(), [](const GenreFigures &a, const GenreFigures &b) {
        if (a.works != b.works)
            return a.works > b.works;
        return a.genre.name < b.genre.name;
    });
    if (f.genres.size() > kGenresShown)
        f.genres.resize(kGenresShown);

    // The busiest day (the first of equals) and the longest run of days in a
    // row with works (the first of equals).
    int run = 0;
    for (int d = 0; d < f.perDay.size(); ++d) {
        const int n = f.perDay[d];
        if (n > f.busiestDayWorks) {
            f.busiestDayWorks = n;
            f.busiestDay = QDate(*year, 1, 1).addDays(d);
        }
        // With daily counts 1, 2, 0, 1 the run goes 1, 2, 0, 1; at d = 1 the start is 1 - 2 + 1 =
        // 0, the 1st of January.
        run = n > 0 ? run + 1 : 0;
        if (run > f.longestRun.days)
            f.longestRun = DayRun{QDate(*year, 1, 1).addDays(d - run + 1), run};
    }

    // The best rated works, then shown newest first.
    const auto newer = [](const WorkFacts *a, const WorkFacts *b) {
        // The id settles equal times, so the order does not depend on how the rows were read.
        return a->createdAt != b->createdAt ? a->createdAt > b->createdAt : a->id > b->id;
    };
    // Capped by the list's size so that begin() + kept stays inside it when few works are rated.
    const qsizetype kept = std::min<qsizetype>(rated.size(), kFavouritesShown);
    std::partial_sort(rated.begin(), rated.begin() + kept, rated.end(), [&](const WorkFacts *a, const WorkFacts *b) {
        // Compares stored ratings, not stars: 4.6 goes before 4.5. Among equals the newer work is
        // kept.
        return a->rating != b->rating ? a->rating > b->rating : newer(a, b);
    });
    rated.resize(kept);
    std::sort(rated.begin(), rated.end(), newer);
    for (const WorkFacts *w : rated)
        f.favourites << w->id;
    return f;
}

} // namespace talvo
