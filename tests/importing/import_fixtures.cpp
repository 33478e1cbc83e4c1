/*
 * Makes the bytes of test files and sends them through the importer. The CSV, zip and gzip
 * builders work in memory, the last two through one libarchive writer that differs only in its
 * set-up step. planFor and importInto save such bytes to a file and call prepareImport; importInto
 * then starts the write and waits for its callback. The stored-work functions read the library
 * back with SQL, so tests compare what was saved and not what the plan promised.
 */
#include "import_fixtures.h"

#include "importing/csv_reader.h"

#include <QObject>

#include <gtest/gtest.h>

#include <archive.h>
#include <archive_entry.h>

#include <memory>

namespace talvo::test {

QByteArray csv(const QList<QStringList> &rows, const QByteArray &eol)
{
    QByteArray out;
    for (const QStringList &row : rows) {
        QStringList fields;
        // Each field is quoted on its own before the join, so the commas added by the join are the
        // only bare ones. Every row ends with `eol`, the last one too.
        for (const QString &f : row)
            fields << csvField(f);
        out += fields.join(u',').toUtf8() + eol;
    }
    return out;
}

namespace {

QByteArray writeArchive(const std::function<void(archive *)> &setUp, const QList<QPair<QString, QByteArray>> &entries)
{
    // Room for what deflate makes of the largest test entry.
    std::vector<char> buffer(64 << 20);
    // The buffer and this counter are declared before the archive handle, so they outlive it:
    // libarchive holds pointers to both until the handle is freed.
    size_t used = 0;
    std::unique_ptr<archive, decltype(&archive_write_free)> a(archive_write_new(), &archive_write_free);
    // Format and filters have to be chosen before the archive is opened; libarchive refuses them
    // afterwards.
    setUp(a.get());
    archive_write_open_memory(a.get(), buffer.data(), buffer.size(), &used);
    for (const auto &[path, data] : entries) {
        archive_entry *e = archive_entry_new();
        archive_entry_set_pathname(e, path.toUtf8().constData());
        // Path, size and type must be set before the header is written. The raw format used by
        // gzip() takes regular files only.
        archive_entry_set_size(e, data.size());
        archive_entry_set_filetype(e, AE_IFREG);
        archive_entry_set_perm(e, 0644);
        archive_write_header(a.get(), e);
        archive_write_data(a.get(), data.constData(), size_t(data.size()));
        archive_entry_free(e);
    }
    // Closing writes what the compressor still holds and, for a zip, the central directory. `used`
    // is final only after this.
    archive_write_close(a.get());
    return QByteArray(buffer.data(), qsizetype(used));
}

} // namespace

QByteArray zip(const QList<QPair<QString, QByteArray>> &entries)
{
    return writeArchive([](archive *a) { archive_write_set_format_zip(a); }, entries);
}

QByteArray gzip(const QByteArray &bytes)
{
    return writeArchive(
        [](archive *a) {
            // The raw format writes an entry's data without any header and takes a single entry,
            // so the stream holds just `bytes` and the name "data" appears nowhere.
            archive_write_set_format_raw(a);
            archive_write_add_filter_gzip(a);
        },
        {{QStringLiteral("data"), bytes}});
}

QStringList goodreadsHeader()
{
    return QString("Book Id,Title,Author,Author l-f,Additional Authors,ISBN,ISBN13,My Rating,Average Rating,"
                   "Publisher,Binding,Number of Pages,Year Published,Original Publication Year,Date Read,Date Added,"
                   "Bookshelves,Bookshelves with positions,Exclusive Shelf,My Review,Spoiler,Private Notes,Read "
                   "Count,Owned Copies")
        .split(u',');
}

QStringList goodreadsRow(const QMap<QString, QString> &values)
{
    // Follows the header's order, whatever the order of the map. With only Title set to "Dune",
    // the row has 24 fields and "Dune" is the second.
    QStringList row;
    for (const QString &column : goodreadsHeader())
        row << values.value(column);
    return row;
}

ImportPlan planFor(TempDatabaseFile &db, const QString &fileName, const QByteArray &bytes)
{
    const PickedFile file = db.writeFile(fileName, bytes);
    ImportControl control;
    // An ImportError goes through to the caller here, while importInto turns it into a refusal.
    return prepareImport(file.path, db.path, control);
}

ImportRun importInto(TempDatabaseFile &db, const QString &fileName, const QByteArray &bytes, ImportControl *control)
{
    ImportRun run;
    ImportControl own;
    // A test that passes its own control keeps hold of it during the import; the others get a
    // fresh one.
    ImportControl &c = control ? *control : own;
    try {
        const PickedFile file = db.writeFile(fileName, bytes);
        run.plan = prepareImport(file.path, db.path, c);
    } catch (const ImportError &e) {
        run.refusal = e.reason();
        // After a refusal the write is never started, and the plan and the outcome keep their
        // default values.
        return run;
    }
    QObject context;
    bool finished = false;
    startImportWrite(*db, &context, run.plan, c, [&](const ImportOutcome &o) {
        run.outcome = o;
        finished = true;
    });
    // The callback fills locals of this function, so the function has to wait for it before it
    // returns. A write that takes over 30 seconds fails the test.
    EXPECT_TRUE(waitFor([&] { return finished; }, 30000));
    return run;
}

QList<StoredWork> storedWorks(TempDatabaseFile &db)
{
    QList<StoredWork> out;
    // The inner select sorts the genres before group_concat joins them, so a test can compare one
    // string such as "A|B". A work with no genre gives NULL, read as an empty text. The join
    // leaves out a work whose type is not in media_types.
    SQLite::Statement q(db->connection(),
                        "SELECT m.name, t.name, m.status, m.rating, m.review, (SELECT group_concat(n, '|') FROM "
                        "(SELECT c.name AS n FROM media_category mc JOIN categories c ON c.id = mc.category_id "
                        "WHERE mc.media_id = m.id ORDER BY c.name)), m.created_at, m.updated_at, m.image FROM media m "
                        "JOIN media_types t ON t.id = m.media_type_id ORDER BY m.name");
    auto text = [&](int i) { return QString::fromUtf8(q.getColumn(i).getText()); };
    // A NULL becomes an invalid QVariant, so "no rating" stays distinct from a rating of 0. Both
    // helpers read the current row, so they are of use only after executeStep().
    auto value = [&](int i) { return q.getColumn(i).isNull() ? QVariant() : QVariant(q.getColumn(i).getDouble()); };
    while (q.executeStep()) {
        StoredWork w;
        w.title = text(0);
        w.type = text(1);
        w.status = q.getColumn(2).getInt();
        w.rating = value(3);
        w.review = text(4);
        w.genres = text(5);
        w.createdAt = q.getColumn(6).getInt64();
        w.updatedAt = q.getColumn(7).isNull() ? QVariant() : QVariant(qint64(q.getColumn(7).getInt64()));
        const SQLite::Column cover = q.getColumn(8);
        // SQLite's blob pointer holds only until the next step, so the bytes are copied here.
        w.cover = QByteArray(static_cast<const char *>(cover.getBlob()), cover.getBytes());
        out << w;
    }
    return out;
}

std::optional<StoredWork> storedWork(TempDatabaseFile &db, const QString &title)
{
    // Reads all the works on each call and returns the first with exactly this title. If two share
    // it, the order by name does not settle which one comes first.
    for (const StoredWork &w : storedWorks(db))
        if (w.title == title)
            return w;
    return std::nullopt;
}

} // namespace talvo::test
