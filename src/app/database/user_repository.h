/*
 * Reads and updates the user through a borrowed AppDatabase, which must outlive the repository.
 */
#pragma once

#include "database.h"
#include "values.h"

#include <optional>

namespace talvo {

class UserRepository {
public:
    explicit UserRepository(AppDatabase &db) : m_db(db) {}
    std::optional<UserModel> getUser();
    void updateUserIntro();

private:
    AppDatabase &m_db;
};

} // namespace talvo
