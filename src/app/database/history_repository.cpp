/*
 * Adds a history entry, first deleting the oldest once `kept` rows exist, and returns the new row
 * as the file holds it.
 */
#include "history_repository.h"

namespace talvo {

HistoryModel HistoryRepository::addHistory(const QString &name)
{
    Companion row = HistoryCompanion::insert(name, 1, QDateTime::currentDateTime());
    // Checked before the deletion, so an invalid row costs no old entry.
    row.validate(Companion::Mode::Insert);

    auto &db = m_db.connection();
    const int count = db.execAndGet("SELECT COUNT(*) FROM history").getInt();
    // Only one row goes, so a table already above `kept` does not shrink.
    if (count >= kept) {
        // The oldest entry; among entries of the same second, the first written.
        const qint64 oldest =
            db.execAndGet("SELECT id FROM history ORDER BY created_at ASC, id ASC LIMIT 1").getInt64();
        deleteHistory(oldest);
    }
    const qint64 id = m_db.insert(row);
    SQLite::Statement stmt(db, "SELECT * FROM history WHERE id = ?");
    stmt.bind(1, static_cast<int64_t>(id));
    if (!stmt.executeStep())
        throw std::runtime_error("The history entry could not be read back");
    const HistoryData h = HistoryData::fromRow(readRow(stmt));
    return HistoryModel{h.name, h.createdAt};
}

void HistoryRepository::deleteHistory(qint64 id)
{
    // An unknown id deletes nothing, without an error.
    SQLite::Statement stmt(m_db.writeConnection(), "DELETE FROM history WHERE id = ?");
    stmt.bind(1, static_cast<int64_t>(id));
    stmt.exec();
}

} // namespace talvo
