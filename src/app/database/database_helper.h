#pragma once

#include "database.h"

#include <functional>
#include <memory>

namespace talvo {

// The database object of one application context, created at first use over
// the file that `databasePath` names (nothing is opened until the first
// statement).
class DatabaseHelper {
public:
    explicit DatabaseHelper(std::function<QString()> databasePath);
    AppDatabase &database();

private:
    std::function<QString()> m_databasePath;
    std::unique_ptr<AppDatabase> m_database;
};

} // namespace talvo
