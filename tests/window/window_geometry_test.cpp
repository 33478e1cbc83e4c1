// The root window opens where it was last closed, on a screen that still
// exists, and at a size that fits the screen on a first run.

#include "app_root.h"
#include "context/app_context.h"
#include "fixtures.h"
#include "platform/platform.h"
#include "window_geometry.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

using namespace talvo;

// GoogleTest finds PrintTo through the namespace of its argument. QRect is in the global one, so
// this function has to stay outside talvo to be used in failure messages.
inline void PrintTo(const QRect &r, std::ostream *out)
{
    *out << "QRect(" << r.x() << ", " << r.y() << ", " << r.width() << " x " << r.height() << ")";
}
// Needed for rectangles streamed with << after an expectation, which do not go through PrintTo by
// themselves.
inline std::ostream &operator<<(std::ostream &out, const QRect &r)
{
    PrintTo(r, &out);
    return out;
}

TEST(WindowGeometry, FitOnScreensKeepsThePlaceOnAScreenThatHasRoomForIt)
{
    const QRect wide(0, 0, 1920, 1080);
    const QRect side(1920, 0, 1280, 1024);
    const QSize minimum(360, 560);
    // Pulled back from the right edge: 1920 - 1200 = 720. Across two screens: x runs from 1700 to
    // 2600, 220 columns on the first and 680 on the second, so the window goes to the second and
    // its left edge moves to 1920. Centred: (1920 - 800) / 2 = 560 and (1080 - 600) / 2 = 240.
    // When the minimum and the screen disagree, the screen wins.
    struct Case {
        const char *what;
        QRect wanted;
        QList<QRect> areas;
        QRect expected;
    } cases[] = {
        {"already in place", {100, 80, 1200, 820}, {wide}, {100, 80, 1200, 820}},
        {"over the right edge is pulled back", {1000, 80, 1200, 820}, {wide}, {720, 80, 1200, 820}},
        {"above the top is pulled down", {100, -50, 800, 600}, {wide}, {100, 0, 800, 600}},
        {"taller than the screen shrinks to it", {100, 100, 800, 1500}, {wide}, {100, 0, 800, 1080}},
        {"on the second screen stays there", {2000, 100, 900, 700}, {wide, side}, {2000, 100, 900, 700}},
        {"across two screens goes to the one it covers most",
         {1700, 100, 900, 700},
         {wide, side},
         {1920, 100, 900, 700}},
        {"on a screen that is gone is centred on the primary one",
         {5000, 100, 800, 600},
         {wide, side},
         {560, 240, 800, 600}},
        {"smaller than the minimum grows", {100, 100, 200, 200}, {wide}, {100, 100, 360, 560}},
        {"a screen smaller than the minimum bounds it", {0, 0, 1200, 820}, {{0, 0, 320, 480}}, {0, 0, 320, 480}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(fitOnScreens(c.wanted, c.areas, minimum), c.expected) << c.what;
}

namespace {

// One run of the root window, with its settings in a file of the test's own.
Platform defaultPlatform()
{
    Platform platform;
    platform.registerDefaults();
    return platform;
}

struct RootRun {
    // Declared before the engine, which uses it until it is gone.
    AppContext context{defaultPlatform()};
    QQmlApplicationEngine engine;
    // Belongs to the engine. It stays null when the root did not load or the window was never
    // exposed, so tests check it before anything else.
    QQuickWindow *window = nullptr;

    explicit RootRun(const QString &settingsFile)
    {
        // The program's own start-up, once per process.
        static const bool setUp = [] {
            setupApplication(*qobject_cast<QApplication *>(QCoreApplication::instance()));
            return true;
        }();
        Q_UNUSED(setUp);
        // The settings object is handed over to loadRoot. A later run on the same path opens the
        // file anew and so reads what the earlier one saved.
        if (loadRoot(engine, context, std::make_unique<QSettings>(settingsFile, QSettings::IniFormat)))
            window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
        if (window && !QTest::qWaitForWindowExposed(window))
            window = nullptr;
    }
    // Moves the window as a user would: the change is delivered before
    // whatever comes next.
    bool moveTo(const QRect &place)
    {
        // A window already in place would send no change signal, and the wait below would run out.
        if (window->geometry() == place)
            return false;
        // Set up before the move so that the signal is not missed. It counts changes of x, so
        // `place` has to differ from the current position in x, not just in y or size.
        QSignalSpy moved(window, &QWindow::xChanged);
        window->setGeometry(place);
        return test::waitFor([&] { return moved.count() > 0 && window->geometry() == place; });
    }
};

QRect availableArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }

QSize firstRunSize()
{
    const QRect area = availableArea();
    // Nine tenths of the free area, or the preferred size where that is smaller, taken side by
    // side. An area of 1920 x 1080 gives a bound of 1728 x 972.
    return kPreferredWindowSize.boundedTo(QSize(area.width() * 9 / 10, area.height() * 9 / 10));
}

// A place that is not where a first run opens, inside the screen.
QRect aPlace()
{
    // The place has to fit the screen and respect kMinimumWindowSize. Otherwise it would be
    // adjusted at the next opening, and the tests that expect it back unchanged would fail.
    const QRect area = availableArea();
    return {area.x() + 30, area.y() + 20, 420, 570};
}

// One run in which the user moves the window to `place`, maximises it if
// asked, then closes it.
void runAndClose(const QString &settings, const QRect &place, bool maximise)
{
    // A failed ASSERT_TRUE returns from this function alone, which is why it returns void. The
    // caller goes on with its own checks.
    RootRun run(settings);
    ASSERT_TRUE(run.window);
    ASSERT_TRUE(run.moveTo(place));
    if (maximise) {
        run.window->showMaximized();
        // The state changes some time after the request. Closing before that could save a window
        // that is not yet maximised.
        ASSERT_TRUE(test::waitFor([&] { return run.window->windowStates() & Qt::WindowMaximized; }));
    }
    run.window->close();
}

} // namespace

TEST(WindowGeometry, FirstRunOpensAtThePreferredSizeWithRoomToSpareOnTheScreen)
{
    QTemporaryDir dir;
    RootRun run(dir.filePath("window.conf"));
    ASSERT_TRUE(run.window);
    EXPECT_EQ(run.window->size(), firstRunSize());
    // Frame included: nothing of the window is off the screen.
    EXPECT_TRUE(availableArea().contains(run.window->frameGeometry())) << run.window->frameGeometry();
    EXPECT_EQ(run.window->minimumSize(), kMinimumWindowSize);
}

TEST(WindowGeometry, TheWindowOpensWhereItWasClosed)
{
    QTemporaryDir dir;
    const QString settings = dir.filePath("window.conf");
    const QRect place = aPlace();
    // The whole first run, engine and context included, is gone when this returns, so the second
    // one starts from the settings file alone.
    runAndClose(settings, place, false);
    RootRun second(settings);
    ASSERT_TRUE(second.window);
    EXPECT_EQ(second.window->geometry(), place);
    EXPECT_FALSE(second.window->windowStates() & Qt::WindowMaximized);
}

TEST(WindowGeometry, AMaximisedWindowComesBackMaximisedAndKeepsItsFormerPlace)
{
    QTemporaryDir dir;
    const QString settings = dir.filePath("window.conf");
    const QRect place = aPlace();
    runAndClose(settings, place, true);
    {
        // Closed again while still maximised: the place to come back to
        // must not become the maximised one.
        RootRun second(settings);
        ASSERT_TRUE(second.window);
        EXPECT_TRUE(second.window->windowStates() & Qt::WindowMaximized);
        second.window->close();
    }
    // The file is read through initialProperties because the geometry of a maximised window would
    // not show the place kept for later.
    QSettings saved(settings, QSettings::IniFormat);
    const QVariantMap properties = WindowGeometry::initialProperties(saved);
    EXPECT_EQ(QRect(properties.value("x").toInt(), properties.value("y").toInt(), properties.value("width").toInt(),
                    properties.value("height").toInt()),
              place);
    EXPECT_EQ(properties.value("visibility").toInt(), int(QWindow::Maximized));
}

TEST(WindowGeometry, AnUnreadableOrLostPlaceStillOpensTheWindowOnTheScreen)
{
    const QRect area = availableArea();
    const QSize firstRun = firstRunSize();
    // Text and an empty rectangle count as no saved place, so the first-run size applies. A valid
    // rectangle that lies off the screens keeps its 400 x 570 and just its position changes.
    struct Case {
        const char *what;
        QVariant saved;
        QSize expectedSize;
    } cases[] = {
        {"not a rectangle", QStringLiteral("garbage"), firstRun},
        {"an empty rectangle", QRect(10, 10, 0, 0), firstRun},
        {"far off every screen", QRect(area.right() + 5000, area.bottom() + 5000, 400, 570), QSize(400, 570)},
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        {
            // Destroyed at the end of the inner block, which writes the value to disk before
            // RootRun opens the same file.
            QSettings written(dir.filePath("window.conf"), QSettings::IniFormat);
            written.setValue("window/geometry", c.saved);
        }
        RootRun run(dir.filePath("window.conf"));
        ASSERT_TRUE(run.window) << c.what;
        EXPECT_EQ(run.window->size(), c.expectedSize) << c.what;
        EXPECT_TRUE(area.contains(run.window->frameGeometry())) << c.what;
    }
}

TEST(WindowGeometry, TheApplicationIdNamesTheSettingsButLeavesTheDocumentsFolder)
{
    const Platform platform = defaultPlatform();
    // Both paths are noted before the identity is set. The application's name goes into the
    // settings paths, and the checks at the end show that it changes neither of these two.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString database = platform.databasePath();
    setApplicationIdentity();
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("app.talvo.Talvo"));
    EXPECT_TRUE(QSettings().fileName().endsWith(QStringLiteral("/app.talvo/Talvo.conf")))
        << QSettings().fileName().toStdString();
    EXPECT_TRUE(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)
                    .endsWith(QStringLiteral("/app.talvo/Talvo")));
    EXPECT_EQ(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), documents);
    EXPECT_EQ(platform.databasePath(), database);
    EXPECT_EQ(database, QDir(QDir::homePath()).filePath("Documents/library.db"));
}
