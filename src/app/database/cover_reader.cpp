/*
 * Fetches a cover's bytes by media id over a read-only connection, opened once and then reused
 * under a mutex, turning failures into an empty result.
 */
#include "cover_reader.h"

#include <QFile>

#include <SQLiteCpp/SQLiteCpp.h>

namespace talvo {

CoverReader::CoverReader(QString path) : m_path(std::move(path)) {}

CoverReader::~CoverReader() = default;

QByteArray CoverReader::read(qint64 mediaId)
{
    QMutexLocker lock(&m_mutex);
    try {
        if (!m_db) {
            m_db = std::make_unique<SQLite::Database>(QFile::encodeName(m_path).toStdString(), SQLite::OPEN_READONLY);
            // A write of the interface thread may hold the file briefly.
            m_db->setBusyTimeout(3000);
        }
        ++m_reads;
        SQLite::Statement s(*m_db, "SELECT image FROM media WHERE id = ?");
        s.bind(1, static_cast<int64_t>(mediaId));
        if (!s.executeStep() || s.getColumn(0).isNull())
            return {};
        // The blob's memory belongs to the statement, so it is copied before the statement is
        // destroyed.
        const SQLite::Column c = s.getColumn(0);
        return QByteArray(static_cast<const char *>(c.getBlob()), c.getBytes());
    } catch (const std::exception &) {
        // If the opening failed, m_db is still null and the next read tries again.
        return {};
    }
}

} // namespace talvo
