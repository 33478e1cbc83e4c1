// The program as a desktop starts it: its command line, and one window per
// library however many times it is started.

#include "app_root.h"
#include "desktop/single_instance.h"
#include "filled_library.h"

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
    QString out;
    QString err;

    Start(const QString &home, const QStringList &arguments, const QString &workingFolder = {})
    {
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home);
        env.insert("XDG_CONFIG_HOME", home + "/.config");
        env.insert("XDG_DATA_HOME", home + "/.local/share");
        env.insert("XDG_RUNTIME_DIR", home + "/run");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        QDir().mkpath(home + "/run");
        QFile::setPermissions(home + "/run", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(workingFolder.isEmpty() ? home : workingFolder);
        process.start(TALVO_BINARY, arguments);
        EXPECT_TRUE(process.waitForStarted());
    }
    ~Start()
    {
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
        const bool ended = waitFor([&] { return process.state() == QProcess::NotRunning; }, ms);
        read();
        return ended && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }
    bool waitForOutput(const QString &text, int ms = 30000)
    {
        return waitFor(
            [&] {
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
        QTemporaryDir home;
        Start run(home.path(), c.arguments);
        EXPECT_EQ(run.finish(), c.status) << c.arguments.join(' ').toStdString() << run.err.toStdString();
        for (const QString &text : c.out)
            EXPECT_TRUE(run.out.contains(text)) << text.toStdString() << " in " << run.out.toStdString();
        if (!c.err.isEmpty()) {
            EXPECT_TRUE(run.err.contains(c.err)) << run.err.toStdString();
        }
        // No window ever opened: no library was created.
        EXPECT_FALSE(QFile::exists(libraryIn(home.path()))) << c.arguments.join(' ').toStdString();
    }
    EXPECT_TRUE(QRegularExpression("^Talvo \\d+\\.\\d+\\.\\d+$").match(version).hasMatch()) << version.toStdString();
}

using OneWindow = talvo::test::FilledLibrary;

TEST_F(OneWindow, AFileGivenToASecondStartOpensItsPreviewInTheFirstWindowBroughtForward)
{
    start();
    // This window answers later starts as the program's own does.
    SingleInstance instance(databasePath(), home.filePath("run"));
    QDir().mkpath(home.filePath("run"));
    ASSERT_EQ(instance.start({}), SingleInstance::Outcome::Serving);
    acceptOpenRequests(ui->engine(), {}, &instance);

    // Another window has the focus, and the Talvo one is minimised.
    QWindow other;
    other.resize(200, 200);
    other.show();
    other.requestActivate();
    ui->window()->showMinimized();
    ASSERT_TRUE(waitFor([&] { return QGuiApplication::focusWindow() == &other; }));

    writeFile("to_read.csv", "Book Id,Title,Author,My Rating,Exclusive Shelf\n1,Solaris,Stanislaw Lem,0,to-read\n");
    // Given relative to the second start's working folder.
    Start second(home.path(), {"to_read.csv"});
    EXPECT_EQ(second.finish(), 0) << second.out.toStdString() << second.err.toStdString();
    EXPECT_FALSE(second.out.contains("La base de données est déjà utilisée"));

    ASSERT_TRUE(ui->waitName("ImportView"));
    EXPECT_TRUE(ui->waitText(QString::fromUtf8("1 oeuvre à ajouter")));
    EXPECT_TRUE(waitFor([&] { return QGuiApplication::focusWindow() == ui->window(); }));
    EXPECT_FALSE(ui->window()->windowStates() & Qt::WindowMinimized);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM media").toInt(), 3) << "the preview writes nothing";

    // A start without a file only brings the window forward.
    other.requestActivate();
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
        AppDatabase db([path = libraryIn(home.path())] { return path; });
        db.insertDefaultUser();
        db.insertDefaultCategories();
        db.insertDefaultMediaTypes();
        db.connection().exec("UPDATE users SET intro = 1");
    }
    QDir().mkpath(home.filePath("exports"));
    QFile csv(home.filePath("exports/list.csv"));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write("Book Id,Title,Author,My Rating,Exclusive Shelf\n1,Ubik,Philip K. Dick,4,read\n");
    csv.close();

    Start first(home.path(), {"list.csv"}, home.filePath("exports"));
    EXPECT_TRUE(first.waitForOutput("Import file given: " + home.filePath("exports/list.csv")))
        << first.out.toStdString();

    Start second(home.path(), {});
    EXPECT_EQ(second.finish(), 0) << second.out.toStdString() << second.err.toStdString();
    EXPECT_FALSE(second.out.contains("Database path")) << "the second start opened no window";
    EXPECT_EQ(test::fileScalar(libraryIn(home.path()), "SELECT COUNT(*) FROM media").toInt(), 0)
        << "the preview writes nothing";
}

TEST(OneWindowProcess, ASocketLeftByAKilledWindowIsTakenOverByTheNextStart)
{
    QTemporaryDir home;
    const QString socket = SingleInstance(libraryIn(home.path()), home.filePath("run")).socketPath();
    {
        Start first(home.path(), {});
        ASSERT_TRUE(waitFor([&] { return listening(socket); }, 30000));
        ASSERT_TRUE(test::waitForSeededFile(libraryIn(home.path())));
        ::kill(static_cast<pid_t>(first.process.processId()), SIGKILL);
        first.process.waitForFinished();
    }
    ASSERT_TRUE(QFile::exists(socket)) << "a killed process leaves its socket behind";
    ASSERT_FALSE(listening(socket));

    Start next(home.path(), {});
    ASSERT_TRUE(waitFor([&] { return listening(socket); }, 30000)) << next.out.toStdString() << next.err.toStdString();
    // The next start answers in its turn: a third one hands over and ends.
    Start third(home.path(), {});
    EXPECT_EQ(third.finish(), 0) << third.out.toStdString() << third.err.toStdString();
    EXPECT_EQ(next.process.state(), QProcess::Running);
    next.read();
    EXPECT_FALSE(next.out.contains("La base de données est déjà utilisée")) << next.out.toStdString();
}

TEST(OneWindowProcess, AWindowThatDoesNotAnswerLeavesTheSecondStartOnTheBusyLibrary)
{
    QTemporaryDir home;
    QDir().mkpath(home.filePath("Documents"));
    QDir().mkpath(home.filePath("run"));
    {
        AppDatabase db([path = libraryIn(home.path())] { return path; });
        db.insertDefaultUser();
    }
    // A window that holds the library and listens, but is stuck: it takes
    // the connection and never answers.
    const int fd = ::open(QFile::encodeName(libraryIn(home.path())).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    QLocalServer stuck;
    ASSERT_TRUE(stuck.listen(SingleInstance(libraryIn(home.path()), home.filePath("run")).socketPath()));

    Start second(home.path(), {});
    EXPECT_TRUE(
        second.waitForOutput(QString::fromUtf8("La base de données est déjà utilisée par un autre processus."), 60000))
        << second.out.toStdString() << second.err.toStdString();
    ::close(fd);
}
