#pragma once

// Turns whatever a failed operation threw into a kind of failure and a French
// sentence a user can act on. Plain C++: the providers deliver the result to
// the views.

#include <QString>

#include <exception>
#include <string>

namespace talvo {

enum class ErrorKind {
    busy,         // another program holds the file
    newerFile,    // written by a newer version of the program
    unreadable,   // damaged, or not a database at all
    readOnly,     // the file or its folder refuses writes
    moved,        // the file was moved, replaced or changed under the program
    constraint,   // the file refused the values (a name already used, ...)
    diskFull,     // no room left on the disk
    io,           // the disk or a picked file could not be read or written
    invalidInput, // values the program refuses before writing anything
    unexpected,   // anything else: a fault of the program itself
};

struct AppError {
    ErrorKind kind = ErrorKind::unexpected;
    // "<what went wrong> : <what did not happen>."
    QString message;
    // The exception's own text, for the console.
    std::string technical;
};

// What did not happen when the file could not be opened.
inline const QString kLibraryNotOpened = QStringLiteral("la bibliothèque n'a pas pu être ouverte");

// The first half of every message for `kind`, without final stop.
QString errorCause(ErrorKind kind);

// `consequence` says what did not happen, in lower case without final stop
// ("l'oeuvre n'a pas été enregistrée"). `constraintMessage`, when given,
// replaces the whole message for a refused value ("Ce genre existe déjà.").
AppError classifyError(const std::exception_ptr &error, const QString &consequence,
                       const QString &constraintMessage = {});

} // namespace talvo
