/*
 * Reads the user row with id 1 as a UserModel, or nothing when it is absent, and marks its intro
 * as done together with the time of change.
 */
#include "user_repository.h"

namespace talvo {

std::optional<UserModel> UserRepository::getUser()
{
    SQLite::Statement stmt(m_db.connection(), "SELECT * FROM users WHERE id = 1");
    if (!stmt.executeStep())
        return std::nullopt;
    const User u = User::fromRow(readRow(stmt));
    return UserModel{u.id, u.intro, u.createdAt, u.updatedAt};
}

void UserRepository::updateUserIntro()
{
    m_db.update(UsersCompanion::empty().set("intro", true).set("updatedAt", QDateTime::currentDateTime()),
                QStringLiteral("id"), qint64(1));
}

} // namespace talvo
