#include "cover_reader.h"

#include "connections.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <utility>

namespace talvo {

CoverReader::CoverReader(QString path) : m_path(std::move(path)) {}

CoverReader::~CoverReader() = default;

QByteArray CoverReader::read(qint64 mediaId, std::exception_ptr *failure)
{
    QMutexLocker lock(&m_mutex);
    bool counted = false;
    // A failed read may come from a write that ended badly since the
    // connection opened (a journal left to roll back): a new opening puts
    // the file back as it was, and the read is tried once more.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            if (!m_db) {
                // A write of the interface thread may hold the file briefly.
                m_db = std::make_unique<SQLite::Database>(openReader(m_path, 3000));
            }
            if (!std::exchange(counted, true))
                ++m_reads;
            SQLite::Statement s(*m_db, "SELECT image FROM media WHERE id = ?");
            s.bind(1, static_cast<int64_t>(mediaId));
            if (!s.executeStep() || s.getColumn(0).isNull())
                return {};
            const SQLite::Column c = s.getColumn(0);
            return QByteArray(static_cast<const char *>(c.getBlob()), c.getBytes());
        } catch (const std::exception &) {
            m_db.reset();
            if (failure)
                *failure = std::current_exception();
        }
    }
    return {};
}

} // namespace talvo
