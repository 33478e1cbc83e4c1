/*
 * Turns a list of statuses into {status, label} maps that QML can use as a list.
 */
#include "status_enum_qml.h"

#include <QVariantMap>

namespace talvo {

namespace {

QVariantList labelsOf(std::initializer_list<StatusEnum> statuses)
{
    QVariantList out;
    // The maps keep the order of the list passed in, so the callers below decide the order the
    // views receive.
    for (StatusEnum s : statuses)
        out << QVariantMap{{QStringLiteral("status"), statusIndex(s)}, {QStringLiteral("label"), statusLabel(s)}};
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
