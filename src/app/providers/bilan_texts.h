#pragma once

// The French words of the Bilan's figures: numbers with their grouping and
// decimal comma, months and days, and each bar's and cell's name for
// assistive tools.

#include <QDate>
#include <QString>

#include <optional>

namespace talvo::bilan {

// "1 234" (a no-break space between the groups).
QString number(qint64 n);
// "0 oeuvre", "1 oeuvre", "1 234 oeuvres".
QString works(qint64 n);
// "1 envie", "3 envies".
QString wishes(qint64 n);
// "3,8 étoiles", "1,0 étoile" (one decimal).
QString stars(double average);
// "1 étoile", "4 étoiles".
QString wholeStars(int n);
// "janvier" … "décembre".
QString monthName(int month);
// "Jan", "Fév" … "Déc", as the works' dates write them.
QString monthShort(int month);
// "mars" for a year's column, "2024" for one of every year.
QString columnLabel(std::optional<int> year, int key);
// "2024, mars : 12 oeuvres", or "2024 : 12 oeuvres" for one of every year.
QString columnName(std::optional<int> year, int key, int works);
// "12 mars 2024".
QString dayText(const QDate &day);
// "12 mars 2024 : 2 oeuvres".
QString dayName(const QDate &day, int works);
// "Jour le plus rempli : samedi 12 mars, 5 oeuvres".
QString busiestDayText(const QDate &day, int works);
// "Plus longue série : 4 jours de suite, du 3 au 6 mars" ("1 jour, le 3 mars").
QString longestRunText(const QDate &first, int days);
// "bilan_2024.png", "bilan_tout.png".
QString imageFileName(std::optional<int> year);

} // namespace talvo::bilan
