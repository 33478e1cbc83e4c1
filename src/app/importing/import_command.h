#pragma once

// `talvo --import FILE [--dry-run]`: an import without a window, through the
// same prepareImport / startImportWrite as the window.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace talvo {

struct ImportCommandArgs {
    QString file;
    bool dryRun = false;
};

// The import arguments when the command line asks for one ("--import FILE",
// "--import=FILE", optional "--dry-run"); nothing otherwise. `error` gets a
// French usage line when "--import" lacks its file.
std::optional<ImportCommandArgs> parseImportArgs(const QStringList &arguments, QString *error = nullptr);

// Opens (creating and seeding when missing) the library at `databasePath`,
// prints the plan and the outcome in French to standard output, and returns
// the exit status: 0 when written (or planned with --dry-run), 1 when the
// file was refused, 2 when the database refused or failed (nothing written).
// Needs a QCoreApplication (the write runs on the writer thread).
int runImportCommand(const ImportCommandArgs &args, const QString &databasePath);

// What main calls first: nothing when the arguments ask for no import;
// otherwise runs the command under a QCoreApplication of its own (no window)
// and gives its exit status. `databasePath` is asked only then.
std::optional<int> runImportCommandLine(int argc, char **argv, const std::function<QString()> &databasePath);

} // namespace talvo
