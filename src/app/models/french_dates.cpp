#include "french_dates.h"

#include <QLocale>

namespace talvo {

QString toFrenchDate(const QDateTime &dt)
{
    static const char *months[] = {"Jan",  "Fév", "Mar", "Avr", "Mai", "Juin",
                                   "Juil", "Aoû", "Sep", "Oct", "Nov", "Déc"};
    // A date another program stored out of range reads as no date at all.
    const QDate d = dt.date();
    if (!d.isValid() || d.month() < 1 || d.month() > 12)
        return {};
    return QStringLiteral("Le %1 %2, %3").arg(d.day()).arg(QString::fromUtf8(months[d.month() - 1])).arg(d.year());
}

QString toFrenchShortDate(const QDateTime &dt)
{
    if (!dt.date().isValid())
        return {};
    return QLocale(QLocale::French, QLocale::France).toString(dt.date(), QStringLiteral("dd MMM yyyy"));
}

} // namespace talvo
