#pragma once

#include "database/app_error.h"

#include <QObject>
#include <QQmlEngine>
#include <QStringList>

#include <functional>

namespace talvo {

// Where every failure of a user's action ends: the console gets the
// technical line, the views get the kind and the French sentence. Messages
// wait in a queue, oldest first: the root window shows them one after
// another in a message bubble (next()), unless the screen that asked took
// its own first for its error text (take()). None is dropped unseen.
//
// One channel per QML engine: the providers of an engine share it.
class ErrorChannel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    // Mirrors ErrorKind for the views.
    enum Kind { Busy, NewerFile, Unreadable, ReadOnly, Moved, Constraint, DiskFull, Io, InvalidInput, Unexpected };
    Q_ENUM(Kind)

private:
    // The message and kind of the latest failure raised.
    Q_PROPERTY(QString message READ message NOTIFY raised)
    Q_PROPERTY(talvo::ErrorChannel::Kind kind READ kind NOTIFY raised)
    Q_PROPERTY(bool pending READ pending NOTIFY queueChanged)

public:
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
    void report(const char *operation, const AppError &error);
    // library.db was put back in place by the program itself (a restored
    // backup): the lists follow it as they follow a file found replaced.
    void tellLibraryReplaced() { emit libraryReplaced(); }
    // The console line alone, for a failure that a screen tells otherwise.
    static void log(const char *operation, const AppError &error);

    QString message() const { return m_message; }
    Kind kind() const { return m_kind; }
    bool pending() const { return !m_queue.isEmpty(); }
    // Messages not shown yet, oldest first.
    QStringList queued() const;
    // The latest failure raised, out of the queue: the screen that asked
    // shows it itself, so no bubble repeats it.
    Q_INVOKABLE QString take();
    // The oldest message not shown yet, out of the queue ("" when none).
    Q_INVOKABLE QString next();

signals:
    void raised(talvo::ErrorChannel::Kind kind, const QString &message);
    // The file in place is another than the lists were read from.
    void libraryReplaced();
    void queueChanged();

private:
    struct Raised {
        quint64 serial;
        QString message;
    };
    QList<Raised> m_queue;
    quint64 m_serial = 0;
    QString m_message;
    Kind m_kind = Unexpected;
};

} // namespace talvo
