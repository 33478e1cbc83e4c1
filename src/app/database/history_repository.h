#pragma once

#include "database.h"
#include "values.h"

namespace talvo {

class HistoryRepository {
public:
    static constexpr int kept = 3;
    explicit HistoryRepository(AppDatabase &db) : m_db(db) {}
    // Stores the text; the table keeps the three newest entries. The text is
    // checked before the oldest entry is removed.
    HistoryModel addHistory(const QString &name);
    void deleteHistory(qint64 id);

private:
    AppDatabase &m_db;
};

} // namespace talvo
