// The program as a desktop starts it: its command line, and one window per
// library however many times it is started.

#include "app_root.h"
#include "desktop/single_instance.h"
#include "filled_library.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QWindow>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

using namespace talvo;
using talvo::test::waitFor;

namespace {

// A start of the real program in `home`, with its own runtime folder.
struct Start {
    QProcess process;
    // Both streams gather here across calls to read(), which empties the process's own buffers. A
    // check on out or err sees just what has been read so far, so finish() or read() has to come
    // first.
    QString out;
    QString err;

    // An empty workingFolder means home. The start is checked with EXPECT because a constructor
    // returns no value, which rules out ASSERT.
    Start(const QString &home, const QStringList &arguments, const QString &workingFolder = {})
    {
        // The rest of the environment is kept. HOME and the XDG folders are redirected together,
        // so a start doesn't mix the temporary home with the real user's folders.
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home);
        env.insert("XDG_CONFIG_HOME", home + "/.config");
        env.insert("XDG_DATA_HOME", home + "/.local/share");
        env.insert("XDG_RUNTIME_DIR", home + "/run");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        QDir().mkpath(home + "/run");
        // mkpath() gives the folder default permissions, so they are narrowed to the owner
        // afterwards, before the program starts and looks at it.
        QFile::setPermissions(home + "/run", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        process.setProcessEnvironment(env);
        // A relative file argument is resolved against this folder by the started program, not
        // against the folder of the test.
        process.setWorkingDirectory(workingFolder.isEmpty() ? home : workingFolder);
        process.start(TALVO_BINARY, arguments);
        EXPECT_TRUE(process.waitForStarted());
    }
    ~Start()
    {
        // A test that leaves early through ASSERT still stops its process here. Tests declare the
        // temporary home before the Start, so the process is gone before its folder is deleted.
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }
    void read()
    {
        out += QString::fromUtf8(process.readAllStandardOutput());
        err += QString::fromUtf8(process.readAllStandardError());
    }
    // Its exit status once it ended by itself, or -1 when still running.
    // This process's events are served meanwhile (it may be the window the
    // start talks to).
    int finish(int ms = 30000)
    {
        // waitFor() is used rather than QProcess's blocking wait, which would leave a window in
        // this process unable to reply. A crash gives -1 as well, so an expected status of 0 or 2
        // also proves a normal exit.
        const bool ended = waitFor([&] { return process.state() == QProcess::NotRunning; }, ms);
        read();
        return ended && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }
    bool waitForOutput(const QString &text, int ms = 30000)
    {
        // The search covers everything gathered so far, so a text that arrives split over two
        // reads is still found. Either stream will do, and the process may go on running
        // afterwards.
        return waitFor(
            [&] {
                // Waits at most 50 ms at a time, so that waitFor() regains control to test its own
                // limit.
                process.waitForReadyRead(50);
                read();
                return out.contains(text) || err.contains(text);
            },
            ms);
    }
};

QString libraryIn(const QString &home) { return home + "/Documents/library.db"; }

// Whether a process answers on the socket (a file left behind refuses).
bool listening(const QString &socket)
{
    // The probe sends nothing and disconnects when it goes out of scope, so a live window sees a
    // connection that brings no request.
    QLocalSocket probe;
    probe.connectToServer(socket);
    return probe.waitForConnected(200);
}

} // namespace

TEST(CommandLine, HelpVersionAndUnknownOptionsAnswerWithoutAWindow)
{
    struct Case {
        QStringList arguments;
        int status;
        QStringList out; // each must be in standard output
        QString err;     // in standard error
    };
    const QString version = QStringLiteral("Talvo " TALVO_VERSION);
    const QStringList every{"-h, --help", "-v, --version", "--import FICHIER", "--dry-run", "Codes de sortie"};
    // Status 0 goes with an answer on standard output and 2 with a misuse explained on standard
    // error. The last two rows are known options used wrongly: one without its companion, one
    // without its value.
    const Case cases[] = {
        {{"--help"}, 0, every, {}},
        {{"-h"}, 0, every, {}},
        {{"--version"}, 0, {version}, {}},
        {{"-v"}, 0, {version}, {}},
        {{"--bogus"}, 2, {}, "option inconnue : --bogus"},
        {{"-x", "file.csv"}, 2, {}, "option inconnue : -x"},
        {{"--dry-run"}, 2, {}, "--dry-run ne s'emploie qu'avec --import"},
        {{"--import"}, 2, {}, "l'option --import attend un fichier"},
    };
    for (const Case &c : cases) {
        // A new home for each case, so that a library created by one case can't be mistaken for
        // the work of another.
        QTemporaryDir home;
        Start run(home.path(), c.arguments);
        // finish() also collects the output, so it must come before the checks on out and err.
        EXPECT_EQ(run.finish(), c.status) << c.arguments.join(' ').toStdString() << run.err.toStdString();
        for (const QString &text : c.out)
            EXPECT_TRUE(run.out.contains(text)) << text.toStdString() << " in " << run.out.toStdString();
        // A row with an empty err makes no demand on standard error; it doesn't require silence
        // there.
        if (!c.err.isEmpty()) {
            EXPECT_TRUE(run.err.contains(c.err)) << run.err.toStdString();
        }
        // No window ever opened: no library was created.
        EXPECT_FALSE(QFile::exists(libraryIn(home.path()))) << c.arguments.join(' ').toStdString();
    }
    // Checks the built-in version itself: three numbers and nothing after them. "Talvo 1.2.3"
    // would match, "Talvo 1.2" or "Talvo 1.2.3-rc" would not.
    EXPECT_TRUE(QRegularExpression("^Talvo \\d+\\.\\d+\\.\\d+$").match(version).hasMatch()) << version.toStdString();
}

using OneWindow = talvo::test::FilledLibrary;

// The first window lives in this process, so its focus and state can be read directly, while the
// later starts are real processes that reach it through the socket.
TEST_F(OneWindow, AFileGivenToASecondStartOpensItsPreviewInTheFirstWindowBroughtForward)
{
    start();
    // This window answers later starts as the program's own does.
    SingleInstance instance(databasePath(), home.filePath("run"));
    QDir().mkpath(home.filePath("run"));
    // Serving means this instance took the socket. With another outcome the starts below would
    // have nobody here to talk to.
    ASSERT_EQ(instance.start({}), SingleInstance::Outcome::Serving);
    acceptOpenRequests(ui->engine(), {}, &instance);

    // Another window has the focus, and the Talvo one is minimised.
    QWindow other;
    other.resize(200, 200);
    other.show();
    other.requestActivate();
    ui->window()->showMinimized();
    // The other window must really hold the focus first, otherwise the later focus check could
    // pass without the Talvo window having been brought forward.
    ASSERT_TRUE(waitFor([&] { return QGuiApplication::focusWindow() == &other; }));

    writeFile("to_read.csv", "Book Id,Title,Author,My Rating,Exclusive Shelf\n1,Solaris,Stanislaw Lem,0,to-read\n");
    // Given relative to the second start's working folder.
    Start second(home.path(), {"to_read.csv"});
    EXPECT_EQ(second.finish(), 0) << second.out.toStdString() << second.err.toStdString();
    // This message would mean that the second start tried to open the library itself instead of
    // handing its file over.
    EXPECT_FALSE(second.out.contains("La base de données est déjà utilisée"));

    ASSERT_TRUE(ui->waitName("ImportView"));
    EXPECT_TRUE(ui->waitText(QString::fromUtf8("1 oeuvre à ajouter")));
    EXPECT_TRUE(waitFor([&] { return QGuiApplication::focusWindow() == ui->window(); }));
    EXPECT_FALSE(ui->window()->windowStates() & Qt::WindowMinimized);
    // The fixture's three works are still alone; a completed import would have made it 4.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM media").toInt(), 3) << "the preview writes nothing";

    // A start without a file only brings the window forward.
    other.requestActivate();
    // Focus is taken away again, so that the check after the third start doesn't pass on what the
    // second one did.
    ASSERT_TRUE(waitFor([&] { return QGuiApplication::focusWindow() == &other; }));
    Start third(home.path(), {});
    EXPECT_EQ(third.finish(), 0);
    EXPECT_TRUE(waitFor([&] { return QGuiApplication::focusWindow() == ui->window(); }));
}

TEST(OneWindowProcess, TheFileOfTheFirstStartIsPreviewedAndASecondStartEndsAtOnce)
{
    QTemporaryDir home;
    QDir().mkpath(home.filePath("Documents"));
    {
        // The block closes this process's use of the library before the program is started on it.
        AppDatabase db([path = libraryIn(home.path())] { return path; });
        db.insertDefaultUser();
        db.insertDefaultCategories();
        db.insertDefaultMediaTypes();
        // Needs the row added by insertDefaultUser(): on an empty table the update would succeed
        // and change nothing.
        db.connection().exec("UPDATE users SET intro = 1");
    }
    QDir().mkpath(home.filePath("exports"));
    QFile csv(home.filePath("exports/list.csv"));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write("Book Id,Title,Author,My Rating,Exclusive Shelf\n1,Ubik,Philip K. Dick,4,read\n");
    // Closing flushes the line to disk before the first start reads the file.
    csv.close();

    Start first(home.path(), {"list.csv"}, home.filePath("exports"));
    // The argument was just "list.csv" and the expected text holds the full path, so this also
    // shows that it was resolved against exports. Waiting here keeps the second start from running
    // before the first has got this far.
    EXPECT_TRUE(first.waitForOutput("Import file given: " + home.filePath("exports/list.csv")))
        << first.out.toStdString();

    Start second(home.path(), {});
    EXPECT_EQ(second.finish(), 0) << second.out.toStdString() << second.err.toStdString();
    EXPECT_FALSE(second.out.contains("Database path")) << "the second start opened no window";
    // The library was seeded without any work, so importing the single line of the file would give
    // 1.
    EXPECT_EQ(test::fileScalar(libraryIn(home.path()), "SELECT COUNT(*) FROM media").toInt(), 0)
        << "the preview writes nothing";
}

TEST(OneWindowProcess, ASocketLeftByAKilledWindowIsTakenOverByTheNextStart)
{
    QTemporaryDir home;
    // This temporary instance is never started; it just computes the socket's path. It must get
    // the same library and runtime folder as the child processes, or the test would watch a
    // different socket.
    const QString socket = SingleInstance(libraryIn(home.path()), home.filePath("run")).socketPath();
    {
        Start first(home.path(), {});
        ASSERT_TRUE(waitFor([&] { return listening(socket); }, 30000));
        // Listening isn't enough: a kill before the library is filled would hand the next start a
        // half-prepared file and test something else.
        ASSERT_TRUE(test::waitForSeededFile(libraryIn(home.path())));
        ::kill(static_cast<pid_t>(first.process.processId()), SIGKILL);
        // Once the process has ended, its end of the socket is closed, which the refusal checked
        // below depends on.
        first.process.waitForFinished();
    }
    ASSERT_TRUE(QFile::exists(socket)) << "a killed process leaves its socket behind";
    ASSERT_FALSE(listening(socket));

    Start next(home.path(), {});
    ASSERT_TRUE(waitFor([&] { return listening(socket); }, 30000)) << next.out.toStdString() << next.err.toStdString();
    // The next start answers in its turn: a third one hands over and ends.
    Start third(home.path(), {});
    EXPECT_EQ(third.finish(), 0) << third.out.toStdString() << third.err.toStdString();
    // The third start ended with 0 while this one kept running, so it was the third that gave way.
    EXPECT_EQ(next.process.state(), QProcess::Running);
    next.read();
    EXPECT_FALSE(next.out.contains("La base de données est déjà utilisée")) << next.out.toStdString();
}

TEST(OneWindowProcess, AWindowThatDoesNotAnswerLeavesTheSecondStartOnTheBusyLibrary)
{
    QTemporaryDir home;
    QDir().mkpath(home.filePath("Documents"));
    // The socket is created below, before any Start has made this folder.
    QDir().mkpath(home.filePath("run"));
    {
        AppDatabase db([path = libraryIn(home.path())] { return path; });
        db.insertDefaultUser();
    }
    // A window that holds the library and listens, but is stuck: it takes
    // the connection and never answers.
    const int fd = ::open(QFile::encodeName(libraryIn(home.path())).constData(), O_RDONLY | O_CLOEXEC);
    // Close-on-exec keeps the child from inheriting the descriptor. The lock lasts as long as the
    // descriptor stays open, hence the close at the very end.
    ASSERT_GE(fd, 0);
    // LOCK_NB makes a library still held elsewhere fail the test at once instead of hanging it.
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    QLocalServer stuck;
    // Nothing here takes the pending connections or reads from them, so the second start can
    // connect but gets no reply.
    ASSERT_TRUE(stuck.listen(SingleInstance(libraryIn(home.path()), home.filePath("run")).socketPath()));

    Start second(home.path(), {});
    // The longer limit leaves room for the second start to give up on the silent window before it
    // tries the library and reports it busy.
    EXPECT_TRUE(
        second.waitForOutput(QString::fromUtf8("La base de données est déjà utilisée par un autre processus."), 60000))
        << second.out.toStdString() << second.err.toStdString();
    ::close(fd);
}

namespace {

// The entries of the open menu, in order, as a screen reader names them.
QStringList menuEntries(QQuickWindow *window)
{
    // Callers wait for the menu to be open first, since entries that aren't visible are left out
    // of the list.
    QStringList names;
    QObject *menu = window->findChild<QObject *>("homeActionsMenu");
    for (int i = 0; i < menu->property("count").toInt(); ++i) {
        // Stays null if the call below fails, and the entry is then skipped.
        QQuickItem *item = nullptr;
        QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem *, item), Q_ARG(int, i));
        if (!item || !item->isVisible())
            continue;
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(item);
        EXPECT_TRUE(iface && iface->role() == QAccessible::MenuItem);
        names << (iface ? iface->text(QAccessible::Name) : QString());
        // The label shows whole: the item is as wide as its label needs.
        auto *label = item->property("contentItem").value<QQuickItem *>();
        // Half a pixel is allowed for rounding: a label needing 120.3 passes in a width of 120,
        // one needing 121 does not.
        EXPECT_LE(label->implicitWidth(), label->width() + 0.5) << names.last().toStdString();
    }
    return names;
}

} // namespace

using HomeMenu = talvo::test::FilledLibrary;

TEST_F(HomeMenu, TheTitleBarsLastButtonOpensTheMenuByKeyboardAndItsEntriesAreNamed)
{
    const QStringList expected{"Bilan",
                               QString::fromUtf8("Importer depuis un fichier…"),
                               "Exporter en CSV",
                               QString::fromUtf8("Copier la base de données"),
                               QString::fromUtf8("Sauvegardes…"),
                               QString::fromUtf8("À propos de Talvo"),
                               "Quitter"};
    start();
    // A narrow and a wide window. Each pass has to end back on the home screen with nothing open,
    // because the next one starts from there.
    for (const QSize size : {QSize(600, 760), QSize(1100, 820)}) {
        ui->window()->resize(size);
        settle();
        QQuickItem *more = ui->byName("homeMoreButton");
        ASSERT_TRUE(more);
        // Last of the title bar's buttons, after search and add.
        EXPECT_GT(more->mapToScene({}).x(), ui->byName("homeAddButton")->mapToScene({}).x());
        // As when a screen reader runs.
        QAccessible::setActive(true);
        QAccessibleInterface *access = QAccessible::queryAccessibleInterface(more);
        ASSERT_TRUE(access);
        EXPECT_EQ(access->text(QAccessible::Name), QString::fromUtf8("Plus d'actions"));
        EXPECT_EQ(access->role(), QAccessible::Button);

        // Reached with Tab, opened with Space; the first entry is highlighted.
        more->forceActiveFocus(Qt::TabFocusReason);
        ui->key(Qt::Key_Space);
        QObject *menu = ui->window()->findChild<QObject *>("homeActionsMenu");
        // "opened" turns true once the opening transition is over, so the arrow keys below don't
        // arrive too early.
        ASSERT_TRUE(waitFor([&] { return menu->property("opened").toBool(); }));
        EXPECT_EQ(menu->property("currentIndex").toInt(), 0);
        EXPECT_EQ(menuEntries(ui->window()), expected);
        // Inside the window, whole.
        auto *menuItem = menu->property("contentItem").value<QQuickItem *>();
        // The menu's own coordinates are turned into the scene's, which can be compared with the
        // window's width.
        const QRectF box = menuItem->mapRectToScene(QRectF(0, 0, menuItem->width(), menuItem->height()));
        EXPECT_GE(box.left(), 0);
        EXPECT_LE(box.right(), ui->window()->width());
        shot(QStringLiteral("home-menu-%1").arg(size.width()));

        // Down to "À propos de Talvo", Enter: the About screen.
        for (int i = 0; i < expected.indexOf(QString::fromUtf8("À propos de Talvo")); ++i)
            ui->key(Qt::Key_Down);
        // The entry is at index 5 in the expected list, so five presses of Down take the highlight
        // from 0 to it. The list was compared with the real menu above, which is what makes this
        // count reliable.
        ui->key(Qt::Key_Return);
        ASSERT_TRUE(ui->waitName("AboutView"));
        EXPECT_TRUE(ui->waitText(QStringLiteral("Version " TALVO_VERSION)));
        EXPECT_TRUE(ui->byText(QDir::toNativeSeparators(databasePath())));
        QQuickItem *sizeLine = ui->byName("aboutDatabaseSize");
        ASSERT_TRUE(sizeLine);
        // Just the end of the line is compared, as what precedes the number of works is left free
        // to vary.
        EXPECT_TRUE(sizeLine->property("text").toString().endsWith(QString::fromUtf8("·   3 oeuvres")))
            << sizeLine->property("text").toString().toStdString();
        EXPECT_TRUE(ui->scrollToText("Ctrl+Q"));
        settle();
        shot(QStringLiteral("about-%1").arg(size.width()));
        ui->key(Qt::Key_Escape);
        ASSERT_TRUE(ui->waitGone("AboutView"));
        settle();
    }
}

TEST_F(HomeMenu, TheTitlesMenuKeyOpensTheSameMenuAndQuitClosesTheWindow)
{
    start();
    QQuickItem *title = ui->byName("homeTitle");
    ASSERT_TRUE(title);
    // A key press goes to the item with the focus, so the title needs it before the Menu key is
    // sent.
    title->forceActiveFocus(Qt::TabFocusReason);
    ui->key(Qt::Key_Menu);
    QObject *menu = ui->window()->findChild<QObject *>("homeActionsMenu");
    ASSERT_TRUE(waitFor([&] { return menu->property("opened").toBool(); }));
    // As many entries as in the list the previous test compares by name.
    EXPECT_EQ(menuEntries(ui->window()).size(), 7);
    ASSERT_TRUE(ui->clickName("homeQuit"));
    EXPECT_TRUE(waitFor([&] { return !ui->window()->isVisible(); }));
}

TEST_F(HomeMenu, CtrlQClosesTheWindowEvenWithASheetOpen)
{
    start();
    ASSERT_TRUE(ui->clickName("homeAddButton"));
    // The sheet must be open before the shortcut is sent, otherwise this would just test Ctrl+Q on
    // the bare home screen.
    ASSERT_TRUE(waitFor([&] { return sheetOpen("addMediaSheet"); }));
    ui->key(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(waitFor([&] { return !ui->window()->isVisible(); }));
}
