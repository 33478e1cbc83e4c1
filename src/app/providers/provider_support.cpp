/*
 * Inserts the database's default rows and turns an exception into a told error and a false result,
 * so callers need no try of their own.
 */
#include "provider_support.h"

#include "database/database.h"
#include "error_channel.h"

namespace talvo {

bool seedDefaults(AppDatabase &db, ErrorChannel &errors)
{
    try {
        db.insertDefaults();
        return true;
    } catch (...) {
        const AppError error = classifyError(std::current_exception(),
                                             QStringLiteral("les genres et types par défaut n'ont pas été ajoutés"));
        // Asked after the failure, to tell a file that is not open from a write that failed.
        if (db.isOpen())
            errors.report("seeding", error);
        else
            ErrorChannel::log("seeding", error);
    }
    return false;
}

} // namespace talvo
