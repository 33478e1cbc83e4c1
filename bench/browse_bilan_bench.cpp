// Opening the Bilan over a large library: a generated library.db of 50,000
// works spread over twelve years (ratings, statuses, media types, two
// genres each, a review for one in three, some links left by deleted works)
// with a cover of about 300 KB each, and the same library without covers.
// TALVO_BENCH_WORKS sets another number of works. The covered file is
// about 15 GB: it is cached as $TALVO_BENCH_DIR/bilan_<works>_covers
// (default /tmp/talvo-bench) and may be deleted after the run.
//
// BM_OpenBilan/<covers>: one iteration loads the Bilan screen in a
// 1000 × 800 window and times until every figure is there and a frame
// showing them has been rendered; max_stall_ms is the interface thread's
// longest turn meanwhile (stalls_over_50ms counts those above 50 ms).
// The first iteration reads a file the system may not hold in memory yet.
//
// BM_ChangeYear/<covers>: with the screen open, one iteration shows another
// year and times until a frame showing it has been rendered.
//
// With TALVO_BILAN_LIBRARY set to a folder holding a library.db, the
// program shows the Bilan of that file instead, saves a picture of the
// window to TALVO_BILAN_SHOT (TALVO_BILAN_WIDTH and TALVO_BILAN_HEIGHT size
// it, TALVO_BILAN_YEAR picks a year), has the screen save its own picture
// into that folder, as "Enregistrer l'image" does, and runs no benchmark.
// Run under Xvfb or with QT_QPA_PLATFORM=offscreen.

#include "context/app_context.h"
#include "platform/platform.h"
#include "providers/bilan_provider.h"
#include "quick_bench.h"
#include "stall_meter.h"
#include "themes/app_theme_light.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QQuickItem>
#include <QRandomGenerator>
#include <QtQml/qqmlextensionplugin.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

Q_IMPORT_QML_PLUGIN(TalvoPlugin)

using namespace talvo;

namespace {

const int kWorks = benchWorkCount(50000);
constexpr int kCoverVariants = 32;
constexpr int kCoverBytes = 300 * 1024;

QString dataDir(bool covers)
{
    return benchDataDir(QStringLiteral("bilan_%1_%2").arg(kWorks).arg(covers ? "covers" : "nocovers"));
}

// A small PNG followed by random filler: a cover of 300 KB that decodes.
QByteArray makeCover(int variant)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImage img(60, 90, QImage::Format_RGB32);
    img.fill(QColor::fromHsv((variant * 37) % 360, 160, 200));
    img.save(&buffer, "PNG");
    QList<quint32> words((kCoverBytes - bytes.size()) / 4);
    QRandomGenerator(quint32(variant + 1)).fillRange(words.data(), words.size());
    bytes.append(reinterpret_cast<const char *>(words.constData()), words.size() * 4);
    return bytes;
}

void writeDataSet(AppDatabase &db, bool covers)
{
    db.insertDefaults();
    std::vector<QByteArray> images;
    if (covers)
        for (int v = 0; v < kCoverVariants; ++v)
            images.push_back(makeCover(v));
    std::fprintf(stderr, "writing %d works %s to %s\n", kWorks, covers ? "with covers" : "without covers",
                 qPrintable(dataDir(covers)));
    auto &c = db.connection();
    SQLite::Transaction tx(c);
    SQLite::Statement work(c, "INSERT INTO media (name, image, rating, status, review, media_type_id, created_at, "
                              "user_id) VALUES (?, ?, ?, ?, ?, ?, ?, 1)");
    SQLite::Statement link(c, "INSERT INTO media_category (media_id, category_id) VALUES (?, ?)");
    QRandomGenerator rng(11);
    const qint64 start = 1420070400; // 2015-01-01
    const qint64 span = 12LL * 365 * 86400;
    for (int i = 0; i < kWorks; ++i) {
        work.bind(1, QStringLiteral("Oeuvre %1").arg(i, 6, 10, QLatin1Char('0')).toStdString());
        if (covers) {
            const QByteArray &img = images[size_t(i % kCoverVariants)];
            work.bind(2, img.constData(), int(img.size()));
        } else {
            work.bind(2);
        }
        const int stars = int(rng.bounded(6));
        if (stars == 0)
            work.bind(3);
        else
            work.bind(3, double(stars));
        work.bind(4, i % 97 == 0 ? 7 : int(rng.bounded(4)));
        if (i % 3 == 0)
            work.bind(5, "Une critique de quelques mots, pour que les mots se comptent.");
        else
            work.bind(5);
        work.bind(6, int(1 + rng.bounded(7)));
        work.bind(7, static_cast<int64_t>(start + qint64(rng.bounded(quint32(span / 60))) * 60));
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
    // Links whose works are gone.
    for (int i = 0; i < 1000; ++i) {
        link.bind(1, static_cast<int64_t>(kWorks + 10 + i));
        link.bind(2, 1);
        link.exec();
        link.reset();
    }
    tx.commit();
}

struct Scene {
    std::unique_ptr<AppContext> context;
    QQuickView *view = nullptr;
    BilanProvider *bilan = nullptr;
    QString qml;
    bool swapped = false;

    bool frame()
    {
        swapped = false;
        view->update();
        return waitFor([&] { return swapped; });
    }

    // Loads the screen again and waits for its figures and their frame;
    // `created` gets the time the screen took to be made, `read` the time
    // until its figures were there.
    bool open(double *created = nullptr, double *read = nullptr)
    {
        view->setSource(QUrl());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QElapsedTimer t;
        t.start();
        view->setSource(QUrl::fromLocalFile(qml));
        if (created)
            *created = t.nsecsElapsed() / 1e6;
        if (!view->rootObject())
            return false;
        // Every part made (over a few turns) with its figures.
        if (!waitFor([&] { return view->rootObject()->property("complete").toBool(); }))
            return false;
        if (read)
            *read = t.nsecsElapsed() / 1e6;
        return frame();
    }
};

// In place: the view keeps the address of `swapped`.
void makeScene(Scene &s, const QString &folder, int width, int height)
{
    Platform platform;
    platform.documentsDir = [folder] { return folder; };
    platform.downloadsDir = [folder]() -> std::optional<QString> { return folder; };
    s.context = std::make_unique<AppContext>(std::move(platform));
    s.view = makeQuickView(*s.context, s.swapped);
    s.qml = QDir(folder).filePath("BilanPage.qml");
    QFile file(s.qml);
    if (file.open(QIODevice::WriteOnly))
        file.write(QStringLiteral("import QtQuick\nimport Talvo\nBilanView { width: %1; height: %2 }\n")
                       .arg(width)
                       .arg(height)
                       .toUtf8());
    file.close();
    s.view->resize(width, height);
    s.view->show();
    s.bilan = s.view->engine()->singletonInstance<BilanProvider *>(qmlTypeId("Talvo", 1, 0, "BilanProvider"));
}

Scene &scene(bool covers)
{
    static std::map<bool, std::unique_ptr<Scene>> scenes;
    auto it = scenes.find(covers);
    if (it != scenes.end())
        return *it->second;
    const QString folder = dataDir(covers);
    QDir().mkpath(folder);
    if (!QFile::exists(QDir(folder).filePath("library.db"))) {
        Platform platform;
        platform.documentsDir = [folder] { return folder; };
        AppContext writer(std::move(platform));
        writeDataSet(writer.database(), covers);
    }
    Scene &s = *scenes.emplace(covers, std::make_unique<Scene>()).first->second;
    makeScene(s, folder, 1000, 800);
    if (!s.bilan || !s.open()) {
        std::fprintf(stderr, "the Bilan did not open: %s\n", s.bilan ? qPrintable(s.bilan->loadError()) : "");
        std::exit(1);
    }
    return s;
}

void BM_OpenBilan(benchmark::State &state)
{
    Scene &s = scene(state.range(0) != 0);
    qint64 worst = 0;
    int over50 = 0;
    double created = 0, read = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        bool done = false, ok = true;
        // The screen is made inside the first turn; its figures come on
        // later turns, which the stall meter watches.
        worst = std::max(worst, largestGap(
                                    [&] {
                                        QMetaObject::invokeMethod(
                                            s.view,
                                            [&] {
                                                double c = 0, r = 0;
                                                ok = s.open(&c, &r);
                                                created += c;
                                                read += r;
                                                done = true;
                                            },
                                            Qt::QueuedConnection);
                                    },
                                    [&] { return !done; }, over50));
        if (!ok) {
            state.SkipWithError("no figures");
            return;
        }
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
    }
    state.counters["create_ms"] = created / double(state.iterations());
    state.counters["figures_ms"] = read / double(state.iterations());
    state.counters["max_stall_ms"] = double(worst);
    state.counters["stalls_over_50ms"] = over50;
    state.counters["years"] = double(s.bilan->periods().size() - 1);
}
BENCHMARK(BM_OpenBilan)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ChangeYear(benchmark::State &state)
{
    Scene &s = scene(state.range(0) != 0);
    QList<int> years;
    for (const QVariant &p : s.bilan->periods())
        years << p.toMap().value("year").toInt();
    int next = 0;
    double figures = 0;
    for (auto _ : state) {
        const int year = years[++next % years.size()];
        QElapsedTimer t;
        t.start();
        // The figures and every binding of the screen follow inside the call.
        s.bilan->setYear(year);
        figures += t.nsecsElapsed() / 1e6;
        s.frame();
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
    }
    state.counters["figures_ms"] = figures / double(state.iterations());
}
BENCHMARK(BM_ChangeYear)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(24);

// The picture of a library's Bilan, for looking at the screen.
int shootLibrary(int argc, char **argv)
{
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QApplication app(argc, argv);
    AppThemeLight::buildLightTheme();
    const int width = qEnvironmentVariableIntValue("TALVO_BILAN_WIDTH") > 0
                          ? qEnvironmentVariableIntValue("TALVO_BILAN_WIDTH")
                          : 1000;
    const int height = qEnvironmentVariableIntValue("TALVO_BILAN_HEIGHT") > 0
                           ? qEnvironmentVariableIntValue("TALVO_BILAN_HEIGHT")
                           : 800;
    Scene s;
    makeScene(s, qEnvironmentVariable("TALVO_BILAN_LIBRARY"), width, height);
    if (!s.bilan || !s.open()) {
        std::fprintf(stderr, "the Bilan did not open\n");
        return 1;
    }
    if (const int year = qEnvironmentVariableIntValue("TALVO_BILAN_YEAR");
        qEnvironmentVariableIsSet("TALVO_BILAN_YEAR"))
        s.bilan->setYear(year);
    // Covers decode off the interface thread.
    QElapsedTimer t;
    t.start();
    waitFor([&] { return t.elapsed() > 1500; });
    s.frame();
    const QImage shot = s.view->grabWindow();
    bool saved = shot.save(qEnvironmentVariable("TALVO_BILAN_SHOT", "bilan.png"));
    // The screen's own picture, as "Enregistrer l'image" writes it.
    QString said;
    QObject::connect(s.bilan, &BilanProvider::messageRequested, [&said](const QString &text) { said = text; });
    QMetaObject::invokeMethod(s.view->rootObject(), "saveImage");
    saved = waitFor([&] { return !said.isEmpty(); }) && saved;
    std::printf("%s\n", qPrintable(said));
    delete s.view;
    return saved ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet("TALVO_BILAN_LIBRARY"))
        return shootLibrary(argc, argv);
    return runQuickBenchmarks(argc, argv);
}
