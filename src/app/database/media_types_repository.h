/*
 * Lists the work types through the AppDatabase it borrows, which must outlive it.
 */
#pragma once

#include "database.h"
#include "values.h"

#include <QList>

namespace talvo {

class MediaTypesRepository {
public:
    explicit MediaTypesRepository(AppDatabase &db) : m_db(db) {}
    QList<WorkType> getAllMediaTypes();

private:
    AppDatabase &m_db;
};

} // namespace talvo
