/*
 * Reads the whole media_types table without an ORDER BY, maps each row through MediaType and keeps
 * its id and name.
 */
#include "media_types_repository.h"

namespace talvo {

QList<WorkType> MediaTypesRepository::getAllMediaTypes()
{
    SQLite::Statement stmt(m_db.connection(), "SELECT * FROM media_types");
    QList<WorkType> out;
    while (stmt.executeStep()) {
        const MediaType t = MediaType::fromRow(readRow(stmt));
        out << WorkType{t.id, t.name};
    }
    return out;
}

} // namespace talvo
