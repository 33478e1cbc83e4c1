#pragma once

// What the program is asked to do by its command line: the usual
// conventions of a desktop program (--help, --version, files to open) and
// the window-less import.

#include "importing/import_command.h"

#include <QString>
#include <QStringList>

namespace talvo {

// The exit status of a command line the program does not understand.
inline constexpr int kUsageExitCode = 2;

struct CommandLine {
    enum Action {
        // Open the window, then the import preview of each of `files`.
        OpenWindow,
        ShowHelp,
        ShowVersion,
        // `talvo --import FILE [--dry-run]`, without a window.
        Import,
        // Not understood: `error` says why.
        Refused,
    };
    Action action = OpenWindow;
    // Absolute paths, resolved against the working folder of this start.
    QStringList files;
    ImportCommandArgs import;
    QString error;
};

// Reads `arguments` (the program's name first, as argv gives them).
CommandLine parseCommandLine(const QStringList &arguments);

// The French help: the usage line, every option and the exit statuses.
QString helpText();
// "Talvo X.Y.Z".
QString versionText();
// What a refused command line prints: the reason and where to look.
QString refusalText(const QString &error);

} // namespace talvo
