#pragma once

// What QML sees of the status and order enumerations. The enumerations
// themselves stay plain (status_enum.h) so the data layer does without the
// QML headers; only the view side includes this one.

#include "enums/status_enum.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace talvo {

namespace StatusEnumForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(talvo::StatusScope)
QML_NAMED_ELEMENT(StatusEnum)
} // namespace StatusEnumForeign

namespace OrderEnumForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(talvo::OrderScope)
QML_NAMED_ELEMENT(OrderEnum)
} // namespace OrderEnumForeign

// The status words for the views: every status chip, filter page and label
// takes its text from here, so one table says how a status is shown.
class StatusLabels : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // {status, label} for the four statuses, in index order.
    Q_PROPERTY(QVariantList all READ all CONSTANT)
    // The same without the desired status: the statuses of library works.
    Q_PROPERTY(QVariantList library READ library CONSTANT)
public:
    explicit StatusLabels(QObject *parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE QString label(talvo::StatusScope::StatusEnum status) const { return statusLabel(status); }
    static QVariantList all();
    static QVariantList library();
};

} // namespace talvo
