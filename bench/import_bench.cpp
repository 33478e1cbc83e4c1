// The importer on large files: the preview (read, recognise, map, plan) of
// a 10,000-row Goodreads export, the import of 10,000 works into an empty
// library (the writer's one transaction), and 50,000 rows read, planned and
// written with the process's peak resident memory. Files and libraries live
// in a throw-away folder.

#include "database/database.h"
#include "importing/csv_reader.h"
#include "importing/importer.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

#include <sys/resource.h>

using namespace talvo;

namespace {

// A Goodreads export of `rows` books with a review, two shelves and dates.
QString writeGoodreads(const QTemporaryDir &dir, int rows)
{
    const QString path = dir.filePath(QStringLiteral("goodreads_%1.csv").arg(rows));
    if (QFile::exists(path))
        return path;
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("Book Id,Title,Author,Author l-f,Additional Authors,ISBN,ISBN13,My Rating,Average Rating,Publisher,"
            "Binding,Number of Pages,Year Published,Original Publication Year,Date Read,Date Added,Bookshelves,"
            "Bookshelves with positions,Exclusive Shelf,My Review,Spoiler,Private Notes,Read Count,Owned Copies\n");
    const char *shelves[] = {"read", "to-read", "currently-reading", "dnf"};
    for (int i = 0; i < rows; ++i) {
        const QStringList fields = {
            QString::number(i),
            QStringLiteral("Livre numéro %1, tome %2").arg(i).arg(i % 7),
            QStringLiteral("Auteur %1").arg(i % 500),
            QStringLiteral("%1, Auteur").arg(i % 500),
            {},
            QStringLiteral("=\"97800000%1\"").arg(i),
            {},
            QString::number(i % 6),
            QStringLiteral("3.9%1").arg(i % 10),
            QStringLiteral("Éditeur"),
            QStringLiteral("Paperback"),
            QString::number(100 + i % 800),
            QString::number(1950 + i % 70),
            QString::number(1950 + i % 70),
            i % 3 ? QStringLiteral("2020/01/%1").arg(1 + i % 28) : QString(),
            QStringLiteral("2019/%1/%2").arg(1 + i % 12).arg(1 + i % 28),
            QStringLiteral("genre-%1, genre-%2").arg(i % 30).arg(i % 11),
            {},
            QString::fromLatin1(shelves[i % 4]),
            QStringLiteral("Un avis<br/>sur deux lignes, avec &amp; des entités et <b>du gras</b>. ").repeated(3),
            {},
            {},
            QString::number(i % 2),
            QStringLiteral("0"),
        };
        QStringList quoted;
        for (const QString &field : fields)
            quoted << csvField(field);
        f.write(quoted.join(u',').toUtf8() + "\n");
    }
    return path;
}

struct EmptyLibrary {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("library.db"));
    std::unique_ptr<AppDatabase> db = std::make_unique<AppDatabase>([p = path] { return p; });

    EmptyLibrary()
    {
        db->insertDefaultUser();
        db->insertDefaultCategories();
        db->insertDefaultMediaTypes();
    }
};

QTemporaryDir &files()
{
    static QTemporaryDir dir;
    return dir;
}

double peakResidentMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// Imports `file` into a new empty library at each iteration; the clock runs
// for the plan too when `timePlan`. Returns the works added.
int importEachIteration(benchmark::State &state, const QString &file, bool timePlan)
{
    int added = 0;
    for (auto _ : state) {
        state.PauseTiming();
        EmptyLibrary library;
        if (timePlan)
            state.ResumeTiming();
        ImportControl control;
        const ImportPlan plan = prepareImport(file, library.path, control);
        if (!timePlan)
            state.ResumeTiming();
        added = writeImportPlan(*library.db, plan, control).added;
    }
    return added;
}

// Read, plan and write; the peak memory of the whole road. Registered first
// so that the peak is its own.
void BM_FiftyThousandRows(benchmark::State &state)
{
    state.counters["added"] = importEachIteration(state, writeGoodreads(files(), 50000), true);
    state.counters["peak_rss_mb"] = peakResidentMb();
}
BENCHMARK(BM_FiftyThousandRows)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Preview10k(benchmark::State &state)
{
    const QString file = writeGoodreads(files(), 10000);
    EmptyLibrary library;
    qsizetype planned = 0;
    for (auto _ : state) {
        ImportControl control;
        planned = prepareImport(file, library.path, control).toAdd.size();
    }
    state.counters["works"] = double(planned);
}
BENCHMARK(BM_Preview10k)->Unit(benchmark::kMillisecond);

// The writer alone: the plan is made off the clock.
void BM_Import10k(benchmark::State &state)
{
    state.counters["added"] = importEachIteration(state, writeGoodreads(files(), 10000), false);
}
BENCHMARK(BM_Import10k)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
