// The day's backup of a large library, taken the way the window takes it
// (slices on the writer thread), while the window reads and saves: the
// longest gap of the interface thread's event loop (max_stall_ms), the
// longest read of the window, the longest save from its request to its end
// (max_save_wait_ms) and the saves over 200 ms; backup_s is how long the
// copy took. The run without a backup (/0) lasts as long as the last backup
// did: what the disk alone, with whatever else the machine runs, costs the
// saves. Then the merge preview of another library of 10,000 works
// (preview_ms), and the memory a merge of large covers takes.
//
// The library (works with 300 KB random covers) is cached under
// $TALVO_BENCH_DIR (default /tmp/talvo-bench); $TALVO_BACKUP_MB sets its
// size (default 1024), $TALVO_SLICE_PAUSE the rest between the copy's
// slices in ms. Each figure is worth several runs
// (--benchmark_repetitions=5): a shared disk's own pauses show in them.

#include "database/database.h"
#include "importing/importer.h"
#include "stall_meter.h"
#include "usecases/backup_service.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>

#include <sys/resource.h>

using namespace talvo;

namespace {

QString benchDir()
{
    const QString dir = qEnvironmentVariable("TALVO_BENCH_DIR", "/tmp/talvo-bench");
    QDir().mkpath(dir);
    return dir;
}

// A seeded library of `works` works whose covers are `coverBytes` random
// bytes, made once by SQLite itself and kept for the next runs.
QString builtLibrary(const QString &name, int works, int coverBytes)
{
    const QString path = QDir(benchDir()).filePath(name + "/library.db");
    if (QFile::exists(path))
        return path;
    QDir().mkpath(QFileInfo(path).absolutePath());
    AppDatabase db([path] { return path; });
    db.insertDefaults();
    auto &c = db.connection();
    SQLite::Transaction tx(c);
    SQLite::Statement fill(c, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                              "INSERT INTO media (name, image, rating, status, review, media_type_id, created_at, "
                              "user_id) SELECT 'Oeuvre ' || i, randomblob(?), i % 5 + 1, i % 4, 'Critique ' || i, "
                              "i % 7 + 1, 1700000000 + i, 1 FROM n");
    fill.bind(1, works);
    fill.bind(2, coverBytes);
    fill.exec();
    c.exec("INSERT INTO media_category (media_id, category_id) SELECT id, id % 14 + 1 FROM media");
    tx.commit();
    return path;
}

// With state.range(0) = 0 the window reads and saves with no backup, as
// long as the last backup took (5 s at least): what the disk's own syncs
// cost the saves.
qint64 lastBackupMs = 0;
void BM_BackupWhileTheWindowReadsAndSaves(benchmark::State &state)
{
    const bool backup = state.range(0) != 0;
    const int megabytes = qEnvironmentVariableIntValue("TALVO_BACKUP_MB") > 0
                              ? qEnvironmentVariableIntValue("TALVO_BACKUP_MB")
                              : 1024;
    const QString path = builtLibrary(QStringLiteral("backup_%1mb").arg(megabytes), int(qint64(megabytes) * 1024 / 300),
                                      300 * 1024);
    AppDatabase db([path] { return path; });
    db.connection();
    QTemporaryDir folder(QFileInfo(path).absolutePath() + "/backups-XXXXXX");
    BackupService service(db, path, folder.path());
    // $TALVO_SLICE_PAUSE sets the rest between slices (default the program's).
    if (qEnvironmentVariableIsSet("TALVO_SLICE_PAUSE"))
        service.slicePauseMs = qEnvironmentVariableIntValue("TALVO_SLICE_PAUSE");
    QString outcome;
    bool ok = false;
    QObject::connect(&service, &BackupService::finished, [&](bool done, const QString &m) {
        ok = done;
        outcome = m;
    });

    qint64 worstStall = 0, worstRead = 0, worstSave = 0, backupMs = 0;
    int over50 = 0, saves = 0, savesOver200 = 0;
    const qint64 aloneMs = std::max<qint64>(5000, lastBackupMs);
    for (auto _ : state) {
        // The window reads a list and saves a work, each every 40 ms.
        QTimer window;
        window.setInterval(40);
        bool saving = false;
        QObject::connect(&window, &QTimer::timeout, [&] {
            QElapsedTimer read;
            read.start();
            db.connection().execAndGet("SELECT COUNT(*) FROM media WHERE status = 0");
            worstRead = std::max(worstRead, read.elapsed());
            if (saving)
                return;
            saving = true;
            auto asked = std::make_shared<QElapsedTimer>();
            asked->start();
            const int id = saves % 100 + 1;
            db.writeInBackground(
                &window,
                [&db, id] {
                    db.connection().exec("UPDATE media SET review = 'Relue' WHERE id = " + std::to_string(id));
                },
                [&, asked](std::exception_ptr) {
                    worstSave = std::max(worstSave, asked->elapsed());
                    savesOver200 += asked->elapsed() > 200;
                    ++saves;
                    saving = false;
                });
        });
        QElapsedTimer total;
        total.start();
        const qint64 stall = largestGap(
            [&] {
                window.start();
                ok = !backup;
                if (backup)
                    service.backUpNow();
            },
            [&] { return backup ? service.busy() : total.elapsed() < aloneMs; }, over50);
        window.stop();
        backupMs = std::max(backupMs, total.elapsed());
        state.SetIterationTime(double(total.nsecsElapsed()) / 1e9);
        worstStall = std::max(worstStall, stall);
        if (!ok) {
            state.SkipWithError(outcome.toStdString().c_str());
            break;
        }
    }
    state.counters["file_mb"] = double(QFileInfo(path).size()) / (1024.0 * 1024.0);
    state.counters["max_stall_ms"] = double(worstStall);
    state.counters["stalls_over_50ms"] = over50;
    state.counters["max_read_ms"] = double(worstRead);
    state.counters["max_save_wait_ms"] = double(worstSave);
    state.counters["saves"] = saves;
    state.counters["saves_over_200ms"] = savesOver200;
    if (backup) {
        state.counters["backup_s"] = double(backupMs) / 1000.0;
        lastBackupMs = backupMs;
    }
}
BENCHMARK(BM_BackupWhileTheWindowReadsAndSaves)
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The preview of a merge: another library of 10,000 works (8 KB covers),
// half of whose titles the library holds already.
void BM_MergePreview10000(benchmark::State &state)
{
    const QString other = builtLibrary(QStringLiteral("merge_other_10000"), 10000, 8 * 1024);
    const QString here = builtLibrary(QStringLiteral("merge_here_5000"), 5000, 1024);
    qsizetype toAdd = 0;
    qint64 longest = 0;
    for (auto _ : state) {
        QElapsedTimer took;
        took.start();
        ImportControl control;
        const ImportPlan plan = prepareImport(other, here, control);
        toAdd = plan.toAdd.size();
        longest = std::max(longest, took.elapsed());
    }
    state.counters["works_to_add"] = double(toAdd);
    state.counters["preview_ms"] = double(longest);
}
BENCHMARK(BM_MergePreview10000)->Unit(benchmark::kMillisecond)->Iterations(3);

// A merge of another library of 400 works with 2 MB covers into an empty
// one, preview and write: the process's peak resident memory before and
// after. The peak is the whole process's: run this one alone
// (--benchmark_filter=LargeCovers), once the library is built.
qint64 peakResidentMb()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

void BM_MergeOfLargeCovers(benchmark::State &state)
{
    const QString other = builtLibrary(QStringLiteral("merge_covers_400x2mb"), 400, 2 * 1024 * 1024);
    const qint64 before = peakResidentMb();
    int added = 0;
    for (auto _ : state) {
        QTemporaryDir dir(QFileInfo(other).absolutePath() + "/here-XXXXXX");
        const QString path = dir.filePath(QStringLiteral("library.db"));
        AppDatabase db([path] { return path; });
        db.insertDefaults();
        ImportControl control;
        const ImportPlan plan = prepareImport(other, path, control);
        ImportControl writing;
        const ImportOutcome outcome = writeImportPlan(db, plan, writing);
        if (!outcome.written) {
            state.SkipWithError(outcome.error.toStdString().c_str());
            break;
        }
        added = outcome.added;
    }
    state.counters["file_mb"] = double(QFileInfo(other).size()) / (1024.0 * 1024.0);
    state.counters["works_added"] = added;
    state.counters["peak_rss_before_mb"] = double(before);
    state.counters["peak_rss_mb"] = double(peakResidentMb());
}
BENCHMARK(BM_MergeOfLargeCovers)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
