#pragma once

#include "database/library_backup.h"
#include "import_control.h"
#include "import_types.h"

#include <QString>

namespace talvo {

// Reads another Talvo library (a backup, a database export, another
// computer's library.db, a sync tool's copy) as rows to import, without
// writing it: every work with its type, status, rating, review, genres,
// dates; each cover is left in the file under its work's id (coverEntry),
// for the writing to read it then. A file of a newer version, one that fails SQLite's check
// or that lacks Talvo's tables is refused whole. Throws ImportError,
// ImportCancelled.
ParsedImport readTalvoLibrary(const QString &path, ImportControl &control);

} // namespace talvo
