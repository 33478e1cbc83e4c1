#include "import_command.h"

#include "base/log_line.h"
#include "database/app_error.h"
#include "database/database.h"
#include "importer.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace talvo {

namespace {

// Exit codes: 1 when the command line or the file is refused, 2 when the library cannot be found,
// opened or written; success is 0.
constexpr int kRefused = 1;
constexpr int kDatabaseFailed = 2;

QString usage() { return QStringLiteral("Utilisation : talvo --import FICHIER [--dry-run]"); }

// Whether another process (a window) holds the library's lock; the lock is
// let go at once, since a dry run writes nothing.
bool libraryBusy(const QString &databasePath)
{
    const int fd = ::open(QFile::encodeName(databasePath).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // LOCK_NB makes the call return at once instead of waiting for the holder. A library that
    // could not be opened, such as one not yet created, was already counted as free above.
    const bool busy = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return busy;
}

// Runs `step`; a failure is told and gives the exit status.
template <typename Step> std::optional<int> attempt(Step &&step)
{
    try {
        step();
    } catch (const ImportError &e) {
        logLine(e.reason());
        return kRefused;
    } catch (const std::exception &) {
        logLine(databaseErrorForUser(std::current_exception()));
        return kDatabaseFailed;
    }
    return std::nullopt;
}

void printLines(const QStringList &lines)
{
    for (const QString &l : lines)
        logLine(l);
}

} // namespace

// Has three results: the arguments; nothing and no error when no import was asked for; nothing
// with `error` set when the file is missing.
std::optional<ImportCommandArgs> parseImportArgs(const QStringList &arguments, QString *error)
{
    ImportCommandArgs args;
    bool wanted = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        if (a == u"--dry-run") {
            args.dryRun = true;
        } else if (a == u"--import") {
            wanted = true;
            // A following option is not taken for the file, so "--import --dry-run" gives the
            // usage message. A name that starts with "--" must be passed as --import=NAME.
            if (i + 1 < arguments.size() && !arguments[i + 1].startsWith(QStringLiteral("--")))
                args.file = arguments[++i];
        } else if (a.startsWith(QStringLiteral("--import="))) {
            wanted = true;
            // "--import=" is nine characters long.
            args.file = a.mid(9);
        }
    }
    if (!wanted)
        return std::nullopt;
    if (args.file.isEmpty()) {
        if (error)
            *error = usage();
        return std::nullopt;
    }
    return args;
}

int runImportCommand(const ImportCommandArgs &args, const QString &databasePath)
{
    ImportControl control;
    if (args.dryRun) {
        if (libraryBusy(databasePath)) {
            logLine(QString::fromUtf8(kDatabaseBusyMessage));
            return kDatabaseFailed;
        }
    }
    // The file is read and checked before the library is opened: a file
    // refused leaves library.db byte-identical.
    ParsedImport parsed;
    if (const auto failed = attempt([&] { parsed = readImportFile(args.file, control); }))
        return *failed;
    // A dry run refuses a library the real import would refuse.
    if (args.dryRun) {
        if (const QString refusal = libraryRefusal(databasePath); !refusal.isEmpty()) {
            logLine(refusal);
            return kDatabaseFailed;
        }
    }
    // Created and seeded as at a first start, so the plan sees the types.
    AppDatabase db([databasePath] { return databasePath; });
    if (!args.dryRun) {
        try {
            db.insertDefaultUser();
            db.insertDefaultCategories();
            db.insertDefaultMediaTypes();
        } catch (const std::exception &) {
            logLine(databaseErrorForUser(std::current_exception()));
            return kDatabaseFailed;
        }
    }
    ImportPlan plan;
    if (const auto failed = attempt([&] { plan = planImport(parsed, args.file, databasePath, control); }))
        return *failed;
    printLines(plan.summaryLines());
    if (args.dryRun) {
        logLine(QStringLiteral("Essai à blanc : rien n'a été écrit."));
        return 0;
    }
    QEventLoop loop;
    ImportOutcome outcome;
    bool finished = false;
    startImportWrite(db, &loop, std::move(plan), control, [&](const ImportOutcome &o) {
        outcome = o;
        finished = true;
        loop.quit();
    });
    // A refusal at the opening is told at once, before the loop runs.
    if (!finished)
        loop.exec();
    logLine(outcome.message());
    return outcome.written ? 0 : kDatabaseFailed;
}

std::optional<int> runImportCommandLine(int argc, char **argv, const std::function<QString()> &databasePath)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QString error;
    // Parsed before any application object exists: Qt allows one at a time, so a normal start must
    // remain free to create its own.
    const std::optional<ImportCommandArgs> args = parseImportArgs(arguments, &error);
    if (!args && error.isEmpty())
        return std::nullopt;
    // The writer's event loop needs this object, which therefore lives until the command returns.
    QCoreApplication app(argc, argv);
    if (!args) {
        logLine(error);
        return kRefused;
    }
    QString path;
    try {
        path = databasePath();
    } catch (const std::exception &e) {
        logLine(QStringLiteral("Dossier des documents introuvable : %1").arg(QString::fromUtf8(e.what())));
        return kDatabaseFailed;
    }
    return runImportCommand(*args, path);
}

} // namespace talvo
