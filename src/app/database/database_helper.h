#pragma once

#include "database.h"

namespace talvo {

// The single database object of the process, created at first use over the
// file in the documents folder (nothing is opened until the first statement).
class DatabaseHelper {
public:
    static DatabaseHelper &instance();
    AppDatabase &database();

private:
    DatabaseHelper() = default;
    std::unique_ptr<AppDatabase> m_database;
};

} // namespace talvo
