#pragma once

// Turns whatever a failed operation threw into a kind of failure and a French
// sentence a user can act on. Plain C++: the providers deliver the result to
// the views.

#include "base/database_error.h"

#include <QString>

#include <SQLiteCpp/Exception.h>

#include <exception>
#include <string>

namespace talvo {

struct AppError {
    ErrorKind kind = ErrorKind::Unexpected;
    // "<what went wrong> : <what did not happen>."
    QString message;
    // The exception's own text, for the console.
    std::string technical;
};

// SQLite's result code behind `e`, extended when SQLite gave one.
int sqliteResultCode(const SQLite::Exception &e);

// What did not happen when the file could not be opened.
inline const QString kLibraryNotOpened = QStringLiteral("la bibliothèque n'a pas pu être ouverte");

// The first half of every message for `kind`, without final stop.
QString errorCause(ErrorKind kind);

// The one way a message is put together: "<cause> : <consequence>.". A
// cause that already ends its sentence (it says what did not happen itself)
// is the whole message; without a consequence the cause ends the sentence.
QString composeMessage(const QString &cause, const QString &consequence);

// `consequence` says what did not happen, in lower case without final stop
// ("l'oeuvre n'a pas été enregistrée"). `constraintMessage`, when given,
// replaces the whole message for a refused value ("Ce genre existe déjà.").
AppError classifyError(const std::exception_ptr &error, const QString &consequence,
                       const QString &constraintMessage = {});

// The sentence shown for a failure to open or read the file: the failure's
// own French sentence, or one that says its kind, never SQLite's words.
QString databaseErrorForUser(const std::exception_ptr &error);

} // namespace talvo
