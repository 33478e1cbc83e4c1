/*
 * Expands zip archives and gzip streams in memory with libarchive, throwing ImportError as soon as
 * a limit or a rule is broken. The zip functions differ in where the bytes come from and where the
 * entries go, but share readEntries: it checks each header, then lets readData expand the entry
 * while a Budget counts the bytes. collect turns that flow of entries into a list; gunzip has no
 * entry loop and reads a single stream.
 */
#include "archive_reader.h"

#include "import_types.h"

#include <QFile>
#include <QFileInfo>

#include <archive.h>
#include <archive_entry.h>

#include <memory>

namespace talvo {

namespace {

using ArchivePtr = std::unique_ptr<archive, decltype(&archive_read_free)>;

[[noreturn]] void refuse(const QString &reason) { throw ImportError(reason); }

QString tooLargeMessage()
{
    return QStringLiteral("Ce fichier compressé dépasse %1 Mo une fois décompressé : il n'a pas été importé.")
        .arg(kImportMaxExpandedBytes / (1024 * 1024));
}

QString bombMessage()
{
    return QStringLiteral("Ce fichier compressé se décompresse bien au-delà de ce qu'un export contient : il n'a pas "
                          "été importé.");
}

// What an archive may expand to: each entry at most kImportMaxExpandedBytes,
// the whole at most kImportMaxExpansionRatio times the archive (a real
// export's covers hardly compress; a bomb expands a thousandfold).
struct Budget {
    qint64 entry = kImportMaxExpandedBytes;
    qint64 total = 0;
    // Counts the bytes really expanded, so the cap holds even when a header announces no size or a
    // false one. Landing on exactly 0 is still allowed. When both counts run out together the
    // entry's message wins, being tested first.
    void spend(qint64 n)
    {
        entry -= n;
        total -= n;
        if (entry < 0)
            refuse(tooLargeMessage());
        if (total < 0)
            refuse(bombMessage());
    }
};

Budget archiveBudget(qint64 archiveBytes)
{
    Budget b;
    // The entry cap is also the floor of the total, so a small archive is not held to its ratio.
    // Were the cap 50 MB and the ratio 100, a 10 KB archive could expand to 50 MB in all, a 1 MB
    // one to 100 MB.
    b.total = qMax(kImportMaxExpandedBytes, archiveBytes * kImportMaxExpansionRatio);
    return b;
}

bool unsafePath(const QString &path)
{
    // The colon test catches a drive such as "C:\x", and with it any name whose second character
    // is a colon.
    if (path.startsWith(u'/') || path.startsWith(u'\\') || (path.size() > 1 && path[1] == u':'))
        return true;
    // Both separators are split on, and only a whole ".." part counts: "x\..\y" is refused, "a..b"
    // is not.
    const QStringList parts = QString(path).replace(u'\\', u'/').split(u'/');
    return parts.contains(QStringLiteral(".."));
}

// Reads the current entry's data into memory, counting against `budget`.
QByteArray readData(archive *a, Budget &budget)
{
    QByteArray data;
    char buffer[64 * 1024];
    while (true) {
        const la_ssize_t n = archive_read_data(a, buffer, sizeof buffer);
        if (n == 0)
            return data;
        if (n < 0)
            refuse(QStringLiteral("Ce fichier compressé est endommagé : %1")
                       .arg(QString::fromUtf8(archive_error_string(a))));
        // Spent before it is appended, so the data kept never grows past the budget.
        budget.spend(n);
        data.append(buffer, qsizetype(n));
    }
}

} // namespace

// The second signature is the end record, which comes first in a zip that holds no entry.
bool looksLikeZip(const QByteArray &bytes) { return bytes.startsWith("PK\x03\x04") || bytes.startsWith("PK\x05\x06"); }

bool looksLikeGzip(const QByteArray &bytes)
{
    // Where char is signed, 0x8b would read as a negative number and never match without the cast.
    return bytes.size() >= 2 && uchar(bytes[0]) == 0x1f && uchar(bytes[1]) == 0x8b;
}

namespace {

// Hands every wanted entry of an opened archive to `each`, one at a time.
void readEntries(archive *opened, qint64 archiveBytes, const std::function<bool(const QString &)> &wanted,
                 const std::function<void(ArchiveEntry &&)> &each)
{
    archive *a = opened;
    Budget budget = archiveBudget(archiveBytes);
    archive_entry *entry = nullptr;
    qint64 seen = 0;
    while (true) {
        const int rc = archive_read_next_header(a, &entry);
        if (rc == ARCHIVE_EOF)
            break;
        if (rc != ARCHIVE_OK && rc != ARCHIVE_WARN)
            refuse(QStringLiteral("Ce fichier compressé est endommagé : %1")
                       .arg(QString::fromUtf8(archive_error_string(a))));
        if (++seen > kImportMaxArchiveEntries)
            refuse(bombMessage());
        const char *utf8 = archive_entry_pathname_utf8(entry);
        const char *raw = archive_entry_pathname(entry);
        const QString path = utf8 ? QString::fromUtf8(utf8) : QString::fromLocal8Bit(raw ? raw : "");
        // Tested before the type and `wanted`, so a bad path refuses the archive even on an entry
        // that would have been skipped.
        if (unsafePath(path))
            refuse(QStringLiteral("Ce fichier compressé contient un chemin dangereux (%1) : il n'a pas été importé.")
                       .arg(path.left(200)));
        // A skipped entry counts towards the number of entries, but its bytes are not taken from
        // the budget.
        if (archive_entry_filetype(entry) != AE_IFREG || (wanted && !wanted(path))) {
            archive_read_data_skip(a);
            continue;
        }
        // A size announced above the cap is refused before any byte is read.
        budget.entry = kImportMaxExpandedBytes;
        if (archive_entry_size_is_set(entry) && archive_entry_size(entry) > budget.entry)
            refuse(tooLargeMessage());
        each({path, readData(a, budget)});
    }
}

// `read` is handed a callback that appends. If it throws midway, the entries gathered so far are
// lost with the list, so a caller never gets part of an archive.
QList<ArchiveEntry> collect(const std::function<void(const std::function<void(ArchiveEntry &&)> &)> &read)
{
    QList<ArchiveEntry> entries;
    read([&entries](ArchiveEntry &&e) { entries.append(std::move(e)); });
    return entries;
}

} // namespace

QList<ArchiveEntry> readZipEntries(const QByteArray &bytes, const std::function<bool(const QString &)> &wanted)
{
    ArchivePtr a(archive_read_new(), &archive_read_free);
    archive_read_support_format_zip(a.get());
    if (archive_read_open_memory(a.get(), bytes.constData(), size_t(bytes.size())) != ARCHIVE_OK)
        refuse(QString::fromUtf8(kImportNotRecognisedMessage));
    return collect([&](const auto &each) { readEntries(a.get(), bytes.size(), wanted, each); });
}

void forEachZipFileEntry(const QString &path, const std::function<bool(const QString &)> &wanted,
                         const std::function<void(ArchiveEntry &&)> &each)
{
    ArchivePtr a(archive_read_new(), &archive_read_free);
    archive_read_support_format_zip(a.get());
    const QFileInfo info(path);
    if (archive_read_open_filename(a.get(), QFile::encodeName(path).constData(), 64 * 1024) != ARCHIVE_OK)
        refuse(QString::fromUtf8(kImportNotRecognisedMessage));
    // Entries go out as they are read: a refusal further on throws after `each` has already
    // received the earlier ones.
    readEntries(a.get(), info.size(), wanted, each);
}

QList<ArchiveEntry> readZipFile(const QString &path, const std::function<bool(const QString &)> &wanted)
{
    return collect([&](const auto &each) { forEachZipFileEntry(path, wanted, each); });
}

QByteArray gunzip(const QByteArray &bytes)
{
    ArchivePtr a(archive_read_new(), &archive_read_free);
    archive_read_support_filter_gzip(a.get());
    archive_read_support_format_raw(a.get());
    if (archive_read_open_memory(a.get(), bytes.constData(), size_t(bytes.size())) != ARCHIVE_OK)
        refuse(QString::fromUtf8(kImportNotRecognisedMessage));
    archive_entry *entry = nullptr;
    if (archive_read_next_header(a.get(), &entry) != ARCHIVE_OK)
        refuse(QStringLiteral("Ce fichier compressé est endommagé : %1")
                   .arg(QString::fromUtf8(archive_error_string(a.get()))));
    Budget budget = archiveBudget(bytes.size());
    // No ratio applies to a lone stream. Both counts start equal and fall together, so going over
    // always gives the "too large" message.
    budget.total = kImportMaxExpandedBytes;
    return readData(a.get(), budget);
}

} // namespace talvo
