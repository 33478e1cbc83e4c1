#pragma once

// What an import will do, computed before anything is written: which works
// are added (and under which title), which are already there, which rows are
// refused. The window shows it as the preview; the command line prints it.

#include "import_types.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace talvo {

// The titles of the library and their types, read once before planning.
struct LibrarySnapshot {
    // Trimmed title -> media type name of the work that holds it.
    QHash<QString, QString> typeByTitle;
    // Case-folded genre name -> the name as stored.
    QHash<QString, QString> genreByKey;

    // Reads it from the file at `databasePath` through a read-only connection
    // of its own, so any thread may call it. A missing file is an empty
    // library. Throws DatabaseError when the file cannot be read.
    static LibrarySnapshot read(const QString &databasePath);
};

// A work the import will add.
struct PlannedWork {
    ImportRow row;         // row.title is the title it will be stored under
    QString originalTitle; // the file's title, trimmed
    QString fittedTitle;   // originalTitle shortened to the longest title
    bool renamed() const { return row.title != fittedTitle; }
    bool shortened() const { return fittedTitle != originalTitle; }
};

// Rows of the file that are one work: merged into one.
struct MergedTitle {
    QString title;
    QList<int> lines; // every line it appeared on
};

struct ImportPlan {
    ImportFormat format = ImportFormat::TalvoCsv;
    QString encodingNote;
    QList<PlannedWork> toAdd;
    // Trimmed titles already in the library with the same type: left as they are.
    QStringList alreadyPresent;
    QList<MergedTitle> merged;
    QList<RefusedRow> refused;
    // Genres of the works to add: created (as the file spells them) and
    // found in the library without regard to case (as the library spells them).
    QStringList genresCreated;
    QStringList genresReused;
    int unreadableDates = 0;
    QMap<QString, QPair<int, QString>> unknownTypes;
    // The file the plan was made from.
    QString sourcePath;
    // The file holding the covers the works name by coverEntry (an archive,
    // or another Talvo library).
    QString coverArchive;

    // Counts of toAdd by media type name and by status.
    QMap<QString, int> addedByType() const;
    QMap<StatusEnum, int> addedByStatus() const;
    // Works whose title was changed: another work holds it (in the file or
    // the library); and works whose title was too long.
    QList<PlannedWork> renamedWorks() const { return worksWhere(&PlannedWork::renamed); }
    QList<PlannedWork> shortenedWorks() const { return worksWhere(&PlannedWork::shortened); }
    QList<PlannedWork> worksWhere(bool (PlannedWork::*test)() const) const;

    // The plan in French, one line each: format, counts, renames, merges,
    // refusals (each with its line), encoding. What the command prints and
    // what the window may show as text.
    QStringList summaryLines() const;
};

// A refused row's title (when it has one) and reason: "« Pilot », épisode...".
QString refusedText(const RefusedRow &row);

// `title` cut at a word boundary, with "…", so that it fits the longest
// title (UTF-16 units) with `room` units to spare; unchanged when it fits.
QString fitTitle(const QString &title, qsizetype room = 0);

// One plan for every format: trims titles, refuses the empty ones, shortens
// the too long ones, merges the rows that are one work (same identity: the
// most advanced status, the latest dated rating, every distinct review, the
// union of genres, the best date), gives the works that share a title a
// title that tells them apart ("The Idiot (Elif Batuman)", "Watchmen
// (2019)", else the type's name), leaves out what the library already holds
// (same title and type) and gives a free title to works whose title another
// type holds. Pure: no file access.
ImportPlan buildPlan(const ParsedImport &parsed, const LibrarySnapshot &library);

} // namespace talvo
