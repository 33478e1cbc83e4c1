// The library grid read again once an import wrote its works, as the window
// does then (MediaProvider::reloadAll), over a library of 50,000 works
// ($TALVO_BENCH_WORKS), without covers, under the library page at
// 1200 × 820.
//
// BM_GridReloadAfterImport: each round reloads and waits for the first
// tile drawn again; reports the interface thread's longest stall over the
// rounds (max_stall_ms), the rounds with a stall over 50 ms
// (stalls_over_50ms) and the mean time to the first tile (first_tile_ms).
//
// The data set is cached as $TALVO_BENCH_DIR/reload_<works>/library.db
// (default /tmp/talvo-bench). Run under Xvfb or with QT_QPA_PLATFORM=offscreen.

#include "context/app_context.h"
#include "platform/platform.h"
#include "providers/media_provider.h"
#include "quick_bench.h"
#include "stall_meter.h"
#include "themes/app_theme_light.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QQuickItem>
#include <QtQml/qqmlextensionplugin.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <SQLiteCpp/VariadicBind.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>

Q_IMPORT_QML_PLUGIN(TalvoPlugin)

using namespace talvo;

namespace {

const int kWorks = benchWorkCount(50000);

QString dataDir() { return benchDataDir(QStringLiteral("reload_%1").arg(kWorks)); }

void writeDataSet(AppDatabase &db)
{
    db.insertDefaults();
    auto &c = db.connection();
    SQLite::Transaction tx(c);
    SQLite::Statement work(c, "INSERT INTO media (name, rating, status, media_type_id, created_at, user_id) "
                              "VALUES (?, ?, ?, ?, ?, 1)");
    for (int i = 0; i < kWorks; ++i) {
        // Rated 1 to 5, of the three statuses and seven types in turn.
        SQLite::bind(work, QStringLiteral("Oeuvre importée %1").arg(i, 5, 10, QLatin1Char('0')).toStdString(),
                     double(1 + i % 5), i % 3, 1 + i % 7, static_cast<int64_t>(1500000000 + i * 600));
        work.exec();
        work.reset();
    }
    tx.commit();
}

// The library page alone in a view, over the data set.
struct ReloadScene {
    QQuickItem *page = nullptr;
    MediaProvider *media = nullptr;
    QQuickView *view = nullptr;
    std::unique_ptr<AppContext> context;
    bool swapped = false;

    bool open()
    {
        QDir().mkpath(dataDir());
        Platform platform;
        platform.documentsDir = [] { return dataDir(); };
        context = std::make_unique<AppContext>(std::move(platform));
        if (context->database().connection().execAndGet("SELECT COUNT(*) FROM media").getInt() == 0)
            writeDataSet(context->database());
        view = makeQuickView(*context, swapped);
        media = view->engine()->singletonInstance<MediaProvider *>(qmlTypeId("Talvo", 1, 0, "MediaProvider"));
        const QString qml = QDir(dataDir()).filePath("LibraryPage.qml");
        QFile file(qml);
        if (file.open(QIODevice::WriteOnly))
            file.write("import QtQuick\nimport Talvo\nMediasView { width: 1200; height: 820 }\n");
        file.close();
        view->setSource(QUrl::fromLocalFile(qml));
        view->resize(1200, 820);
        view->show();
        page = qobject_cast<QQuickItem *>(view->rootObject());
        return media && page && waitFor([&] { return firstTile() != nullptr; });
    }

    // The newest work's tile, once made and shown (tiles are the grid's
    // drawn children, not its owned objects).
    QQuickItem *firstTile() const
    {
        const std::function<QQuickItem *(QQuickItem *)> find = [&](QQuickItem *item) -> QQuickItem * {
            if (item->objectName() == QLatin1String("mediaTile") && item->isVisible() &&
                item->property("title").toString().endsWith(QStringLiteral("%1").arg(kWorks - 1)))
                return item;
            for (QQuickItem *child : item->childItems())
                if (QQuickItem *hit = find(child))
                    return hit;
            return nullptr;
        };
        return find(page);
    }
};

void BM_GridReloadAfterImport(benchmark::State &state)
{
    static ReloadScene s;
    if (!s.page && !s.open()) {
        state.SkipWithError("the library page did not show its works");
        return;
    }
    qint64 worst = 0;
    int over50 = 0;
    double firstTile = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        int roundOver50 = 0;
        bool reloaded = false;
        worst = std::max(worst, largestGap([&] { reloaded = s.media->reloadAll(); },
                                           [&] {
                                               if (s.media->isLoadingMedia() || !s.firstTile())
                                                   return true;
                                               s.swapped = false;
                                               s.view->update();
                                               return !waitFor([&] { return s.swapped; }, 2000);
                                           },
                                           roundOver50));
        if (!reloaded) {
            state.SkipWithError("reload refused");
            return;
        }
        over50 += roundOver50 > 0;
        firstTile += t.nsecsElapsed() / 1e6;
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
    }
    state.counters["max_stall_ms"] = double(worst);
    state.counters["stalls_over_50ms"] = over50;
    state.counters["first_tile_ms"] = firstTile / double(state.iterations());
    state.counters["works"] = kWorks;
}
BENCHMARK(BM_GridReloadAfterImport)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char **argv) { return runQuickBenchmarks(argc, argv); }
