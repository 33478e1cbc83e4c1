#include "database_helper.h"

#include "functions/platform.h"

namespace talvo {

DatabaseHelper &DatabaseHelper::instance()
{
    static DatabaseHelper helper;
    return helper;
}

AppDatabase &DatabaseHelper::database()
{
    if (!m_database)
        m_database = std::make_unique<AppDatabase>([] { return Platform::instance().databasePath(); });
    return *m_database;
}

} // namespace talvo
