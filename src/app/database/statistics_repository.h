#pragma once

// The figures of the Bilan: what the file holds about every work (never its
// cover), read in one snapshot, and the figures of one period computed from
// it.

#include "values.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace talvo {

// One work as the Bilan counts it.
struct WorkFacts {
    qint64 id = 0;
    // A stored status outside 0-3 reads as finished, as everywhere.
    StatusEnum status = StatusEnum::Finished;
    // 0 when the work has none (NULL or 0 stored).
    double rating = 0;
    qint64 mediaTypeId = 0;
    // created_at in Unix seconds, and its local day.
    qint64 createdAt = 0;
    QDate date;
    bool hasReview = false;
    int reviewWords = 0;
};

// Everything the figures are computed from. Links of works no longer in the
// file and of genres deleted since are left out.
struct LibraryFacts {
    QList<WorkFacts> works;
    QHash<qint64, QList<qint64>> genresOf;
    QList<Genre> genres;
    QList<WorkType> types;
};

// Works of one media type in a period, by status.
struct TypeFigures {
    WorkType type;
    // Finished, in progress, abandoned, wished for (StatusEnum order).
    std::array<int, 4> byStatus{};
    int library() const { return byStatus[0] + byStatus[1] + byStatus[2]; }
    int total() const { return library() + byStatus[3]; }
};

// One column of the chart over time: a month of the year or a year.
struct TimeColumn {
    int key = 0; // the month (1-12) or the year
    // Library works per media type, in the order of LibraryFacts::types.
    QList<int> perType;
    int total = 0;
};

struct GenreFigures {
    Genre genre;
    int works = 0;
    int rated = 0;
    // Of the rated works; 0 when none is rated.
    double averageRating = 0;
};

struct DayRun {
    QDate first;
    int days = 0;
};

// The figures of a year, or of every year (no year). Library works are
// those finished, in progress or abandoned; wished-for works count only in
// the counts and statuses.
struct PeriodFigures {
    std::optional<int> year;
    // Finished, in progress, abandoned, wished for.
    std::array<int, 4> byStatus{};
    int library() const { return byStatus[0] + byStatus[1] + byStatus[2]; }
    int total() const { return library() + byStatus[3]; }
    // Every media type of the file, in its order.
    QList<TypeFigures> perType;
    int rated = 0;
    double averageRating = 0;
    // Works of the period (any status) with a review, and its words.
    int reviews = 0;
    qint64 reviewWords = 0;
    // Twelve months for a year; every year from the first to the last
    // holding a library work for the whole library.
    QList<TimeColumn> columns;
    // A year's library works per day, from the 1st of January (none for the
    // whole library).
    QList<int> perDay;
    std::optional<QDate> busiestDay;
    int busiestDayWorks = 0;
    DayRun longestRun;
    // Library works without a rating [0], then at 1 to 5 stars.
    std::array<int, 6> ratings{};
    // The genres with library works, the most works first.
    QList<GenreFigures> genres;
    // The best rated library works (ids), newest first.
    QList<qint64> favourites;
};

inline constexpr int kFavouritesShown = 12;
inline constexpr int kGenresShown = 8;

// The years that hold works, newest first.
QList<int> yearsWithWorks(const LibraryFacts &facts);
PeriodFigures computeFigures(const LibraryFacts &facts, std::optional<int> year);
// The star bucket of a rating: 0 for none, else 1 to 5 (rounded).
int ratingBucket(double rating);
int countWords(const QString &text);

// Reads the facts through a read-only connection of its own, so that it can
// run off the interface thread; the file must have been opened once by the
// program's connection (which rolls back a journal left behind). No query
// reads a cover byte: each is answered from an index without the cover.
class StatisticsRepository {
public:
    explicit StatisticsRepository(QString path) : m_path(std::move(path)) {}

    LibraryFacts readFacts() const;
    // The statements readFacts runs, given whether the list index exists
    // (their plans are checked by the tests).
    static QStringList statements(bool listIndex);

private:
    QString m_path;
};

} // namespace talvo
