/*
 * Turns a caught exception into an AppError: a kind, a technical text for the console and a French
 * sentence for the person. Both public functions go through classify(), which picks the kind by
 * exception type, then chooses between a complete sentence and one composed from cause,
 * consequence and advice. They differ in whether complete sentences are always preferred.
 */
#include "app_error.h"

#include "database.h"
#include "forms/media_form.h"

#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>

namespace talvo {

namespace {

// What the person can do, for the failures that a retry alone does not mend.
QString advice(ErrorKind kind)
{
    if (kind == ErrorKind::Moved)
        return QStringLiteral(" Remettez-le dans Documents, puis réessayez.");
    return {};
}

// Our own sentences for what SQLite refused by a code of its own: the
// export's guard and a value over the length limit.
QString sentenceOfSqliteCode(int code)
{
    // The low byte is the primary result code, so an extended code such as 279 (SQLITE_AUTH_USER)
    // is matched as 23, SQLITE_AUTH.
    switch (code & 0xff) {
    case SQLITE_AUTH: return QString::fromUtf8(kWriteDuringExportMessage);
    case SQLITE_TOOBIG: return valueTooLargeMessage(sqliteLengthLimit());
    default: return {};
    }
}

} // namespace

int sqliteResultCode(const SQLite::Exception &e)
{
    // Prefers the extended code, which tells more, and falls back to the primary one when none is
    // set.
    return e.getExtendedErrorCode() > 0 ? e.getExtendedErrorCode() : e.getErrorCode();
}

QString errorCause(ErrorKind kind)
{
    switch (kind) {
    case ErrorKind::Busy: return QStringLiteral("La base de données est occupée par un autre programme");
    case ErrorKind::NewerFile: return QStringLiteral("La base de données vient d'une version plus récente de Talvo");
    case ErrorKind::Unreadable: return QStringLiteral("La base de données est endommagée ou illisible");
    case ErrorKind::ReadOnly: return QStringLiteral("La base de données est en lecture seule");
    case ErrorKind::Moved: return QStringLiteral("library.db a été déplacé ou remplacé");
    case ErrorKind::Constraint: return QStringLiteral("La base de données a refusé ces valeurs");
    case ErrorKind::DiskFull: return QStringLiteral("Le disque est plein");
    case ErrorKind::Io: return QStringLiteral("Le disque n'a pas pu être lu ou écrit");
    case ErrorKind::InvalidInput: return QStringLiteral("Les valeurs saisies ne sont pas valides");
    case ErrorKind::Unexpected: return QStringLiteral("Une erreur inattendue est survenue");
    }
    return {};
}

QString composeMessage(const QString &cause, const QString &consequence)
{
    // A cause that ends with a full stop is already a complete sentence, so the consequence is
    // left out. Otherwise "Le disque est plein" with consequence "X" gives "Le disque est plein :
    // X.".
    if (cause.endsWith(QLatin1Char('.')))
        return cause;
    return consequence.isEmpty() ? cause + QStringLiteral(".")
                                 : cause + QStringLiteral(" : ") + consequence + QStringLiteral(".");
}

namespace {

// `wholeSentences`: every sentence of our own is told as it is; otherwise
// only those that say more than the kind's cause.
AppError classify(const std::exception_ptr &error, const QString &consequence, const QString &constraintMessage,
                  bool wholeSentences)
{
    AppError out;
    QString cause;
    // A sentence that tells the failure whole, consequence included.
    QString own;
    // Rethrowing lets the handlers sort the failure by type. They are tried in order, so
    // std::exception must stay after the specific types: it would also catch SQLite::Exception and
    // lose its code.
    try {
        std::rethrow_exception(error);
    } catch (const SQLite::Exception &e) {
        out.technical = e.what();
        const int code = sqliteResultCode(e);
        out.kind = kindOfSqliteCode(code);
        if (wholeSentences)
            own = sentenceOfSqliteCode(code);
    } catch (const DatabaseError &e) {
        out.technical = e.what();
        out.kind = e.kind();
        // With whole sentences wanted, an error carrying a SQLite code uses only the sentence for
        // that code; if there is none, own stays empty and the message is composed from the kind.
        if (e.sqliteCode() != 0 && wholeSentences)
            own = sentenceOfSqliteCode(e.sqliteCode());
        else if (wholeSentences ||
                 !(e.kind() == ErrorKind::Busy || e.kind() == ErrorKind::ReadOnly || e.kind() == ErrorKind::NewerFile))
            own = e.sentence();
    } catch (const PickedFileError &e) {
        out.technical = e.what();
        out.kind = ErrorKind::Io;
        cause = QStringLiteral("L'image choisie ne peut pas être lue");
    } catch (const ValidationError &e) {
        out.technical = e.what();
        out.kind = ErrorKind::InvalidInput;
    } catch (const std::invalid_argument &e) {
        out.technical = e.what();
        out.kind = ErrorKind::InvalidInput;
    } catch (const std::exception &e) {
        out.technical = e.what();
    } catch (...) {
        out.technical = "unknown error";
    }
    // Comes before the test of own, so the caller's text for a refused value wins over any other
    // sentence.
    if (out.kind == ErrorKind::Constraint && !constraintMessage.isEmpty()) {
        out.message = constraintMessage;
        return out;
    }
    if (!own.isEmpty()) {
        out.message = own;
        return out;
    }
    out.message = composeMessage(cause.isEmpty() ? errorCause(out.kind) : cause, consequence) + advice(out.kind);
    return out;
}

} // namespace

AppError classifyError(const std::exception_ptr &error, const QString &consequence, const QString &constraintMessage)
{
    return classify(error, consequence, constraintMessage, false);
}

QString databaseErrorForUser(const std::exception_ptr &error)
{
    // The consequence is fixed here, and it appears only when no complete sentence was found.
    return classify(error, kLibraryNotOpened, {}, true).message;
}

} // namespace talvo
