#pragma once

// Reads zip archives and gzip files into memory through libarchive, never to
// disk: entries with ".." or an absolute path refuse the whole archive, and
// what is expanded is capped (kImportMaxExpandedBytes an entry, an expansion
// ratio for the whole, a count of entries) so that a small file that expands
// without end is refused before it fills the memory.

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

namespace talvo {

struct ArchiveEntry {
    QString path; // as stored, '/' separated
    QByteArray data;
};

// Whether the bytes start like a zip archive / a gzip stream.
bool looksLikeZip(const QByteArray &bytes);
bool looksLikeGzip(const QByteArray &bytes);

// Every file entry of a zip archive whose path `wanted` accepts (all when
// empty). Throws ImportError (French) for an unreadable archive, an unsafe
// path or too many expanded bytes.
QList<ArchiveEntry> readZipEntries(const QByteArray &bytes, const std::function<bool(const QString &)> &wanted = {});

// The same, read from the archive file at `path` entry by entry, so the
// archive itself is never held in memory whatever its size.
QList<ArchiveEntry> readZipFile(const QString &path, const std::function<bool(const QString &)> &wanted = {});

// Hands every wanted entry of the archive file to `each` as it is read: one
// entry's data at a time is in memory.
void forEachZipFileEntry(const QString &path, const std::function<bool(const QString &)> &wanted,
                         const std::function<void(ArchiveEntry &&)> &each);

// The content of a gzip stream, with the same cap. Throws ImportError.
QByteArray gunzip(const QByteArray &bytes);

} // namespace talvo
