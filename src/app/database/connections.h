#pragma once

// Every connection this program opens to an SQLite file is opened here.

#include <SQLiteCpp/SQLiteCpp.h>

#include <QString>

namespace talvo {

// Rolls back the journal a write left beside the file at `path` when it did
// not end (the program killed, the disk full during a transaction): only a
// read-write connection may do it, and a read-only connection refuses the
// file until it is done. Does nothing when there is no journal, when a write
// of this or another connection still owns it, or when the file cannot be
// written. Never throws.
void rollBackLeftoverJournal(const QString &path);

// A read-only connection to library.db, opened after a leftover journal is
// rolled back, so that a fault of an earlier write never shows as a file
// that cannot be read. Waits up to `busyTimeoutMs` for a write of another
// connection. Throws SQLite::Exception.
SQLite::Database openReader(const QString &path, int busyTimeoutMs = 3000);

// A read-write connection to library.db, for a read that must see the file
// as one moment with the journal rolled back (SQLite falls back to reading
// a file it may not write). Throws SQLite::Exception.
SQLite::Database openReadWrite(const QString &path, int busyTimeoutMs);

// A read-only connection to a file that is not ours to change (another
// Talvo library, a copy just written): nothing is ever written to it or
// beside it. Without a journal or WAL beside it the file is whole as it
// stands and is read without locks; a journal to roll back refuses the
// file. Throws SQLite::Exception.
SQLite::Database openCopy(const QString &path, int busyTimeoutMs = 2000);

// A new file, read-write, created when missing (a copy being written).
// Throws SQLite::Exception.
SQLite::Database openNewFile(const QString &path);

} // namespace talvo
