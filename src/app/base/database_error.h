#pragma once

// The failure of the database file, and the largest value SQLite stores.
// Below both the forms and the database: a form refuses a picked file that
// is too large before reading it, the database a value before binding it.

#include <QString>
#include <QtGlobal>

#include <stdexcept>

namespace talvo {

// A value (a cover) larger than SQLite stores in one field.
inline constexpr const char *kValueTooLargeMessage =
    "Cette image est trop volumineuse pour être enregistrée : SQLite n'accepte pas plus de %1 Mo par image.";

class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The largest text or blob that a new SQLite connection stores (its length
// limit; SQLite never sets it above 2^31 - 1).
qint64 sqliteLengthLimit();
// The French refusal for a value of `size` bytes above `limit`.
QString valueTooLargeMessage(qint64 limit);

} // namespace talvo
