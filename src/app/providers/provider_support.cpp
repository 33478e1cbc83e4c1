/*
 * Adds the default genres and types to the database, sending a failure to the error channel or
 * only to the log, and turns byte counts into French size text.
 */
#include "provider_support.h"

#include "context/error_channel.h"
#include "database/database.h"

#include <QLocale>

#include <algorithm>

namespace talvo {

bool seedDefaults(AppDatabase &db, ErrorChannel &errors)
{
    try {
        db.insertDefaults();
        return true;
    } catch (...) {
        const AppError error = classifyError(std::current_exception(),
                                             QStringLiteral("les genres et types par défaut n'ont pas été ajoutés"));
        if (db.isOpen())
            errors.report("seeding", error);
        else
            ErrorChannel::log("seeding", error);
    }
    return false;
}

QString fileSizeText(qint64 bytes)
{
    const QLocale fr(QLocale::French);
    // Rounds up to whole units and shows at least 1: 0 bytes gives "1 Ko", 1000 gives "1 Ko" and
    // 1001 gives "2 Ko".
    if (bytes < 1000 * 1000)
        return QStringLiteral("%1 Ko").arg(std::max<qint64>(1, (bytes + 999) / 1000));
    if (bytes < 1000LL * 1000 * 1000)
        return QStringLiteral("%1 Mo").arg(fr.toString(double(bytes) / 1e6, 'f', 1));
    return QStringLiteral("%1 Go").arg(fr.toString(double(bytes) / 1e9, 'f', 1));
}

} // namespace talvo
