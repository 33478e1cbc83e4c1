// Exports a large library the way the home screen does (AppFunctions on a
// worker thread) and measures how long the interface thread's event loop
// went without a turn: a 1 ms timer records the largest gap between two of
// its ticks while the export runs.
//
// The library (works with 300 KB random covers) is cached under
// $TALVO_BENCH_DIR (default /tmp/talvo-bench); $TALVO_EXPORT_MB sets its size
// (default 1024; 3072 for a library of 10,000 such works).

#include "database/database.h"
#include "functions/app_functions.h"
#include "platform/platform.h"
#include "stall_meter.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>

using namespace talvo;

namespace {

QString libraryPath(int megabytes)
{
    const QString dir = qEnvironmentVariable("TALVO_BENCH_DIR", "/tmp/talvo-bench");
    QDir().mkpath(dir);
    return QDir(dir).filePath(QStringLiteral("export_%1mb/library.db").arg(megabytes));
}

AppDatabase &library(int megabytes)
{
    static std::unique_ptr<AppDatabase> db;
    if (db)
        return *db;
    const QString path = libraryPath(megabytes);
    const bool fresh = !QFile::exists(path);
    db = std::make_unique<AppDatabase>([path] { return path; });
    db->insertDefaultUser();
    db->insertDefaultCategories();
    db->insertDefaultMediaTypes();
    if (fresh) {
        auto &c = db->connection();
        const int cover = 300 * 1024;
        const int works = int(qint64(megabytes) * 1024 * 1024 / cover);
        QByteArray bytes(cover, Qt::Uninitialized);
        QRandomGenerator rng(7);
        SQLite::Transaction tx(c);
        SQLite::Statement insert(c, "INSERT INTO media (name, image, rating, status, media_type_id, created_at, "
                                    "user_id) VALUES (?, ?, 3, 0, 2, ?, 1)");
        for (int i = 0; i < works; ++i) {
            rng.fillRange(reinterpret_cast<quint32 *>(bytes.data()), cover / 4);
            insert.bind(1, QStringLiteral("Oeuvre %1").arg(i).toStdString());
            insert.bind(2, bytes.constData(), cover);
            insert.bind(3, static_cast<int64_t>(1700000000 + i));
            insert.exec();
            insert.reset();
        }
        tx.commit();
    }
    return *db;
}

// The same measure with nothing running, for the same time: what the
// machine's own scheduling costs.
void BM_IdleStall(benchmark::State &state) { measureIdleStall(state, 20000); }
BENCHMARK(BM_IdleStall)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ExportStall(benchmark::State &state)
{
    const int megabytes = qEnvironmentVariableIntValue("TALVO_EXPORT_MB") > 0
                              ? qEnvironmentVariableIntValue("TALVO_EXPORT_MB")
                              : 1024;
    AppDatabase &db = library(megabytes);
    QTemporaryDir downloads(QFileInfo(db.path()).absolutePath() + "/downloads-XXXXXX");
    Platform platform;
    platform.downloadsDir = [p = downloads.path()]() -> std::optional<QString> { return p; };
    AppFunctions functions(platform, &db, [&db] { return db.path(); });
    QString outcome;
    QObject::connect(&functions, &AppFunctions::messageRequested, [&](const QString &s) { outcome = s; });

    qint64 worstStall = 0;
    int over50 = 0;
    for (auto _ : state) {
        QElapsedTimer total;
        total.start();
        const qint64 stall = largestGap([&] { functions.exportDatabase(); }, [&] { return functions.exporting(); },
                                        over50);
        state.SetIterationTime(double(total.nsecsElapsed()) / 1e9);
        worstStall = std::max(worstStall, stall);
        if (!outcome.startsWith(QStringLiteral("Export réussi : "))) {
            state.SkipWithError(outcome.toStdString().c_str());
            break;
        }
        QFile::remove(outcome.mid(16));
    }
    state.counters["file_mb"] = double(QFileInfo(db.path()).size()) / (1024.0 * 1024.0);
    state.counters["max_stall_ms"] = double(worstStall);
    state.counters["stalls_over_50ms"] = over50;
}
BENCHMARK(BM_ExportStall)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
