// A Tellico collection as Tellico writes it with its covers in the file:
// 2,200 books, each with a 56 KB cover that does not compress (a JPEG's
// bytes), about 120 MB in all. Read, planned and written into an empty
// library once, with the covers stored and the process's peak resident
// memory; a program of its own so that the peak is this import's.

#include "database/database.h"
#include "importing/importer.h"

#include <QFile>
#include <QTemporaryDir>

#include <SQLiteCpp/SQLiteCpp.h>
#include <archive.h>
#include <archive_entry.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include <sys/resource.h>

using namespace talvo;

namespace {

// The covers alone come to 2,200 × 57,344 = 126,156,800 bytes, which is about 120.3 in the
// 1,048,576-byte units that `file_mb` uses.
constexpr int kBooks = 2200;
constexpr int kCoverBytes = 56 * 1024;

void addEntry(archive *a, const QString &path, const QByteArray &data)
{
    archive_entry *e = archive_entry_new();
    archive_entry_set_pathname_utf8(e, path.toUtf8().constData());
    // The size has to be known before the header is written: libarchive takes no more data for an
    // entry than its header announced.
    archive_entry_set_size(e, data.size());
    archive_entry_set_filetype(e, AE_IFREG);
    archive_entry_set_perm(e, 0644);
    archive_write_header(a, e);
    archive_write_data(a, data.constData(), size_t(data.size()));
    archive_entry_free(e);
}

QString writeCollection(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("collection.tc"));
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE tellico>\n"
                     "<tellico xmlns=\"http://periapsis.org/tellico/\" syntaxVersion=\"11\">\n"
                     " <collection title=\"Livres\" type=\"2\">\n";
    // Book 301 gets "Auteur 1" (301 % 300), rating 2 (1 + 301 % 5) and the cover name 301.jpeg, so
    // 300 authors are shared among the books and ratings run from 1 to 5. The cover name must
    // match the entry added below under images/.
    for (int i = 0; i < kBooks; ++i)
        xml += QStringLiteral("  <entry id=\"%1\"><title>Livre %1</title><authors><author>Auteur %2</author></authors>"
                              "<rating>%3</rating><read>true</read><cover>%1.jpeg</cover></entry>\n")
                   .arg(i)
                   .arg(i % 300)
                   .arg(1 + i % 5)
                   .toUtf8();
    xml += " </collection>\n</tellico>\n";
    std::unique_ptr<archive, decltype(&archive_write_free)> a(archive_write_new(), &archive_write_free);
    archive_write_set_format_zip(a.get());
    archive_write_set_options(a.get(), "zip:compression=store");
    archive_write_open_filename(a.get(), QFile::encodeName(path).constData());
    addEntry(a.get(), QStringLiteral("tellico.xml"), xml);
    // A fixed seed gives the same cover bytes on every run, so that timings compare like with
    // like.
    std::mt19937 random(7);
    // One buffer is refilled for each cover. Holding them all here would raise the process's peak
    // memory, which is read after the import.
    QByteArray cover(kCoverBytes, '\0');
    for (int i = 0; i < kBooks; ++i) {
        for (char &c : cover)
            c = char(random());
        addEntry(a.get(), QStringLiteral("images/%1.jpeg").arg(i), cover);
    }
    // Closing writes the zip's central directory, so the file is complete before its path is
    // returned; the smart pointer then frees the writer.
    archive_write_close(a.get());
    return path;
}

void BM_TellicoWithCovers(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString file = writeCollection(dir);
    int added = 0;
    qint64 covers = 0;
    for (auto _ : state) {
        const QString library = dir.filePath(QStringLiteral("library.db"));
        AppDatabase db([library] { return library; });
        db.insertDefaults();
        ImportControl control;
        const ImportPlan plan = prepareImport(file, library, control);
        added = writeImportPlan(db, plan, control).added;
        // The check query is kept out of the measured time.
        state.PauseTiming();
        // A NULL image has a NULL length and fails the comparison, just as an empty one does, so
        // only books with stored bytes count.
        covers = db.connection().execAndGet("SELECT COUNT(*) FROM media WHERE length(image) > 0").getInt64();
        state.ResumeTiming();
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["file_mb"] = double(QFile(file).size()) / (1024.0 * 1024.0);
    state.counters["added"] = added;
    state.counters["covers"] = double(covers);
    // Linux gives `ru_maxrss` in kilobytes, hence the single division.
    state.counters["peak_rss_mb"] = double(usage.ru_maxrss) / 1024.0;
}
// One iteration only: library.db sits in a folder made outside the loop, so a second pass would
// import into a library already filled.
BENCHMARK(BM_TellicoWithCovers)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
