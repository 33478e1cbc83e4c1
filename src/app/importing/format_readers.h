#pragma once

// One reader per format: each turns a file's content into ImportRows
// through the shared mapping. recogniseAndRead picks the reader by content.

#include "import_control.h"
#include "import_types.h"

#include <QByteArray>
#include <QString>

namespace talvo {

// Recognises the format from the bytes (zip entries, gzip, XML root element,
// CSV header row) and reads every row. `fileName` only settles what the
// content leaves open: a lone Letterboxd file whose columns do not tell a
// watchlist from a watched list. Throws ImportError, ImportCancelled.
ParsedImport recogniseAndRead(const QByteArray &bytes, const QString &fileName, ImportControl &control);

// The same for a zip archive read from its file entry by entry (a Tellico
// collection with its covers may be far larger than any text export).
ParsedImport readZipArchiveFile(const QString &path, ImportControl &control);

} // namespace talvo
