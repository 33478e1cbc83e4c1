#pragma once

// The entry points shared by the window and `talvo --import`: the same code
// from the file to the transaction.
//
//   1. prepareImport (any thread, typically a worker): reads and recognises
//      the file, maps its rows and builds the plan against the library.
//   2. startImportWrite (interface thread): writes the plan in one
//      transaction on the database's writer thread and reports the outcome.
//
// ImportControl lets the window poll progress and cancel both steps.

#include "import_control.h"
#include "import_plan.h"
#include "import_types.h"

#include "base/database_error.h"

#include <QString>

#include <functional>

class QObject;

namespace talvo {

class AppDatabase;

// Reads the file, recognises its format by content and maps every row.
// Throws ImportError (French reason) for a file refused whole, ImportCancelled
// when cancelled. Any thread.
ParsedImport readImportFile(const QString &filePath, ImportControl &control);

// The plan of a file already read, against the library in `databasePath`
// (read through a read-only connection). Throws DatabaseError.
ImportPlan planImport(const ParsedImport &parsed, const QString &filePath, const QString &databasePath,
                      ImportControl &control);

// Why the library in `databasePath` cannot take an import (a newer version
// of the file), in the words a real import uses; "" when it can or when it
// does not exist yet. Reads only.
QString libraryRefusal(const QString &databasePath);

// readImportFile, then the plan against the library in `databasePath`.
// Throws ImportError, ImportCancelled, DatabaseError. Any thread.
ImportPlan prepareImport(const QString &filePath, const QString &databasePath, ImportControl &control);

// What did not happen when an import failed ("aucune oeuvre n'a été importée").
QString importConsequence();

struct ImportOutcome {
    bool written = false;   // committed
    bool cancelled = false; // stopped by the user: nothing written
    int added = 0;
    int alreadyPresent = 0; // in the plan, or found taken while writing
    int refused = 0;
    QString error; // French, when neither written nor cancelled
    ErrorKind errorKind = ErrorKind::Unexpected;
    std::string technical; // the failure's own text, for the console

    // One French sentence for the user ("12 oeuvres importées, ...").
    QString message() const;
};

// Writes the plan: every work, its genres and any missing media type, in ONE
// transaction on the calling thread's connection. A title found taken at
// write time is left alone and counted as present; no existing row changes.
// A cancel or a failure before the commit rolls everything back (the file
// stays byte-identical). Must run where the connection may be used: the
// writer thread (see startImportWrite). Never throws.
ImportOutcome writeImportPlan(AppDatabase &db, const ImportPlan &plan, ImportControl &control);

// Runs writeImportPlan on the database's writer thread, then `done` on the
// thread of `context`. `control` must live until `done` runs.
void startImportWrite(AppDatabase &db, QObject *context, ImportPlan plan, ImportControl &control,
                      std::function<void(const ImportOutcome &)> done);

} // namespace talvo
