#pragma once

// The kinds of failure, the failure of the database file, and the largest
// value SQLite stores. Below both the forms and the database: a form
// refuses a picked file that is too large before reading it, the database a
// value before binding it.

#include <QObject>
#include <QString>
#include <QtGlobal>

#include <stdexcept>
#include <string>

namespace talvo {

// In a namespace of its own so that QML sees the enumeration itself (the
// error channel extends it; keys start with a capital letter: QML looks up
// no other enum key).
namespace ErrorScope {
Q_NAMESPACE

// What kind of failure stopped an operation: it says what the person can do
// about it, whatever the words of the library that failed.
enum class ErrorKind {
    Busy,         // another program holds the file
    NewerFile,    // written by a newer version of the program
    Unreadable,   // damaged, or not a database at all
    ReadOnly,     // the file or its folder refuses writes
    Moved,        // the file was moved, replaced or changed under the program
    Constraint,   // the file refused the values (a name already used, ...)
    DiskFull,     // no room left on the disk
    Io,           // the disk or a picked file could not be read or written
    InvalidInput, // values the program refuses before writing anything
    Unexpected,   // anything else: a fault of the program itself
};
Q_ENUM_NS(ErrorKind)
} // namespace ErrorScope

// C++ uses the short name; signatures that QML reads spell the scoped one.
using ErrorKind = ErrorScope::ErrorKind;

// The kind of an SQLite result code, primary or extended.
ErrorKind kindOfSqliteCode(int code);

// A failure of the database file. Either SQLite reported it (its result
// code says the kind) or the program found it itself and says its kind,
// with, when it has one, the French sentence that tells it whole.
class DatabaseError : public std::runtime_error {
public:
    DatabaseError(int sqliteCode, const std::string &technical)
        : std::runtime_error(technical), m_kind(kindOfSqliteCode(sqliteCode)), m_sqliteCode(sqliteCode)
    {
    }
    // `sentence` empty: the message is composed from the kind.
    DatabaseError(ErrorKind kind, const std::string &technical, const QString &sentence = {})
        : std::runtime_error(technical), m_kind(kind), m_sentence(sentence)
    {
    }
    // A failure told by its own French sentence (also its console text).
    static DatabaseError told(ErrorKind kind, const char *sentence)
    {
        return DatabaseError(kind, sentence, QString::fromUtf8(sentence));
    }

    ErrorKind kind() const { return m_kind; }
    // 0 for a failure the program found itself.
    int sqliteCode() const { return m_sqliteCode; }
    const QString &sentence() const { return m_sentence; }

private:
    ErrorKind m_kind;
    int m_sqliteCode = 0;
    QString m_sentence;
};

// A value (a cover) larger than SQLite stores in one field.
inline constexpr const char *kValueTooLargeMessage =
    "Cette image est trop volumineuse pour être enregistrée : SQLite n'accepte pas plus de %1 Mo par image.";

// The largest text or blob that a new SQLite connection stores (its length
// limit; SQLite never sets it above 2^31 - 1).
qint64 sqliteLengthLimit();
// The French refusal for a value of `size` bytes above `limit`.
QString valueTooLargeMessage(qint64 limit);
// That refusal as a failure.
DatabaseError valueTooLarge(qint64 limit);

} // namespace talvo
