/*
 * Builds the French phrases for the Bilan from plain numbers and dates, without keeping any state
 * beyond constant tables. Counts pass through number(), which formats them in the French locale
 * and swaps the group separator, then counted() adds the singular or plural noun. Column, day and
 * run phrases are assembled from those counts and from the month names. Years skip that path, so
 * they stay ungrouped.
 */
#include "bilan_texts.h"

#include <QLocale>
#include <QStringList>

#include <cmath>

namespace talvo::bilan {

namespace {

const QLocale &french()
{
    static const QLocale l(QLocale::French, QLocale::France);
    return l;
}

// French puts a narrow no-break space between groups, which the app's font
// lacks: a no-break space reads the same and never breaks the line.
QString grouped(QString text)
{
    text.replace(QChar(0x202F), QChar(0x00A0));
    return text;
}

QString counted(qint64 n, const char *one, const char *many)
{
    // French takes the singular for 0 and 1.
    return number(n) + QLatin1Char(' ') + QString::fromUtf8(n > 1 ? many : one);
}

} // namespace

// The one way a count becomes text here: 1234 gives "1 234" with U+00A0 between the groups.
QString number(qint64 n) { return grouped(french().toString(n)); }

QString works(qint64 n) { return counted(n, "oeuvre", "oeuvres"); }

QString wishes(qint64 n) { return counted(n, "envie", "envies"); }

QString stars(double average)
{
    // Rounding comes before the choice of noun so that both agree: 1.96 becomes 2.0 and reads "2,0
    // étoiles", while 1.94 becomes 1.9 and reads "1,9 étoile".
    const double rounded = std::round(average * 10) / 10;
    return grouped(french().toString(rounded, 'f', 1)) + QString::fromUtf8(rounded < 2 ? " étoile" : " étoiles");
}

QString wholeStars(int n) { return counted(n, "étoile", "étoiles"); }

QString monthName(int month)
{
    static const QStringList names = {"janvier", "février", "mars",      "avril",   "mai",      "juin",
                                      "juillet", "août",    "septembre", "octobre", "novembre", "décembre"};
    // Months count from 1 and the list from 0; a month outside 1 to 12, such as the 0 of an
    // invalid date, gives an empty text.
    return month >= 1 && month <= 12 ? names[month - 1] : QString();
}

QString monthShort(int month)
{
    static const QStringList names = {"Jan",  "Fév", "Mar", "Avr", "Mai", "Juin",
                                      "Juil", "Aoû", "Sep", "Oct", "Nov", "Déc"};
    return month >= 1 && month <= 12 ? names[month - 1] : QString();
}

QString columnLabel(std::optional<int> year, int key) { return year ? monthName(key) : QString::number(key); }

QString columnName(std::optional<int> year, int key, int count)
{
    // The year goes through QString::number(), since number() would group it as "2 024".
    const QString when = year ? QStringLiteral("%1, %2").arg(*year).arg(monthName(key)) : QString::number(key);
    return when + QStringLiteral(" : ") + works(count);
}

QString dayText(const QDate &day)
{
    return QStringLiteral("%1 %2 %3").arg(day.day()).arg(monthName(day.month())).arg(day.year());
}

QString dayName(const QDate &day, int count) { return dayText(day) + QStringLiteral(" : ") + works(count); }

QString busiestDayText(const QDate &day, int count)
{
    // QDate::dayOfWeek() and QLocale::dayName() both number Monday 1 to Sunday 7, so the day
    // passes unchanged.
    return QStringLiteral("Jour le plus rempli : %1 %2 %3, %4")
        .arg(french().dayName(day.dayOfWeek()))
        .arg(day.day())
        .arg(monthName(day.month()), works(count));
}

QString longestRunText(const QDate &first, int days)
{
    if (days == 1)
        return QStringLiteral("Plus longue série : 1 jour, le %1 %2").arg(first.day()).arg(monthName(first.month()));
    // The first day counts in the run, so 4 days from 3 March end on the 6th. The first month is
    // named when it differs from the last: 4 days from 30 March read "du 30 mars au 2 avril".
    const QDate last = first.addDays(days - 1);
    const QString from = first.month() == last.month()
                             ? QString::number(first.day())
                             : QStringLiteral("%1 %2").arg(first.day()).arg(monthName(first.month()));
    return QStringLiteral("Plus longue série : %1 jours de suite, du %2 au %3 %4")
        .arg(number(days), from)
        .arg(last.day())
        .arg(monthName(last.month()));
}

QString imageFileName(std::optional<int> year)
{
    return QStringLiteral("bilan_%1.png").arg(year ? QString::number(*year) : QStringLiteral("tout"));
}

} // namespace talvo::bilan
