/*
 * Keeps only the path function until database() is first called, then returns the same AppDatabase
 * each time.
 */
#include "database_helper.h"

namespace talvo {

DatabaseHelper::DatabaseHelper(std::function<QString()> databasePath) : m_databasePath(std::move(databasePath)) {}

AppDatabase &DatabaseHelper::database()
{
    if (!m_database)
        m_database = std::make_unique<AppDatabase>(m_databasePath);
    return *m_database;
}

} // namespace talvo
