// The two screens that edit a review, on a work whose review is a pasted
// book of 1 MB, in a 1200 × 820 window: "Modifier l'évaluation"
// (/update_review) and the wishlist review (/update_wishlist, which starts
// empty: the book is pasted into it).
//
// BM_OpenReviewEdit: from the push until the first frame that shows the
// screen with the review in its field (target: under 200 ms). The screen
// then goes on sliding in.
// BM_OpenReviewEditUntilSettled: the same until the navigator's slide-in
// (400 ms in the Basic style) has ended: how far frames lag behind it.
// BM_PasteIntoWishlistReview: Ctrl+V of the book into the empty wishlist
// review until the frame that shows its end.
// BM_Keystroke: one character typed at the end of the review until the
// frame that shows it (target: one frame), on each screen.
// BM_Confirm: from the confirm button until the work is stored and the
// screen has gone (target: under 200 ms), on each screen.
//
// Run under Xvfb or with QT_QPA_PLATFORM=offscreen.

#include "context/app_context.h"
#include "platform/platform.h"
#include "providers/media_provider.h"
#include "quick_bench.h"
#include "themes/app_theme_light.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickView>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>

Q_IMPORT_QML_PLUGIN(TalvoPlugin)

using namespace talvo;

namespace {

struct Scene : BookScene {
    QObject *navigator = nullptr;
    QString review = pastedBook();
};

Scene &scene()
{
    static Scene s;
    if (s.view)
        return s;
    s.open(s.review);
    // A navigator and a message area, as the root window has them.
    const QString qml = QDir(benchFolder().path()).filePath("Root.qml");
    QFile file(qml);
    if (file.open(QIODevice::WriteOnly))
        file.write("import QtQuick\nimport QtQuick.Controls\nimport Talvo\n"
                   "Item { width: 1200; height: 820; readonly property QtObject navigator: Navigator\n"
                   "  StackView { id: stack; anchors.fill: parent; initialItem: Item {} }\n"
                   "  SnackbarHost { id: snackbar }\n"
                   "  Component.onCompleted: Navigator.attach(stack, snackbar, null) }\n");
    file.close();
    s.view->setSource(QUrl::fromLocalFile(qml));
    s.navigator = s.view->rootObject() ? s.view->rootObject()->property("navigator").value<QObject *>() : nullptr;
    if (!s.navigator) {
        std::fprintf(stderr, "the scene did not load\n");
        std::exit(1);
    }
    s.view->resize(1200, 820);
    s.view->show();
    s.view->requestActivate();
    return s;
}

QQuickItem *stack() { return qvariant_cast<QQuickItem *>(scene().navigator->property("stack")); }

int depth() { return stack()->property("depth").toInt(); }

QQuickItem *top() { return qvariant_cast<QQuickItem *>(stack()->property("currentItem")); }

QQuickItem *field() { return top() ? top()->findChild<QQuickItem *>(QStringLiteral("reviewField")) : nullptr; }

// The piece of the review that holds the keyboard.
QQuickItem *focusedPiece() { return scene().view->activeFocusItem(); }

// Runs `act`, then waits for `done` and the frame after it.
double timeToFrame(const std::function<void()> &act, const std::function<bool()> &done)
{
    Scene &s = scene();
    QElapsedTimer t;
    t.start();
    act();
    if (!waitFor(done))
        return -1;
    s.swapped = false;
    s.view->update();
    if (!waitFor([&] { return s.swapped; }))
        return -1;
    return t.nsecsElapsed() / 1e6;
}

void selectWork(StatusEnum status)
{
    Scene &s = scene();
    s.media->loadMedia();
    s.media->loadWishlist();
    MediaListModel *list = status == StatusEnum::Desired ? s.media->wishlist() : s.media->medias();
    waitFor([&] { return list->count() == 1; });
    s.media->setMediaSelected(list->get(0));
}

// Opens `route` on the book's work (wished-for or not) and waits until it
// shows `expected` in its field: the time to that frame. Returns once the
// navigator's slide-in has ended, or with the slide included when `settled`.
double open(const char *route, StatusEnum status, const QString &expected, bool settled = false)
{
    Scene &s = scene();
    {
        SQLite::Statement put(s.context->database().connection(), "UPDATE media SET status = ?, review = ?");
        put.bind(1, statusIndex(status));
        put.bind(2, s.review.toStdString());
        put.exec();
    }
    selectWork(status);
    const auto slideEnded = [] { return !stack()->property("busy").toBool(); };
    const double shown = timeToFrame(
        [&] { QMetaObject::invokeMethod(s.navigator, "pushNamed", Q_ARG(QVariant, QString::fromLatin1(route))); },
        [&] {
            return depth() == 2 && field() && field()->property("textArea").value<QQuickItem *>() &&
                   field()->property("text").toString().size() == expected.size() && (!settled || slideEnded());
        });
    waitFor(slideEnded);
    return shown;
}

void closeTop()
{
    QMetaObject::invokeMethod(scene().navigator, "pop");
    waitFor([] { return depth() == 1 && !stack()->property("busy").toBool(); });
}

void sendKey(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(scene().view, &press);
    QCoreApplication::sendEvent(scene().view, &release);
}

// A character typed at the end of the review, until the frame that shows it.
double keystroke()
{
    QMetaObject::invokeMethod(field(), "focusPiece", Q_ARG(QVariant, 1 << 30), Q_ARG(QVariant, -1));
    waitFor([] { return focusedPiece() && focusedPiece()->objectName() == QLatin1String("textArea"); });
    QQuickItem *piece = focusedPiece();
    const int before = piece->property("length").toInt();
    return timeToFrame([] { sendKey(Qt::Key_X, Qt::NoModifier, QStringLiteral("x")); },
                       [&] { return piece->property("length").toInt() == before + 1; });
}

// The book pasted with Ctrl+V into the empty review, until the frame that
// shows its end.
double paste()
{
    QGuiApplication::clipboard()->setText(scene().review);
    QMetaObject::invokeMethod(field(), "focusPiece", Q_ARG(QVariant, 0), Q_ARG(QVariant, 0));
    const QString end = scene().review.right(40);
    return timeToFrame([] { sendKey(Qt::Key_V, Qt::ControlModifier, QString()); },
                       [&] { return focusedPiece() && focusedPiece()->property("text").toString().endsWith(end); });
}

double confirm()
{
    QQuickItem *screen = top();
    auto *button = screen->findChild<QQuickItem *>(QStringLiteral("confirmButton"));
    if (!button)
        button = screen->findChild<QQuickItem *>(QStringLiteral("mainButton"));
    if (!button)
        return -1;
    return timeToFrame([&] { QMetaObject::invokeMethod(button, "clicked"); },
                       [&] { return depth() == 1 && !scene().media->savingSelected(); });
}

void report(benchmark::State &state, double ms)
{
    if (ms < 0) {
        state.SkipWithError("the screen did not answer");
        return;
    }
    state.SetIterationTime(ms / 1000);
}

// Times `step` on a screen made ready by `prepare`, then leaves it.
void timeOnScreen(benchmark::State &state, const std::function<void()> &prepare, const std::function<double()> &step,
                  bool leave = true)
{
    for (auto _ : state) {
        prepare();
        report(state, step());
        if (leave)
            closeTop();
    }
}

void openReviewEdit() { open("/update_review", StatusEnum::Finished, scene().review); }

// The wishlist review starts empty: the book is pasted into it.
void openWishlistWithBook()
{
    open("/update_wishlist", StatusEnum::Desired, QString());
    paste();
}

void openReviewEditTyped()
{
    openReviewEdit();
    keystroke();
}

void BM_OpenReviewEdit(benchmark::State &state)
{
    timeOnScreen(
        state, [] {}, [] { return open("/update_review", StatusEnum::Finished, scene().review); });
}
BENCHMARK(BM_OpenReviewEdit)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OpenReviewEditUntilSettled(benchmark::State &state)
{
    timeOnScreen(
        state, [] {}, [] { return open("/update_review", StatusEnum::Finished, scene().review, true); });
}
BENCHMARK(BM_OpenReviewEditUntilSettled)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PasteIntoWishlistReview(benchmark::State &state)
{
    timeOnScreen(
        state, [] { open("/update_wishlist", StatusEnum::Desired, QString()); }, paste);
}
BENCHMARK(BM_PasteIntoWishlistReview)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Keystroke(benchmark::State &state, void (*openScreen)())
{
    openScreen();
    timeOnScreen(
        state, [] {}, keystroke, false);
    closeTop();
}
BENCHMARK_CAPTURE(BM_Keystroke, review_edit, openReviewEdit)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK_CAPTURE(BM_Keystroke, wishlist_review, openWishlistWithBook)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

void BM_Confirm(benchmark::State &state, void (*prepare)()) { timeOnScreen(state, prepare, confirm, false); }
BENCHMARK_CAPTURE(BM_Confirm, review_edit, openReviewEditTyped)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_Confirm, wishlist_review, openWishlistWithBook)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace

int main(int argc, char **argv) { return runQuickBenchmarks(argc, argv); }
