#pragma once

// The plain values every importer hands along: one row per work read from a
// file, whatever the file's format, and the rows refused on the way.

#include "enums/status_enum.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace talvo {

// The formats recognised by content.
enum class ImportFormat {
    Goodreads,
    StoryGraph,
    Letterboxd,
    ImdbRatings,
    ImdbWatchlist,
    MyAnimeList,
    Tellico,
    TalvoCsv,
    TalvoLibrary,
};

// The format's name as the plan shows it ("Goodreads", "IMDb (notes)", ...).
QString formatName(ImportFormat format);

// Limits on what is read from an outside file: anything above is refused
// before it is held in memory or written anywhere. A text export (CSV, XML)
// is read whole; an archive is read entry by entry, so its size is bounded
// by the disk alone, and a bomb is told by what it expands to: more than
// kImportMaxExpansionRatio times its own size (past a floor that any small
// file may reach), or more entries than any real export holds.
inline constexpr qint64 kImportMaxFileBytes = 100LL * 1024 * 1024;
inline constexpr qint64 kImportMaxExpandedBytes = 200LL * 1024 * 1024;
inline constexpr qint64 kImportMaxExpansionRatio = 40;
inline constexpr qint64 kImportMaxArchiveEntries = 200000;
// Longest media type name, as the record layer checks it.
inline constexpr qsizetype kImportTypeMaxLength = 50;
// Longest genre name kept; longer ones are cut.
inline constexpr qsizetype kImportGenreMaxLength = 50;

// The refusal of a whole file.
inline constexpr const char *kImportNotRecognisedMessage = "Ce fichier n'est pas un export reconnu";

// One work as a file describes it, already mapped to Talvo's values.
struct ImportRow {
    // Where the row starts in the file (1-based line, or entry number for
    // XML), so refusals and merges can name it.
    int line = 0;
    QString title;    // as read; trimmed by the plan
    QString typeName; // a media type name ("Livres", "Films", ...)
    StatusEnum status = StatusEnum::Finished;
    std::optional<int> rating;          // 1..5 stars, none when unrated
    QString review;                     // plain text
    QStringList genres;                 // trimmed, at most kImportGenreMaxLength each
    std::optional<QDateTime> createdAt; // none: the import time
    std::optional<QDateTime> updatedAt; // only Talvo's own CSV carries one
    std::optional<int> year;            // release year, to tell apart same titles
    QByteArray cover;                   // only Tellico carries covers
    // A cover left in its file (ParsedImport::coverArchive) under this
    // name (an archive's entry, or the id of another library's work), read
    // only while the work is written.
    QString coverEntry;

    // What makes two rows of one file the same work, as the format says it
    // (an IMDb id, a title and author, a name and year...); rows with the
    // same non-empty identity are merged into one work.
    QString identity;
    // What tells this work apart from another of the same title, as a person
    // reads it: the author of a book, the year of a film.
    QString distinction;
    // How the date was chosen: what the person did on that day. A merge keeps
    // the best kind, then the earliest date of that kind.
    enum class DateKind { Finished, Started, Added, None };
    DateKind dateKind = DateKind::None;
    std::optional<QDate> reviewDate; // when the file dates the review

    bool operator==(const ImportRow &) const = default;
};

// A row left out, with the French reason.
struct RefusedRow {
    int line = 0;
    QString reason;
    QString title; // when the row gives one

    bool operator==(const RefusedRow &) const = default;
};

// What one file held.
struct ParsedImport {
    ImportFormat format = ImportFormat::TalvoCsv;
    QList<ImportRow> rows;
    QList<RefusedRow> refused;
    // Empty for UTF-8; otherwise what was done with the text's encoding.
    QString encodingNote;
    // The file that holds the rows' coverEntry covers: an archive, or
    // another Talvo library (format TalvoLibrary).
    QString coverArchive;
    // Dates given but not readable: the works take the import's date.
    int unreadableDates = 0;
    // Type values the reader does not know: value -> (rows, type given).
    QMap<QString, QPair<int, QString>> unknownTypes;
};

// A whole file refused; what() is the French reason shown to the user.
class ImportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    explicit ImportError(const QString &reason) : std::runtime_error(reason.toStdString()) {}
    QString reason() const { return QString::fromUtf8(what()); }
};

} // namespace talvo
