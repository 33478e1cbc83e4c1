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

    // Reads it from the file at `databasePath` through a read-only connection
    // of its own, so any thread may call it. A missing file is an empty
    // library. Throws DatabaseError when the file cannot be read.
    static LibrarySnapshot read(const QString &databasePath);
};

// A work the import will add.
struct PlannedWork {
    ImportRow row;         // row.title is the title it will be stored under
    QString originalTitle; // the file's title, trimmed
    bool renamed() const { return row.title != originalTitle; }
};

// A title of the file that appeared more than once: one work, the last
// row's values.
struct MergedTitle {
    QString title;
    QList<int> lines; // every line it appeared on, the kept one last
};

struct ImportPlan {
    ImportFormat format = ImportFormat::TalvoCsv;
    QString encodingNote;
    QList<PlannedWork> toAdd;
    // Trimmed titles already in the library with the same type: left as they are.
    QStringList alreadyPresent;
    QList<MergedTitle> merged;
    QList<RefusedRow> refused;
    // The file the plan was made from.
    QString sourcePath;

    // Counts of toAdd by media type name and by status.
    QMap<QString, int> addedByType() const;
    QMap<StatusEnum, int> addedByStatus() const;
    // Works whose title was changed because another type holds it.
    QList<PlannedWork> renamedWorks() const;

    // The plan in French, one line each: format, counts, renames, merges,
    // refusals (each with its line), encoding. What the command prints and
    // what the window may show as text.
    QStringList summaryLines() const;
};

// One plan for every format: trims titles, refuses the empty and the too
// long ones, merges repeated titles (the later row wins), leaves out what
// the library already holds (same trimmed title and type), and gives a free
// title to works whose title another type holds ("Dune (2021)" with the
// year, else "Dune (Films)"). Pure: no file access.
ImportPlan buildPlan(const ParsedImport &parsed, const LibrarySnapshot &library);

} // namespace talvo
