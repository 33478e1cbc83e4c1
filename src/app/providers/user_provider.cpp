/*
 * Reads the single user through a repository created on first need and keeps a copy in memory, so
 * the views never read the file themselves. The plain methods let errors through to their caller,
 * while the bool forms run them under the error channel and return false instead. changed() is the
 * one signal behind every property.
 */
#include "user_provider.h"

#include "context/app_context.h"
#include "provider_support.h"

namespace talvo {

// A channel created here is a child of the provider and is deleted with it. The queued call needs
// a running event loop, and Qt drops it if the provider is destroyed first.
UserProvider::UserProvider(AppDatabase &db, ErrorChannel *errors, QObject *parent)
    : QObject(parent), m_db(db), m_errors(errors ? errors : new ErrorChannel(this))
{
    // The first screen loads the user itself and tells why it cannot: a
    // failure here only reaches the console.
    QMetaObject::invokeMethod(
        this,
        [this] {
            try {
                initializeDatabase();
            } catch (...) {
                ErrorChannel::log("initializeDatabase", classifyError(std::current_exception(), kLibraryNotOpened));
            }
        },
        Qt::QueuedConnection);
}

UserProvider *UserProvider::create(QQmlEngine *engine, QJSEngine *)
{
    auto *p = new UserProvider(AppContext::of(engine).database(), ErrorChannel::forEngine(engine), engine);
    // The engine is already the QObject parent and deletes the provider; this keeps the QML
    // garbage collector from claiming it too.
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
    // When the read throws, the assignment never happens and the user loaded earlier stays.
    m_user = userRepository->getUser();
    emit changed();
}

void UserProvider::updateUserIntro()
{
    if (!userRepository)
        userRepository = std::make_unique<UserRepository>(m_db);
    userRepository->updateUserIntro();
    // Reached only once the write succeeded, so the copy in memory never runs ahead of the file.
    // With no user loaded there is nothing to adjust.
    if (m_user && m_user->id == 1)
        m_user = m_user->copyWith(true);
    emit changed();
}

bool UserProvider::loadUser()
{
    const bool ok = m_errors->guard("getUserById", kLibraryNotOpened, [this] { getUserById(); });
    // The first screen shows the reason itself: no message bubble repeats it.
    m_waitingForFile = !ok && m_errors->kind() == ErrorKind::Busy;
    m_lastError = ok ? QString() : m_errors->take();
    emit changed();
    return ok;
}

bool UserProvider::retryStart()
{
    m_db.retryOpening();
    // The result is not needed: loadUser() alone decides whether the start succeeded.
    seedDefaults(m_db, *m_errors);
    return loadUser();
}

bool UserProvider::markIntroSeen()
{
    return m_errors->guard("updateUserIntro",
                           QStringLiteral("l'introduction sera montrée de nouveau au prochain démarrage"),
                           [this] { updateUserIntro(); });
}

} // namespace talvo
