#pragma once

// The one mapping from other programs' values to Talvo's: statuses, ratings,
// reviews, genres, media types and dates. Every reader goes through it.

#include "import_types.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace talvo {

// floor(value * 5 / max + 0.5) clamped to 1..5; none for 0, a negative or
// an unreadable value (a dot or a comma as decimal separator).
std::optional<int> starsFromScale(const QString &value, double max);
std::optional<int> starsFromScale(double value, double max);

// Status words of each format, as the file writes them (any case).
// Goodreads' custom shelves: a name that says it was abandoned ("dnf",
// "abandon...", "did-not-finish") is abandoned; otherwise finished when read
// at least once, else wished for.
StatusEnum goodreadsStatus(const QString &exclusiveShelf, bool readAtLeastOnce);
StatusEnum storyGraphStatus(const QString &readStatus);
// Anime and manga words alike (Watching/Reading, Plan to Watch/Read, ...).
StatusEnum myAnimeListStatus(const QString &myStatus);

// What an IMDb "Title Type" is, in any language of IMDb's site. Episodes and
// podcasts are left out (no type name); a value not known is a film.
struct ImdbType {
    enum Kind { Film, Series, Game, Music, Episode, Podcast };
    Kind kind = Film;
    QString typeName; // empty for the kinds left out
    bool known = true;
};
ImdbType imdbType(const QString &titleType);
// The media type of an IMDb "Title Type"; none for what is left out.
std::optional<QString> imdbTypeName(const QString &titleType);

// A tag a program wrote for its own bookkeeping, not a genre a person chose.
bool isBookkeepingTag(const QString &tag);
// The media type of a Tellico collection type; none for the other kinds.
std::optional<QString> tellicoTypeName(int collectionType);

// HTML to plain text: <br> and paragraph ends become line breaks, entities
// are decoded, other tags dropped; blanks at both ends trimmed.
QString htmlToText(const QString &html);

// Genre names from a list ("a, b" or "a b" by separator), trimmed, cut to
// kImportGenreMaxLength, empty and repeated names (any case) left out.
QStringList genresFrom(const QString &list, QChar separator = QLatin1Char(','));
QStringList cleanGenres(const QStringList &names);

// A date "YYYY-MM-DD", "YYYY/MM/DD" or a spreadsheet's "M/D/YYYY" ("D/M/YYYY"
// when the first number is over 12; a time after any of them is ignored),
// IMDb's old "Sat Apr 23 08:36:35 2011", or an ISO 8601 date and time (kept
// exactly, offset included); none for a partial (month or day 0), impossible
// or unreadable date. Dates alone are midnight local time.
std::optional<QDateTime> parseImportDate(const QString &text);
// Whether a date field says anything ("0000-00-00" and blanks say nothing).
bool dateGiven(const QString &text);

// A four-digit year in 1800..2200, else none.
std::optional<int> parseYear(const QString &text);

} // namespace talvo
