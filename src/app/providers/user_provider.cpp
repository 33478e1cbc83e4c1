#include "user_provider.h"

#include "app_context.h"
#include "provider_support.h"

namespace talvo {

UserProvider::UserProvider(AppDatabase &db, ErrorChannel *errors, QObject *parent)
    : QObject(parent), m_db(db), m_errors(errors ? errors : new ErrorChannel(this))
{
    QMetaObject::invokeMethod(
        this, [this] { reportErrors("initializeDatabase", [this] { initializeDatabase(); }); }, Qt::QueuedConnection);
}

UserProvider *UserProvider::create(QQmlEngine *engine, QJSEngine *)
{
    auto *p = new UserProvider(AppContext::of(engine).database(), ErrorChannel::forEngine(engine), engine);
    QQmlEngine::setObjectOwnership(p, QQmlEngine::CppOwnership);
    return p;
}

void UserProvider::initializeDatabase()
{
    if (!userRepository)
        userRepository = std::make_unique<UserRepository>(m_db);
    getUserById();
    emit changed();
}

void UserProvider::getUserById()
{
    if (!userRepository)
        userRepository = std::make_unique<UserRepository>(m_db);
    m_user = userRepository->getUser();
    emit changed();
}

void UserProvider::updateUserIntro()
{
    if (!userRepository)
        userRepository = std::make_unique<UserRepository>(m_db);
    userRepository->updateUserIntro();
    if (m_user && m_user->id == 1)
        m_user = m_user->copyWith(true);
    emit changed();
}

bool UserProvider::loadUser()
{
    QString error;
    const bool ok = reportErrors("getUserById", [this] { getUserById(); }, &error);
    if (!ok) {
        m_lastError = databaseErrorForUser(error);
        emit changed();
    }
    return ok;
}

bool UserProvider::markIntroSeen()
{
    return m_errors->guard("updateUserIntro",
                           QStringLiteral("l'introduction sera montrée de nouveau au prochain démarrage"),
                           [this] { updateUserIntro(); });
}

} // namespace talvo
