// Scrolling the library grid of a large library: a generated library.db of
// 10,000 works (ratings, dates, genres) each with a JPEG cover of about
// 300 KB, shown by the real library page in a 1200 × 820 window.
// TALVO_BENCH_WORKS sets another number of works; above 10,000 the covers
// are smaller pictures (about 25 KB), so that the file stays near 1 GB.
//
// BM_NextPageAfterScrollToEnd: one iteration puts the grid exactly at its
// end, the way a scroll arrives there, and times until the next page's
// first tile exists and a frame showing it has been rendered ("tiles"), and
// until that tile's cover is decoded ("cover_ms" counter). rss_mb is the
// process's resident memory (VmRSS) after the iteration; tiles is the
// number of tile delegates alive; load_ms the time until the list grew.
//
// BM_LoadNextPageCall: the state holder's next-page load alone.
//
// BM_WalkToTheLastPage: from wherever the first benchmarks stopped, keeps
// scrolling to the end until every work is loaded; reports the same
// counters at the very end.
//
// BM_ScrollFrames: with every work loaded, scrolls the whole grid down and
// up 40 units per frame and reports the frame times, how much of a step
// went to making and dropping tiles (tiles_ms), the resident memory at the
// end and the covers read from the file per tile that came into view
// (reads_per_tile). Deferred deletions run in every wait, as the program's
// event loop runs them, so the frame times include dropping tiles.
// TALVO_BENCH_STEP sets another step. At every step each tile on screen is
// checked against the list read in one statement (wrong_tiles counts the
// tiles that show another work than that list has at their place), and
// held_works is the number of works the list holds at the end (it lets go
// of those far from the screen and reads them again when they come back).
//
// BM_WheelScroll/<read ahead>: from 1,000 works deep (loaded by scrolls to
// the end), a steady fast wheel: one notch every 12 ms (300 in 3.6 s) sent
// to the window over the grid, as a mouse sends them. Reports the works the
// grid moved per second (works_per_s, the first tile shown) and the longest
// stretch during which the view sat at the end of what was loaded while
// works remained (page_wait_ms), with the read-ahead off (/0: a page is
// asked for only at the end) and on (/1: the library page's own margin).
//
// The data set is cached as $TALVO_BENCH_DIR/browse_<works>/library.db
// (default /tmp/talvo-bench); the first run writes it (about 3 GB for
// 10,000 works).
// Run under Xvfb or with QT_QPA_PLATFORM=offscreen.

#include "context/app_context.h"
#include "covers/cover_image_provider.h"
#include "platform/platform.h"
#include "providers/media_provider.h"
#include "quick_bench.h"
#include "themes/app_theme_light.h"

#include <QApplication>
#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickView>
#include <QRandomGenerator>
#include <QSet>
#include <QWheelEvent>
#include <QtQml/qqmlextensionplugin.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>

Q_IMPORT_QML_PLUGIN(TalvoPlugin)

using namespace talvo;

namespace {

const int kWorks = benchWorkCount(10000);
constexpr int kCoverVariants = 48;

QString dataDir() { return benchDataDir(QStringLiteral("browse_%1").arg(kWorks)); }

// A noisy picture compresses badly, which keeps the JPEG near 300 KB (near
// 25 KB at the smaller size of the larger sets).
QByteArray makeCover(int variant)
{
    const bool small = kWorks > 10000;
    QImage img(small ? 240 : 800, small ? 360 : 1200, QImage::Format_RGB32);
    QRandomGenerator rng(quint32(variant + 1));
    const QColor base = QColor::fromHsv((variant * 37) % 360, 160, 200);
    for (int y = 0; y < img.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const int n = int(rng.bounded(70)) - 35;
            line[x] = qRgb(qBound(0, base.red() + n + x / 20, 255), qBound(0, base.green() + n, 255),
                           qBound(0, base.blue() + n - y / 30, 255));
        }
    }
    QPainter p(&img);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setPixelSize(img.width() / 6);
    p.setFont(f);
    p.drawText(img.rect(), Qt::AlignCenter, QString::number(variant));
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "JPEG", 75);
    return bytes;
}

void writeDataSet(AppDatabase &db, const QString &path)
{
    db.insertDefaultUser();
    db.insertDefaultCategories();
    db.insertDefaultMediaTypes();
    std::vector<QByteArray> covers;
    qint64 total = 0;
    for (int v = 0; v < kCoverVariants; ++v) {
        covers.push_back(makeCover(v));
        total += covers.back().size();
    }
    std::fprintf(stderr, "writing %d works to %s, covers of %lld KB on average\n", kWorks, qPrintable(path),
                 total / kCoverVariants / 1024);
    auto &c = db.connection();
    SQLite::Transaction tx(c);
    SQLite::Statement work(c, "INSERT INTO media (name, image, rating, status, media_type_id, created_at, user_id) "
                              "VALUES (?, ?, ?, ?, ?, ?, 1)");
    SQLite::Statement link(c, "INSERT INTO media_category (media_id, category_id) VALUES (?, ?)");
    QRandomGenerator rng(7);
    const qint64 start = 1500000000;
    for (int i = 0; i < kWorks; ++i) {
        const QByteArray &cover = covers[size_t(i % kCoverVariants)];
        work.bind(1, QStringLiteral("Oeuvre %1").arg(i, 5, 10, QLatin1Char('0')).toStdString());
        work.bind(2, cover.constData(), int(cover.size()));
        work.bind(3, double(1 + rng.bounded(5)));
        work.bind(4, int(rng.bounded(3)));
        work.bind(5, int(1 + rng.bounded(7)));
        work.bind(6, static_cast<int64_t>(start + i * 600));
        work.exec();
        work.reset();
        const int64_t id = c.getLastInsertRowid();
        const int first = int(1 + rng.bounded(14));
        for (int genre : {first, 1 + first % 14}) {
            link.bind(1, id);
            link.bind(2, genre);
            link.exec();
            link.reset();
        }
    }
    tx.commit();
}

double residentMb()
{
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

// The library page in a window, and the grid inside it.
struct Scene {
    std::unique_ptr<AppContext> context;
    QQuickView *view = nullptr;
    QQuickItem *page = nullptr;
    QQuickItem *grid = nullptr;
    QObject *medias = nullptr;
    bool swapped = false;

    bool waitFor(const std::function<bool()> &done, int timeoutMs = 20000)
    {
        // The program's event loop deletes what deleteLater() dropped (tiles
        // the grid no longer shows, with their decoded covers);
        // processEvents() alone never does.
        return ::waitFor(
            [&] {
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                return done();
            },
            timeoutMs);
    }

    int count() const { return medias->property("count").toInt(); }

    // Tiles are visual children of the grid's canvas, not QObject children.
    QList<QQuickItem *> tiles() const
    {
        QList<QQuickItem *> out;
        std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
            for (QQuickItem *child : item->childItems()) {
                if (child->objectName() == QLatin1String("mediaTile"))
                    out << child;
                else
                    walk(child);
            }
        };
        walk(grid);
        return out;
    }

    // The tile of list position `cell`, or null while none exists.
    QQuickItem *tile(int cell) const
    {
        for (QQuickItem *t : tiles())
            if (t->property("cellIndex").toInt() == cell)
                return t;
        return nullptr;
    }

    int tileCount() const { return int(tiles().size()); }

    // The list positions that have a tile.
    QSet<int> cells() const
    {
        QSet<int> out;
        for (QQuickItem *t : tiles())
            out.insert(t->property("cellIndex").toInt());
        return out;
    }

    qint64 coverReads() const { return context->database().coverReader()->reads(); }

    int heldWorks() const { return qobject_cast<MediaListModel *>(medias)->heldCount(); }

    // The library list in one statement: the ids of the default order.
    const QList<qint64> &oracle()
    {
        if (m_oracle.isEmpty()) {
            SQLite::Statement s(context->database().connection(),
                                "SELECT id FROM media WHERE status <> 3 ORDER BY created_at DESC, id DESC");
            while (s.executeStep())
                m_oracle << s.getColumn(0).getInt64();
        }
        return m_oracle;
    }

    // Tiles on screen whose work is not the one the list has at their place.
    int wrongTiles()
    {
        int wrong = 0;
        for (QQuickItem *t : tiles()) {
            const auto *media = qobject_cast<MediaModel *>(t->property("media").value<QObject *>());
            const int cell = t->property("cellIndex").toInt();
            if (!media || media->id() != oracle().value(cell, -1))
                ++wrong;
        }
        return wrong;
    }

    QList<qint64> m_oracle;

    double maxContentY() const { return grid->property("maxContentY").toDouble(); }
};

Scene &scene()
{
    static Scene s;
    if (s.view)
        return s;
    QDir().mkpath(dataDir());
    Platform platform;
    platform.documentsDir = [] { return dataDir(); };
    s.context = std::make_unique<AppContext>(std::move(platform));
    const QString path = s.context->platform().databasePath();
    if (!QFile::exists(path))
        writeDataSet(s.context->database(), path);

    s.view = new QQuickView;
    QQmlEngine *engine = s.view->engine();
    engine->addImportPath(QStringLiteral("qrc:/"));
    s.context->attach(*engine);
    installLook(*engine);
    s.view->setResizeMode(QQuickView::SizeRootObjectToView);
    s.view->setColor(Qt::white);
    QObject::connect(s.view, &QQuickWindow::frameSwapped, [] { scene().swapped = true; });
    const QString qml = QDir(dataDir()).filePath("LibraryPage.qml");
    QFile file(qml);
    if (file.open(QIODevice::WriteOnly))
        file.write("import QtQuick\nimport Talvo\nMediasView { width: 1200; height: 820 }\n");
    file.close();
    s.view->setSource(QUrl::fromLocalFile(qml));
    if (!s.view->rootObject()) {
        std::fprintf(stderr, "the library page did not load\n");
        std::exit(1);
    }
    s.view->resize(1200, 820);
    s.view->show();
    s.page = s.view->rootObject();
    s.grid = s.page->findChild<QQuickItem *>("mediasGrid");
    s.medias = s.page->property("cells").value<QObject *>()->property("sourceModel").value<QObject *>();
    if (!s.waitFor([&] { return s.count() > 0 && s.tile(0); })) {
        std::fprintf(stderr, "no first page\n");
        std::exit(1);
    }
    return s;
}

// Puts the grid at its end; returns the first new list position once its
// tile exists and a frame has been rendered after it, or -1.
int scrollToEndAndWait(Scene &s, double *coverMs, double *tileMs, double *loadMs = nullptr)
{
    const int before = s.count();
    QElapsedTimer t;
    t.start();
    s.grid->setProperty("contentY", s.maxContentY());
    if (!s.waitFor([&] { return s.count() > before; }))
        return -1;
    if (loadMs)
        *loadMs = t.nsecsElapsed() / 1e6;
    if (!s.waitFor([&] { return s.tile(before) != nullptr; }))
        return -1;
    s.swapped = false;
    s.view->update();
    s.waitFor([&] { return s.swapped; });
    *tileMs = t.nsecsElapsed() / 1e6;
    QQuickItem *tile = s.tile(before);
    QObject *cover = tile ? tile->property("cover").value<QObject *>() : nullptr;
    QObject *image = cover ? cover->property("image").value<QObject *>() : nullptr;
    if (image)
        s.waitFor([&] { return image->property("status").toInt() == 1; });
    *coverMs = t.nsecsElapsed() / 1e6;
    return before;
}

void BM_NextPageAfterScrollToEnd(benchmark::State &state)
{
    Scene &s = scene();
    double coverTotal = 0, loadTotal = 0;
    for (auto _ : state) {
        double coverMs = 0, tileMs = 0, loadMs = 0;
        if (scrollToEndAndWait(s, &coverMs, &tileMs, &loadMs) < 0) {
            state.SkipWithError("no next page");
            return;
        }
        state.SetIterationTime(tileMs / 1000.0);
        coverTotal += coverMs;
        loadTotal += loadMs;
    }
    state.counters["cover_ms"] = coverTotal / double(state.iterations());
    state.counters["load_ms"] = loadTotal / double(state.iterations());
    state.counters["works"] = s.count();
    state.counters["tiles"] = s.tileCount();
    state.counters["rss_mb"] = residentMb();
}
BENCHMARK(BM_NextPageAfterScrollToEnd)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

// The next-page load alone, called directly on the state holder with the
// page on screen (the grid takes the new rows inside the call): what the
// scroll waits for before any tile can show.
void BM_LoadNextPageCall(benchmark::State &state)
{
    Scene &s = scene();
    QQmlEngine *engine = s.view->engine();
    auto *provider = engine->singletonInstance<MediaProvider *>(qmlTypeId("Talvo", 1, 0, "MediaProvider"));
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        provider->loadNextMedia();
        state.SetIterationTime(t.nsecsElapsed() / 1e9);
    }
    state.counters["works"] = s.count();
}
BENCHMARK(BM_LoadNextPageCall)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_WalkToTheLastPage(benchmark::State &state)
{
    Scene &s = scene();
    for (auto _ : state) {
        double worst = 0, last = 0, cover = 0;
        while (s.count() < kWorks) {
            if (scrollToEndAndWait(s, &cover, &last) < 0) {
                state.SkipWithError("no next page");
                return;
            }
            worst = std::max(worst, last);
        }
        state.SetIterationTime(last / 1000.0);
        state.counters["worst_tile_ms"] = worst;
    }
    state.counters["works"] = s.count();
    state.counters["held_works"] = s.heldWorks();
    state.counters["tiles"] = s.tileCount();
    state.counters["rss_mb"] = residentMb();
}
BENCHMARK(BM_WalkToTheLastPage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// Scrolling through everything loaded, 40 units per frame (a brisk wheel
// or drag), from the top down to just short of the end, then back up: the
// time of each step until its frame has been rendered. Tiles are made and
// dropped as they come and go; covers decode off the interface thread.
void BM_ScrollFrames(benchmark::State &state)
{
    Scene &s = scene();
    std::vector<double> frames;
    double syncTotal = 0;
    // Tiles that came into view during the scroll, against the covers read
    // from the file meanwhile (1.0 when each shown tile reads its cover once).
    qint64 tilesShown = 0;
    QSet<int> shownBefore = s.cells();
    const qint64 readsBefore = scene().coverReads();
    bool stepSet = false;
    const int stepEnv = qEnvironmentVariableIntValue("TALVO_BENCH_STEP", &stepSet);
    const double stepPx = stepSet && stepEnv > 0 ? stepEnv : 40;
    int wrongTiles = 0;
    for (auto _ : state) {
        const double end = s.maxContentY() - 1;
        auto step = [&](double y) {
            QElapsedTimer t;
            t.start();
            s.swapped = false;
            s.grid->setProperty("contentY", y);
            syncTotal += t.nsecsElapsed() / 1e6;
            s.view->update();
            s.waitFor([&] { return s.swapped; });
            frames.push_back(t.nsecsElapsed() / 1e6);
            const QSet<int> shown = s.cells();
            tilesShown += (shown - shownBefore).size();
            shownBefore = shown;
            wrongTiles += s.wrongTiles();
        };
        for (double y = 0; y < end; y += stepPx)
            step(y);
        for (double y = end; y > 0; y -= stepPx)
            step(y);
        double total = 0;
        for (double f : frames)
            total += f;
        state.SetIterationTime(total / 1000.0);
    }
    std::sort(frames.begin(), frames.end());
    double total = 0;
    for (double f : frames)
        total += f;
    state.counters["frames"] = double(frames.size());
    // The part of a step spent placing tiles (making and dropping them).
    state.counters["tiles_ms"] = syncTotal / double(frames.size());
    state.counters["mean_ms"] = total / double(frames.size());
    state.counters["p95_ms"] = frames[size_t(double(frames.size()) * 0.95)];
    state.counters["p99_ms"] = frames[size_t(double(frames.size()) * 0.99)];
    state.counters["max_ms"] = frames.back();
    state.counters["tiles"] = s.tileCount();
    state.counters["tiles_shown"] = double(tilesShown);
    // Covers still decoding when the scroll ends are waited for.
    s.waitFor([&] {
        for (QQuickItem *tile : s.tiles()) {
            QObject *cover = tile->property("cover").value<QObject *>();
            QObject *image = cover ? cover->property("image").value<QObject *>() : nullptr;
            if (image && image->property("status").toInt() == 2)
                return false;
        }
        return true;
    });
    state.counters["reads_per_tile"] = tilesShown ? double(scene().coverReads() - readsBefore) / double(tilesShown) : 0;
    state.counters["wrong_tiles"] = wrongTiles;
    state.counters["held_works"] = s.heldWorks();
    state.counters["rss_mb"] = residentMb();
}
BENCHMARK(BM_ScrollFrames)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_WheelScroll(benchmark::State &state)
{
    Scene &s = scene();
    const QVariant margin = s.page->property("readAhead");
    if (state.range(0) == 0)
        s.page->setProperty("readAhead", 0);
    double cover = 0, tile = 0;
    while (s.count() < std::min(1000, kWorks) && scrollToEndAndWait(s, &cover, &tile) >= 0) {
    }
    auto *cells = s.page->property("cells").value<QObject *>();
    const auto firstShown = [&] { return cells->property("firstShownCell").toInt(); };
    constexpr int notches = 300;
    constexpr int notchMs = 12;
    const QPointF over(s.grid->width() / 2, s.grid->height() / 2);
    const QPointF at = s.grid->mapToScene(over);
    double worstWait = 0, seconds = 0;
    int moved = 0;
    for (auto _ : state) {
        const int from = firstShown();
        QElapsedTimer t, waiting;
        t.start();
        bool atEnd = false;
        // Samples the end of what is loaded at each turn of the event loop.
        const auto sample = [&] {
            const bool nowAtEnd = s.count() < kWorks && s.grid->property("contentY").toDouble() >= s.maxContentY() - 1;
            if (nowAtEnd && !atEnd)
                waiting.start();
            if (atEnd)
                worstWait = std::max(worstWait, waiting.nsecsElapsed() / 1e6);
            atEnd = nowAtEnd;
        };
        for (int n = 0; n < notches; ++n) {
            QWheelEvent wheel(at, s.view->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            // The grid's wheel handling measures the time between notches.
            wheel.setTimestamp(ulong(QDateTime::currentMSecsSinceEpoch()));
            QCoreApplication::sendEvent(s.view, &wheel);
            while (t.elapsed() < qint64(n + 1) * notchMs) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
                sample();
            }
        }
        seconds = t.nsecsElapsed() / 1e9;
        moved = firstShown() - from;
        state.SetIterationTime(seconds);
    }
    state.counters["works_per_s"] = moved / seconds;
    state.counters["page_wait_ms"] = worstWait;
    state.counters["works"] = s.count();
    state.counters["held_works"] = s.heldWorks();
    s.page->setProperty("readAhead", margin);
}
BENCHMARK(BM_WheelScroll)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv) { return runQuickBenchmarks(argc, argv); }
