#include "status_enum.h"

namespace talvo {

StatusEnum statusFromIndex(qint64 index)
{
    if (index < 0 || index > 3)
        return StatusEnum::finished;
    return static_cast<StatusEnum>(index);
}

QString statusLabel(StatusEnum s)
{
    switch (s) {
    case StatusEnum::finished: return QStringLiteral("Terminée");
    case StatusEnum::inProgress: return QStringLiteral("En cours");
    case StatusEnum::abandoned: return QStringLiteral("Abandonnee");
    case StatusEnum::desired: return QStringLiteral("Envie");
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
