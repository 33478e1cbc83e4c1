#pragma once

#include "database/media_repository.h"
#include "database/values.h"
#include "forms/media_filter.h"

#include <QList>

#include <optional>

namespace talvo {

class AppDatabase;

// One list of works read a page at a time: the library (every status but
// desired) or the wishlist (desired works only). Each page after the first
// starts right after the last work of the page before it (a keyset cursor),
// so a late page costs what the first one does.
class WorkList {
public:
    enum class Kind { Library, Wishlist };

    WorkList(AppDatabase &db, Kind kind) : m_db(db), m_kind(kind) {}

    Kind kind() const { return m_kind; }
    const MediaFilter &criteria() const { return m_criteria; }
    // Stored as given; the next page read uses them.
    void setCriteria(const MediaFilter &criteria) { m_criteria = criteria; }
    // The number of the last page read (1 before any).
    int page() const { return m_page; }

    // The first page of the current criteria: the list starts over, the
    // counter back at 1 even when the read fails (thrown).
    QList<Work> firstPage();
    // The page after the last one read: empty past the end, the counter
    // advancing all the same. On a failure nothing changes, so the next
    // call asks for the same page again.
    QList<Work> nextPage();

private:
    QList<Work> read(int page);

    AppDatabase &m_db;
    Kind m_kind;
    MediaFilter m_criteria;
    int m_page = 1;
    // Where the last page read ends.
    std::optional<ListCursor> m_end;
};

} // namespace talvo
