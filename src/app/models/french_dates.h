#pragma once

#include <QDateTime>
#include <QString>

namespace talvo {

// "Le 5 Fév, 2024": day without leading zero, French month abbreviation,
// full year, from the date-time as held (local time for stored dates).
QString toFrenchDate(const QDateTime &dt);

// "05 févr. 2024": the action sheet's "dd MMM yyyy" in the fr_FR locale.
QString toFrenchShortDate(const QDateTime &dt);

} // namespace talvo
