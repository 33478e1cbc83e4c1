#pragma once

#include "database/app_error.h"

#include <QObject>
#include <QQmlEngine>

#include <functional>

namespace talvo {

// Where every failure of a user's action ends: the console gets the
// technical line, the views get the kind and the French sentence. The root
// window shows it in a message bubble unless the screen that asked took it
// first for its own error text (take()).
//
// One channel per QML engine: the providers of an engine share it.
class ErrorChannel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString message READ message NOTIFY raised)
    Q_PROPERTY(int kind READ kind NOTIFY raised)
    Q_PROPERTY(bool pending READ pending NOTIFY raised)
public:
    // Mirrors ErrorKind for the views.
    enum Kind { Busy, NewerFile, Unreadable, ReadOnly, Constraint, DiskFull, Io, InvalidInput, Unexpected };
    Q_ENUM(Kind)

    // No default constructor: Qt 6.4 would build the QML singleton with it
    // instead of calling create(), and the views would listen to a channel
    // that no provider reports to.
    explicit ErrorChannel(QObject *parent) : QObject(parent) {}
    // The engine's own channel, made at the first request.
    static ErrorChannel *forEngine(QJSEngine *engine);
    static ErrorChannel *create(QQmlEngine *engine, QJSEngine *) { return forEngine(engine); }

    // Runs `body`; a failure is classified, written on the console under
    // `operation`, delivered, and false is returned.
    bool guard(const char *operation, const QString &consequence, const std::function<void()> &body,
               const QString &constraintMessage = {});
    void report(const char *operation, const AppError &error);

    QString message() const { return m_message; }
    int kind() const { return m_kind; }
    bool pending() const { return m_pending; }
    // The screen shows the message itself: no bubble for it.
    Q_INVOKABLE QString take();

signals:
    void raised(int kind, const QString &message);

private:
    QString m_message;
    int m_kind = Unexpected;
    bool m_pending = false;
};

} // namespace talvo
