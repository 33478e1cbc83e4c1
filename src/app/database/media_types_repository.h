#pragma once

#include "database.h"
#include "models/media_type_model.h"

#include <QList>

namespace talvo {

class MediaTypesRepository {
public:
    explicit MediaTypesRepository(AppDatabase &db) : m_db(db) {}
    // New objects without parent; the caller owns them.
    QList<MediaTypeModel *> getAllMediaTypes();

private:
    AppDatabase &m_db;
};

} // namespace talvo
