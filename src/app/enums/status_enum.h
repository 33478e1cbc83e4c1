#pragma once

#include <QObject>
#include <QString>

namespace talvo {

// Each enumeration sits in a namespace of its own so that QML sees it under
// the enumeration's name (StatusEnum.Desired, OrderEnum.Rating; registered
// in status_enum_qml.h). Keys start with a capital letter: QML looks up no
// other enum key.
namespace StatusScope {
Q_NAMESPACE

// A work's status; the index is what media.status stores.
enum class StatusEnum { Finished = 0, InProgress = 1, Abandoned = 2, Desired = 3 };
Q_ENUM_NS(StatusEnum)
} // namespace StatusScope

namespace OrderScope {
Q_NAMESPACE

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

} // namespace talvo
