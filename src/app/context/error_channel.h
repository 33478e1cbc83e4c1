#pragma once

#include "database/app_error.h"

#include <QObject>
#include <QQmlEngine>
#include <QStringList>

#include <functional>

namespace talvo {

// The data layer's kinds of failure as QML sees them (ErrorKind.Busy).
namespace ErrorKindForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(talvo::ErrorScope)
QML_NAMED_ELEMENT(ErrorKind)
} // namespace ErrorKindForeign

// Where every failure of a user's action ends: the console gets a line of
// what was told (with the technical text), the views get the kind and the
// French sentence. Messages
// wait in a queue, oldest first: the root window shows them one after
// another in a message bubble (next()), unless the screen that asked took
// its own first for its error text (take()). None is dropped unseen.
//
// One channel per QML engine: the providers of an engine share it.
class ErrorChannel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The message and kind of the latest failure raised.
    Q_PROPERTY(QString message READ message NOTIFY raised)
    Q_PROPERTY(talvo::ErrorScope::ErrorKind kind READ kind NOTIFY raised)
    Q_PROPERTY(bool pending READ pending NOTIFY queueChanged)
    // The kind of the message next() gives (Unexpected when none waits).
    Q_PROPERTY(talvo::ErrorScope::ErrorKind nextKind READ nextKind NOTIFY queueChanged)

public:
    // One failure as it was told.
    struct Told {
        ErrorKind kind = ErrorKind::Unexpected;
        QString message;
        bool operator==(const Told &) const = default;
    };

    // No default constructor: Qt 6.4 would build the QML singleton with it
    // instead of calling create(), and the views would listen to a channel
    // that no provider reports to.
    explicit ErrorChannel(QObject *parent) : QObject(parent) {}
    // The engine's own channel, made at the first request.
    static ErrorChannel *forEngine(QJSEngine *engine);
    static ErrorChannel *create(QQmlEngine *engine, QJSEngine *) { return forEngine(engine); }

    // Runs `body`; a failure is classified, written on the console under
    // `operation`, queued, and false is returned.
    bool guard(const char *operation, const QString &consequence, const std::function<void()> &body,
               const QString &constraintMessage = {});
    // Tells `error` to the person: the console line, the queue, raised().
    void report(const char *operation, const AppError &error);
    // The failure caught last (or `failure`), classified, then reported.
    void report(const char *operation, const std::exception_ptr &failure, const QString &consequence);
    // library.db was put back in place by the program itself (a restored
    // backup): the lists follow it as they follow a file found replaced.
    void tellLibraryReplaced() { emit libraryReplaced(); }
    // The console line alone, for a failure that a screen tells otherwise.
    static void log(const char *operation, const AppError &error);

    QString message() const { return m_message; }
    ErrorKind kind() const { return m_kind; }
    bool pending() const { return !m_queue.isEmpty(); }
    ErrorKind nextKind() const { return m_queue.isEmpty() ? ErrorKind::Unexpected : m_queue.constFirst().told.kind; }
    // Failures not shown yet, oldest first.
    QList<Told> queued() const;
    // The latest failure raised, out of the queue: the screen that asked
    // shows it itself, so no bubble repeats it.
    Q_INVOKABLE QString take();
    // The oldest message not shown yet, out of the queue ("" when none).
    Q_INVOKABLE QString next();

signals:
    void raised(talvo::ErrorScope::ErrorKind kind, const QString &message);
    // The file in place is another than the lists were read from.
    void libraryReplaced();
    void queueChanged();

private:
    struct Raised {
        quint64 serial;
        Told told;
    };
    QList<Raised> m_queue;
    quint64 m_serial = 0;
    QString m_message;
    ErrorKind m_kind = ErrorKind::Unexpected;
};

} // namespace talvo
