#pragma once

#include <QString>

namespace talvo {

// A work's status; the index is what media.status stores.
enum class StatusEnum { finished = 0, inProgress = 1, abandoned = 2, desired = 3 };

// The sort key of the library and wishlist lists (kept in memory only).
enum class OrderEnum { recent = 0, rating = 1, alphabetical = 2 };

inline int statusIndex(StatusEnum s) { return static_cast<int>(s); }
// Out-of-range stored values read as finished rather than failing the list.
StatusEnum statusFromIndex(qint64 index);
// The word shown for a status ("Abandonnee" without an accent, as shown).
QString statusLabel(StatusEnum s);
QString statusText(StatusEnum s); // StatusEnum.desired
QString orderText(OrderEnum o);   // OrderEnum.recent

} // namespace talvo
