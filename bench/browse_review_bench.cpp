// The detail screen of a work whose review is a pasted book: about 1 MB of
// text in lines of some 80 characters, paragraphs of seven lines.
//
// BM_OpenDetailWithLongReview: one iteration builds the detail screen in a
// 1200 × 820 window and times until its first frame is rendered (the
// screen must open in well under 200 ms).
//
// BM_ScrollLongReview: with the screen open, scrolls 40 units per frame
// through the first 20,000 units of the review and reports frame times.
//
// Run under Xvfb or with QT_QPA_PLATFORM=offscreen.

#include "context/app_context.h"
#include "covers/cover_image_provider.h"
#include "platform/platform.h"
#include "providers/media_provider.h"
#include "quick_bench.h"
#include "themes/app_theme_light.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickView>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>

Q_IMPORT_QML_PLUGIN(TalvoPlugin)

using namespace talvo;

namespace {

struct Scene : BookScene {
    QString qml;
};

Scene &scene()
{
    static Scene s;
    if (s.view)
        return s;
    s.open(pastedBook());
    s.media->setMediaSelected(s.media->medias()->get(0));
    s.qml = QDir(benchFolder().path()).filePath("Detail.qml");
    QFile file(s.qml);
    if (file.open(QIODevice::WriteOnly))
        file.write("import QtQuick\nimport Talvo\nMediaView { width: 1200; height: 820 }\n");
    file.close();
    s.view->resize(1200, 820);
    s.view->show();
    return s;
}

void BM_OpenDetailWithLongReview(benchmark::State &state)
{
    Scene &s = scene();
    for (auto _ : state) {
        s.view->setSource(QUrl());
        QCoreApplication::processEvents();
        QElapsedTimer t;
        t.start();
        s.view->setSource(QUrl::fromLocalFile(s.qml));
        s.swapped = false;
        s.view->update();
        if (!s.view->rootObject() || !waitFor([&] { return s.swapped; })) {
            state.SkipWithError("the detail screen did not show");
            return;
        }
        state.SetIterationTime(t.nsecsElapsed() / 1e9);
    }
}
BENCHMARK(BM_OpenDetailWithLongReview)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ScrollLongReview(benchmark::State &state)
{
    Scene &s = scene();
    if (!s.view->rootObject())
        s.view->setSource(QUrl::fromLocalFile(s.qml));
    auto *list = s.view->rootObject()->findChild<QQuickItem *>(QStringLiteral("detailList"));
    if (!list) {
        state.SkipWithError("no review list");
        return;
    }
    std::vector<double> frames;
    for (auto _ : state) {
        double total = 0;
        for (double y = 0; y < 20000; y += 40) {
            QElapsedTimer t;
            t.start();
            list->setProperty("contentY", y);
            s.swapped = false;
            s.view->update();
            waitFor([&] { return s.swapped; });
            frames.push_back(t.nsecsElapsed() / 1e6);
            total += frames.back();
        }
        state.SetIterationTime(total / 1000.0);
    }
    std::sort(frames.begin(), frames.end());
    state.counters["frames"] = double(frames.size());
    state.counters["p95_ms"] = frames[size_t(double(frames.size()) * 0.95)];
    state.counters["max_ms"] = frames.back();
}
BENCHMARK(BM_ScrollLongReview)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv) { return runQuickBenchmarks(argc, argv); }
