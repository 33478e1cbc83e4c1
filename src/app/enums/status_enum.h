#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace talvo {

// Each enumeration sits in a namespace of its own so that QML sees it under
// the enumeration's name (StatusEnum.Desired, OrderEnum.Rating). Keys start
// with a capital letter: QML looks up no other enum key.
namespace StatusScope {
Q_NAMESPACE
QML_NAMED_ELEMENT(StatusEnum)

// A work's status; the index is what media.status stores.
enum class StatusEnum { Finished = 0, InProgress = 1, Abandoned = 2, Desired = 3 };
Q_ENUM_NS(StatusEnum)
} // namespace StatusScope

namespace OrderScope {
Q_NAMESPACE
QML_NAMED_ELEMENT(OrderEnum)

// The sort key of the library and wishlist lists (kept in memory only).
enum class OrderEnum { Recent = 0, Rating = 1, Alphabetical = 2 };
Q_ENUM_NS(OrderEnum)
} // namespace OrderScope

// C++ uses the short names. Signatures that QML reads (Q_PROPERTY,
// Q_INVOKABLE) spell the scoped ones: the QML tools do not follow an alias.
using StatusEnum = StatusScope::StatusEnum;
using OrderEnum = OrderScope::OrderEnum;

inline int statusIndex(StatusEnum s) { return static_cast<int>(s); }
// Out-of-range stored values read as finished rather than failing the list.
StatusEnum statusFromIndex(qint64 index);
// The word shown for a status ("Abandonnee" without an accent, as shown).
QString statusLabel(StatusEnum s);
QString statusText(StatusEnum s); // StatusEnum.desired
QString orderText(OrderEnum o);   // OrderEnum.recent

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
