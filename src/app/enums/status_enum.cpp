/*
 * Converts stored numbers to statuses, and statuses and orders to texts; the name tables are
 * indexed by enum value, so their order must follow the enumerators.
 */
#include "status_enum.h"

namespace talvo {

StatusEnum statusFromIndex(qint64 index)
{
    // 3 is Desired, the last status: 2 gives Abandoned, 4 gives Finished. Adding a status means
    // raising this bound.
    if (index < 0 || index > 3)
        return StatusEnum::Finished;
    return static_cast<StatusEnum>(index);
}

QString statusLabel(StatusEnum s)
{
    switch (s) {
    case StatusEnum::Finished: return QStringLiteral("Terminée");
    case StatusEnum::InProgress: return QStringLiteral("En cours");
    case StatusEnum::Abandoned: return QStringLiteral("Abandonnee");
    case StatusEnum::Desired: return QStringLiteral("Envie");
    }
    return {};
}

QString statusText(StatusEnum s)
{
    static const char *names[] = {"finished", "inProgress", "abandoned", "desired"};
    return QStringLiteral("StatusEnum.") + QLatin1String(names[statusIndex(s)]);
}

QString orderText(OrderEnum o)
{
    static const char *names[] = {"recent", "rating", "alphabetical"};
    return QStringLiteral("OrderEnum.") + QLatin1String(names[static_cast<int>(o)]);
}

} // namespace talvo
