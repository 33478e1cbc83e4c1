#include "media_types_repository.h"

namespace talvo {

QList<MediaTypeModel *> MediaTypesRepository::getAllMediaTypes()
{
    SQLite::Statement stmt(m_db.connection(), "SELECT * FROM media_types");
    QList<MediaTypeModel *> out;
    while (stmt.executeStep())
        out << MediaTypeModel::fromMap(MediaType::fromRow(readRow(stmt)).toJson());
    return out;
}

} // namespace talvo
