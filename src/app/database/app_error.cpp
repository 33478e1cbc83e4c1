/*
 * Sorts a thrown exception into an ErrorKind and builds the French message for it. classifyError
 * rethrows the exception to learn its type and takes the kind from SQLite's code or, for a
 * DatabaseError, from its text. It then chooses between the caller's constraint message, one of
 * the database's own sentences, and a sentence made of cause, consequence and advice. Matching by
 * text relies on the message constants being thrown unaltered.
 */
#include "app_error.h"

#include "database.h"
#include "forms/media_form.h"

#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>

#include <cstring>

namespace talvo {

namespace {

ErrorKind kindOfSqliteCode(int code)
{
    // SQLite's own finding that the file is no longer at its path.
    if (code == SQLITE_READONLY_DBMOVED)
        return ErrorKind::moved;
    // The low byte is the primary code: SQLITE_IOERR_READ is 266, and 266 & 0xff = 10, which is
    // SQLITE_IOERR. The moved-file code has to be tested before this, since its low byte is plain
    // SQLITE_READONLY.
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return ErrorKind::busy;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH: return ErrorKind::readOnly;
    case SQLITE_FULL: return ErrorKind::diskFull;
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_NOLFS: return ErrorKind::io;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_SCHEMA:
    case SQLITE_FORMAT: return ErrorKind::unreadable;
    case SQLITE_CONSTRAINT:
    case SQLITE_MISMATCH:
    case SQLITE_TOOBIG:
    case SQLITE_RANGE: return ErrorKind::constraint;
    default: return ErrorKind::unexpected;
    }
}

// A failed opening keeps only SQLite's text; find the code it came from.
ErrorKind kindOfOpeningFailure(const char *text)
{
    if (std::strcmp(text, kDatabaseBusyMessage) == 0)
        return ErrorKind::busy;
    for (const char *moved : {kDatabaseMovedMessage, kDatabaseReplacedMessage, kWorkNotInFileMessage})
        if (std::strcmp(text, moved) == 0)
            return ErrorKind::moved;
    if (std::strcmp(text, kDatabaseReadOnlyFileMessage) == 0 || std::strcmp(text, kDatabaseReadOnlyFolderMessage) == 0)
        return ErrorKind::readOnly;
    // Only the start is compared, because the file's version number follows it.
    if (std::strncmp(text, kUnsupportedVersionError, std::strlen(kUnsupportedVersionError)) == 0)
        return ErrorKind::newerFile;
    // AppDatabase::connection() wraps whatever stopped the opening in a DatabaseError, which keeps
    // no code, so SQLite's standard text for each code is searched for within the message.
    for (int code : {SQLITE_BUSY, SQLITE_READONLY, SQLITE_FULL, SQLITE_IOERR, SQLITE_CORRUPT, SQLITE_NOTADB,
                     SQLITE_CANTOPEN, SQLITE_PERM})
        if (std::strstr(text, sqlite3_errstr(code)))
            return kindOfSqliteCode(code);
    // Also reached by the database's own sentences that match no kind above; classifyError then
    // shows them as they are.
    return ErrorKind::unreadable;
}

QString sentence(const QString &cause, const QString &consequence)
{
    return consequence.isEmpty() ? cause + QStringLiteral(".")
                                 : cause + QStringLiteral(" : ") + consequence + QStringLiteral(".");
}

// What the person can do, for the failures that a retry alone does not mend.
QString advice(ErrorKind kind)
{
    // The text begins with a space because it is appended after the sentence's final stop.
    if (kind == ErrorKind::moved)
        return QStringLiteral(" Remettez-le dans Documents, puis réessayez.");
    return {};
}

} // namespace

QString errorCause(ErrorKind kind)
{
    switch (kind) {
    case ErrorKind::busy: return QStringLiteral("La base de données est occupée par un autre programme");
    case ErrorKind::newerFile: return QStringLiteral("La base de données vient d'une version plus récente de Talvo");
    case ErrorKind::unreadable: return QStringLiteral("La base de données est endommagée ou illisible");
    case ErrorKind::readOnly: return QStringLiteral("La base de données est en lecture seule");
    case ErrorKind::moved: return QStringLiteral("library.db a été déplacé ou remplacé");
    case ErrorKind::constraint: return QStringLiteral("La base de données a refusé ces valeurs");
    case ErrorKind::diskFull: return QStringLiteral("Le disque est plein");
    case ErrorKind::io: return QStringLiteral("Le disque n'a pas pu être lu ou écrit");
    case ErrorKind::invalidInput: return QStringLiteral("Les valeurs saisies ne sont pas valides");
    case ErrorKind::unexpected: return QStringLiteral("Une erreur inattendue est survenue");
    }
    return {};
}

AppError classifyError(const std::exception_ptr &error, const QString &consequence, const QString &constraintMessage)
{
    AppError out;
    QString cause;
    std::optional<QString> own;
    try {
        // The pointer must hold an exception, as rethrowing a null one is undefined. Handlers are
        // tried in order, so the specific types have to stand before std::exception.
        std::rethrow_exception(error);
    } catch (const SQLite::Exception &e) {
        out.technical = e.what();
        // The extended code is preferred because only it tells a moved file from a read-only one.
        out.kind = kindOfSqliteCode(e.getExtendedErrorCode() > 0 ? e.getExtendedErrorCode() : e.getErrorCode());
    } catch (const DatabaseError &e) {
        out.technical = e.what();
        out.kind = kindOfOpeningFailure(e.what());
        own = ownDatabaseMessage(QString::fromUtf8(e.what()));
    } catch (const PickedFileError &e) {
        out.technical = e.what();
        out.kind = ErrorKind::io;
        // Replaces the general disk sentence, since what failed is the picked image and not the
        // database.
        cause = QStringLiteral("L'image choisie ne peut pas être lue");
    } catch (const ValidationError &e) {
        out.technical = e.what();
        out.kind = ErrorKind::invalidInput;
    } catch (const std::invalid_argument &e) {
        out.technical = e.what();
        out.kind = ErrorKind::invalidInput;
    } catch (const std::exception &e) {
        out.technical = e.what();
    } catch (...) {
        out.technical = "unknown error";
    }
    if (out.kind == ErrorKind::constraint && !constraintMessage.isEmpty()) {
        out.message = constraintMessage;
        return out;
    }
    // Our own sentences for what no kind says (not a file, an export
    // under way, a cover too large) already tell what happened.
    if (own && (out.kind == ErrorKind::unreadable || out.kind == ErrorKind::moved)) {
        out.message = *own;
        return out;
    }
    // A full disk with kLibraryNotOpened gives "Le disque est plein : la bibliothèque n'a pas pu
    // être ouverte."
    out.message = sentence(cause.isEmpty() ? errorCause(out.kind) : cause, consequence) + advice(out.kind);
    return out;
}

} // namespace talvo
