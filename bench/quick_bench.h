#pragma once

// What the benchmarks that show screens share: a folder of their own, a
// wait that keeps the event loop turning, a view over the program's QML
// module, a pasted book of a megabyte, and the start of the program.

#include "context/app_context.h"
#include "platform/platform.h"
#include "providers/media_provider.h"
#include "themes/app_theme_light.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QQuickView>
#include <QTemporaryDir>

#include <SQLiteCpp/SQLiteCpp.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

// $TALVO_BENCH_WORKS, or `fallback` when unset or not a positive number.
inline int benchWorkCount(int fallback)
{
    bool set = false;
    const int n = qEnvironmentVariableIntValue("TALVO_BENCH_WORKS", &set);
    return set && n > 0 ? n : fallback;
}

// Where a data set named `name` is cached: $TALVO_BENCH_DIR/<name>.
inline QString benchDataDir(const QString &name)
{
    return QDir(qEnvironmentVariable("TALVO_BENCH_DIR", "/tmp/talvo-bench")).filePath(name);
}

inline QTemporaryDir &benchFolder()
{
    static QTemporaryDir dir;
    return dir;
}

inline bool waitFor(const std::function<bool()> &done, int timeoutMs = 60000)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// About 1 MB of text in lines of some 70 characters, paragraphs of seven
// lines.
inline QString pastedBook()
{
    QString review;
    const QString line = QStringLiteral("Une phrase de critique assez longue pour remplir une ligne entière. ");
    for (int i = 0; review.size() < 1000000; ++i)
        review += i % 7 == 6 ? line + QLatin1Char('\n') : line;
    return review;
}

// A library of one work, "Roman", whose review is `review`.
inline void addBookWork(talvo::AppDatabase &db, const QString &review)
{
    db.insertDefaults();
    SQLite::Statement add(db.connection(), "INSERT INTO media (name, rating, status, review, media_type_id, "
                                           "created_at, user_id) VALUES ('Roman', 4, 0, ?, 1, 1700000000, 1)");
    add.bind(1, review.toStdString());
    add.exec();
}

// A white view on `context`'s state holders and the program's look; `swapped`
// is set at each frame shown. The module's types are known to its engine
// once this returns.
inline QQuickView *makeQuickView(talvo::AppContext &context, bool &swapped)
{
    auto *view = new QQuickView;
    QQmlEngine *engine = view->engine();
    engine->addImportPath(QStringLiteral("qrc:/"));
    context.attach(*engine);
    talvo::installLook(*engine);
    view->setResizeMode(QQuickView::SizeRootObjectToView);
    view->setColor(Qt::white);
    QObject::connect(view, &QQuickWindow::frameSwapped, [&swapped] { swapped = true; });
    QQmlComponent importer(engine);
    importer.setData("import QtQuick\nimport Talvo\nItem {}\n", QUrl());
    std::unique_ptr<QObject> imported(importer.create());
    return view;
}

// A window over a library of one work whose review is `review`, once that
// work is listed. Exits the benchmark when the work does not load.
struct BookScene {
    std::unique_ptr<talvo::AppContext> context;
    QQuickView *view = nullptr;
    talvo::MediaProvider *media = nullptr;
    bool swapped = false;

    void open(const QString &review)
    {
        talvo::Platform platform;
        platform.documentsDir = [] { return benchFolder().path(); };
        context = std::make_unique<talvo::AppContext>(std::move(platform));
        addBookWork(context->database(), review);
        view = makeQuickView(*context, swapped);
        media = view->engine()->singletonInstance<talvo::MediaProvider *>(qmlTypeId("Talvo", 1, 0, "MediaProvider"));
        if (!media || !waitFor([&] { return media->medias()->count() == 1; })) {
            std::fprintf(stderr, "the work did not load\n");
            std::exit(1);
        }
    }
};

inline int runQuickBenchmarks(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QApplication app(argc, argv);
    talvo::AppThemeLight::buildLightTheme();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
