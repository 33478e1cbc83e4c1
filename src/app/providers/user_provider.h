#pragma once

#include "context/error_channel.h"
#include "database/user_repository.h"

#include <QObject>
#include <QQmlEngine>

#include <memory>
#include <optional>

namespace talvo {

// The single user and whether the introduction was seen.
class UserProvider : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool hasUser READ hasUser NOTIFY changed)
    Q_PROPERTY(bool intro READ intro NOTIFY changed)
    Q_PROPERTY(QString lastError READ lastError NOTIFY changed)
    Q_PROPERTY(bool waitingForFile READ waitingForFile NOTIFY changed)
public:
    // Starts initializeDatabase on a later turn of the event loop.
    // Without a channel the provider keeps one of its own.
    explicit UserProvider(AppDatabase &db, ErrorChannel *errors = nullptr, QObject *parent = nullptr);
    static UserProvider *create(QQmlEngine *, QJSEngine *);

    void initializeDatabase();
    void getUserById();
    void updateUserIntro();

    Q_INVOKABLE bool loadUser();
    // After a failed start: opens the file again, seeds it and loads the
    // user.
    Q_INVOKABLE bool retryStart();
    // Starts the intro update; its write is issued before anything queued
    // after this call, so a following user read sees it. A failure is
    // delivered to the error channel.
    Q_INVOKABLE bool markIntroSeen();

    const std::optional<UserModel> &user() const { return m_user; }
    bool hasUser() const { return m_user.has_value(); }
    bool intro() const { return m_user && m_user->intro; }
    // Text of the last failed load, so the first screen can say why it
    // cannot go on (for example a file held by another instance).
    QString lastError() const { return m_lastError; }
    // The last failed load met a lock held by another program: it may end
    // by itself, so the first screen tries again.
    bool waitingForFile() const { return m_waitingForFile; }
    ErrorChannel *errors() const { return m_errors; }

signals:
    void changed();

private:
    AppDatabase &m_db;
    ErrorChannel *m_errors;
    std::unique_ptr<UserRepository> userRepository;
    std::optional<UserModel> m_user;
    QString m_lastError;
    bool m_waitingForFile = false;
};

} // namespace talvo
