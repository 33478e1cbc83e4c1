#include "status_enum.h"

#include <QVariantMap>

namespace talvo {

StatusEnum statusFromIndex(qint64 index)
{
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

namespace {

QVariantList labelsOf(std::initializer_list<StatusEnum> statuses)
{
    QVariantList out;
    for (StatusEnum s : statuses)
        out << QVariantMap{{QStringLiteral("status"), statusIndex(s)},
                           {QStringLiteral("label"), statusLabel(s)}};
    return out;
}

} // namespace

QVariantList StatusLabels::all()
{
    return labelsOf({StatusEnum::Finished, StatusEnum::InProgress, StatusEnum::Abandoned, StatusEnum::Desired});
}

QVariantList StatusLabels::library()
{
    return labelsOf({StatusEnum::Finished, StatusEnum::InProgress, StatusEnum::Abandoned});
}

} // namespace talvo
