// Picks, saves and confirms a 30 MB cover the way the wizard does and
// measures the interface thread's longest stall at each step:
//   pick     the picked file drawn by an asynchronous Image, as on the
//            photo page;
//   save     MediaFormProvider::startSave, from the tap to the outcome
//            (the file is read on a worker, the row written on the
//            database's writer thread);
//   confirm  the 40 × 40 thumbnail of the saved cover, decoded by the cover
//            provider as the confirmation message asks for it.
// BM_EditCoverStall measures the same cover chosen on the cover edit screen
// (MediaProvider::startSaveSelectedMedia, from the tap to the outcome);
// BM_EditTitleStall a new title for a work that keeps such a cover, written
// by the writer run inline on this thread (0) and by the edit screen's save,
// on the writer thread (1); BM_DeleteStall the deletion of a work with that
// cover, likewise. BM_DirectSave times the same save and thumbnail done by
// the writer wholly on this thread, for comparison; BM_IdleStall the same measure with nothing
// running (what the machine's own scheduling costs).
//
// The 30 MB picture (random pixels do not compress) is cached under
// $TALVO_BENCH_DIR (default /tmp/talvo-bench).

#include "covers/cover_image_provider.h"
#include "database/database.h"
#include "providers/media_form_provider.h"
#include "providers/media_provider.h"
#include "stall_meter.h"
#include "usecases/work_writer.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QQuickImageResponse>
#include <QQuickItem>
#include <QQuickView>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace talvo;

namespace {

QString coverPath()
{
    const QString dir = qEnvironmentVariable("TALVO_BENCH_DIR", "/tmp/talvo-bench");
    QDir().mkpath(dir);
    const QString path = QDir(dir).filePath(QStringLiteral("cover_30mb.png"));
    if (!QFile::exists(path)) {
        QImage img(3200, 3200, QImage::Format_RGB32);
        QRandomGenerator rng(11);
        for (int y = 0; y < img.height(); ++y)
            rng.fillRange(reinterpret_cast<quint32 *>(img.scanLine(y)), img.width());
        img.save(path, "PNG", 100);
    }
    return path;
}

// The wizard's save, waited for: the new id, or -1.
qint64 storeWork(MediaFormProvider &form)
{
    qint64 stored = -1;
    const auto connection = QObject::connect(&form, &MediaFormProvider::saveFinished,
                                             [&](qint64 id, const QString &) { stored = id; });
    if (form.startSave())
        while (form.saving())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    QObject::disconnect(connection);
    return stored;
}

// One write by the writer run inline on this thread; true when it succeeded.
bool writeInline(AppDatabase &db, const std::function<void(WorkWriter &, const WorkWriter::Done &)> &write)
{
    WorkWriter writer(db, inlineExecutor());
    bool ok = false;
    write(writer, [&](const WriteOutcome &outcome) { ok = outcome.ok(); });
    return ok;
}

struct Library {
    QTemporaryDir dir;
    std::unique_ptr<AppDatabase> db;
    std::shared_ptr<CoverStore> covers = std::make_shared<CoverStore>();
    Library()
    {
        db = std::make_unique<AppDatabase>([p = dir.filePath("library.db")] { return p; });
        db->insertDefaultUser();
        db->insertDefaultCategories();
        db->insertDefaultMediaTypes();
    }
};

void fill(MediaFormProvider &form, int run)
{
    form.setName(QStringLiteral("Panorama %1").arg(run));
    form.setMediaType(1);
    form.setRating(1.0);
    form.setImagePath(coverPath());
}

// Decodes the thumbnail as the confirmation message's image asks for it.
qint64 confirmStall(CoverImageProvider &covers, const QString &source, int &over50)
{
    std::unique_ptr<QQuickImageResponse> response;
    bool done = false;
    const qint64 stall = largestGap(
        [&] {
            response.reset(covers.requestImageResponse(source.mid(14), QSize(40, 40)));
            QObject::connect(response.get(), &QQuickImageResponse::finished, [&] { done = true; });
        },
        [&] { return !done; }, over50);
    return stall;
}

void BM_PickStall(benchmark::State &state)
{
    const QString path = coverPath();
    QQuickView view;
    view.setSource(QUrl(QStringLiteral("data:text/plain,import QtQuick; Image { width: 160; height: 240; "
                                       "asynchronous: true; cache: false; fillMode: Image.PreserveAspectCrop; "
                                       "sourceSize.width: 160; sourceSize.height: 240 }")));
    if (!view.rootObject()) {
        state.SkipWithError("the picker's image could not be built");
        return;
    }
    // The photo page draws the picked file in a window shown long before:
    // the new window's first frame (the scene graph and its context being
    // set up) is not part of the pick.
    bool drawn = false;
    QObject::connect(&view, &QQuickWindow::frameSwapped, [&] { drawn = true; });
    view.show();
    QElapsedTimer firstFrame;
    firstFrame.start();
    while (!drawn && firstFrame.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    if (!drawn) {
        state.SkipWithError("the picker's window was never drawn");
        return;
    }
    QQuickItem *image = view.rootObject();
    qint64 worst = 0;
    int over50 = 0;
    // Without the cache each run reads the file again.
    for (auto _ : state) {
        image->setProperty("source", QUrl());
        QElapsedTimer total;
        total.start();
        worst = std::max(worst, largestGap([&] { image->setProperty("source", QUrl::fromLocalFile(path)); },
                                           [&] { return image->property("status").toInt() == 2; }, over50));
        state.SetIterationTime(double(total.nsecsElapsed()) / 1e9);
        if (image->property("status").toInt() != 1) {
            state.SkipWithError("the picked cover was not drawn");
            break;
        }
    }
    state.counters["max_stall_ms"] = double(worst);
    state.counters["stalls_over_50ms"] = over50;
}
BENCHMARK(BM_PickStall)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SaveAndConfirmStall(benchmark::State &state)
{
    Library lib;
    MediaFormProvider form(*lib.db, lib.covers);
    CoverImageProvider covers(lib.covers);
    QString thumbnail;
    qint64 savedId = -1;
    QObject::connect(&form, &MediaFormProvider::saveFinished, [&](qint64 id, const QString &source) {
        savedId = id;
        thumbnail = source;
    });
    qint64 saveWorst = 0, confirmWorst = 0;
    int over50 = 0, run = 0;
    for (auto _ : state) {
        fill(form, run++);
        QElapsedTimer total;
        total.start();
        saveWorst = std::max(saveWorst, largestGap([&] { form.startSave(); }, [&] { return form.saving(); }, over50));
        if (savedId < 0) {
            state.SkipWithError("the work was not saved");
            break;
        }
        confirmWorst = std::max(confirmWorst, confirmStall(covers, thumbnail, over50));
        state.SetIterationTime(double(total.nsecsElapsed()) / 1e9);
        form.resetMediaForm();
    }
    state.counters["save_max_stall_ms"] = double(saveWorst);
    state.counters["confirm_max_stall_ms"] = double(confirmWorst);
    state.counters["stalls_over_50ms"] = over50;
}
BENCHMARK(BM_SaveAndConfirmStall)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// One stored work selected for editing, with or without the 30 MB cover;
// `saved` holds the outcome of the last save.
struct EditScene {
    Library lib;
    MediaProvider media{*lib.db, lib.covers};
    MediaFormProvider form{*lib.db, lib.covers};
    bool saved = false;

    // False when the work could not be stored.
    bool store(bool withCover)
    {
        fill(form, 0);
        if (!withCover)
            form.clearImage();
        if (storeWork(form) < 0 || !media.retryMedia() || media.medias()->count() != 1)
            return false;
        media.setMediaSelected(media.medias()->get(0));
        QObject::connect(&media, &MediaProvider::selectedMediaSaved, [this](bool ok) { saved = ok; });
        return true;
    }
};

// The same 30 MB cover chosen on the cover edit screen of a stored work.
void BM_EditCoverStall(benchmark::State &state)
{
    EditScene scene;
    if (!scene.store(false)) {
        state.SkipWithError("the work to edit was not stored");
        return;
    }
    MediaProvider &media = scene.media;
    qint64 worst = 0;
    int over50 = 0;
    for (auto _ : state) {
        QElapsedTimer total;
        total.start();
        worst = std::max(worst, largestGap([&] { media.startSaveSelectedMedia(coverPath()); },
                                           [&] { return media.savingSelected(); }, over50));
        state.SetIterationTime(double(total.nsecsElapsed()) / 1e9);
        if (!scene.saved) {
            state.SkipWithError("the cover was not saved");
            break;
        }
    }
    state.counters["save_max_stall_ms"] = double(worst);
    state.counters["stalls_over_50ms"] = over50;
}
BENCHMARK(BM_EditCoverStall)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// A new title for a stored work whose cover is 30 MB: SQLite writes the
// whole row again, cover included. Argument 0: written by the writer run
// inline on this thread; 1: written on the database's writer thread
// (startSaveSelectedMedia without a new cover), as the edit screens do.
void BM_EditTitleStall(benchmark::State &state)
{
    const bool background = state.range(0) == 1;
    EditScene scene;
    if (!scene.store(true)) {
        state.SkipWithError("the work to edit was not stored");
        return;
    }
    MediaProvider &media = scene.media;
    qint64 worst = 0;
    int over50 = 0, run = 0;
    for (auto _ : state) {
        media.setSelectedName(QStringLiteral("Panorama, titre %1").arg(++run));
        QElapsedTimer total;
        total.start();
        if (background)
            worst = std::max(worst, largestGap([&] { media.startSaveSelectedMedia(QString()); },
                                               [&] { return media.savingSelected(); }, over50));
        else
            worst = std::max(worst,
                             largestGap(
                                 [&] {
                                     WorkDraft draft;
                                     draft.title = media.mediaSelected()->name();
                                     const MediaModel *work = media.mediaSelected();
                                     scene.saved = writeInline(*scene.lib.db, [&](WorkWriter &w, const auto &done) {
                                         w.update(work->id(), work->createdAt(), draft, done);
                                     });
                                 },
                                 [] { return false; }, over50));
        state.SetIterationTime(double(total.nsecsElapsed()) / 1e9);
        if (!scene.saved) {
            state.SkipWithError("the title was not saved");
            break;
        }
    }
    state.counters["save_max_stall_ms"] = double(worst);
    state.counters["stalls_over_50ms"] = over50;
}
BENCHMARK(BM_EditTitleStall)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// Deleting a work whose cover is 30 MB: SQLite reads the cover's pages to
// free them. Argument 0: by the writer run inline on this thread; 1: on the
// writer thread (startRemoveMedia), as the deletion dialog does.
void BM_DeleteStall(benchmark::State &state)
{
    const bool background = state.range(0) == 1;
    Library lib;
    MediaProvider media(*lib.db, lib.covers);
    MediaFormProvider form(*lib.db, lib.covers);
    // The provider sets the file up on its first turn of the event loop:
    // let it, so that the first deletion does not wait for it.
    QCoreApplication::processEvents();
    bool removed = false;
    QObject::connect(&media, &MediaProvider::mediaRemoved, [&](qint64, bool ok) { removed = ok; });
    qint64 worst = 0;
    int over50 = 0, run = 0;
    for (auto _ : state) {
        fill(form, run++);
        const qint64 id = storeWork(form);
        form.resetMediaForm();
        if (id < 0) {
            state.SkipWithError("the work to delete was not stored");
            break;
        }
        removed = false;
        QElapsedTimer total;
        total.start();
        if (background)
            worst = std::max(worst, largestGap([&] { media.startRemoveMedia(id); },
                                               [&] { return media.removingMedia(); }, over50));
        else
            worst = std::max(worst, largestGap(
                                        [&] {
                                            removed = writeInline(*lib.db, [&](WorkWriter &w, const auto &done) {
                                                w.remove(id, std::nullopt, done);
                                            });
                                        },
                                        [] { return false; }, over50));
        state.SetIterationTime(double(total.nsecsElapsed()) / 1e9);
        if (!removed) {
            state.SkipWithError("the work was not deleted");
            break;
        }
    }
    state.counters["max_stall_ms"] = double(worst);
    state.counters["stalls_over_50ms"] = over50;
}
BENCHMARK(BM_DeleteStall)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DirectSave(benchmark::State &state)
{
    Library lib;
    MediaFormProvider form(*lib.db, lib.covers);
    qint64 worst = 0;
    int run = 0;
    for (auto _ : state) {
        fill(form, run++);
        QElapsedTimer total;
        total.start();
        if (!writeInline(*lib.db, [&](WorkWriter &w, const auto &done) { w.create(form.draft(), done); })) {
            state.SkipWithError("the work was not saved");
            break;
        }
        form.imageThumbnailSource();
        worst = std::max(worst, total.elapsed());
        state.SetIterationTime(double(total.nsecsElapsed()) / 1e9);
        form.resetMediaForm();
    }
    state.counters["max_stall_ms"] = double(worst);
}
BENCHMARK(BM_DirectSave)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_IdleStall(benchmark::State &state) { measureIdleStall(state, 10000); }
BENCHMARK(BM_IdleStall)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    coverPath();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
