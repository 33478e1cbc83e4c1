#pragma once

// One window per user and library: the first start listens on a local
// socket named after the library's path; a later start hands its files to
// it and ends, so that the library is never opened by two windows.

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <QStringList>

namespace talvo {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Outcome {
        // A window already runs on the library and took the files.
        HandedOver,
        // No window ran: this start now answers the later ones.
        Serving,
        // Neither: a window seems to run but did not answer, or the socket
        // could not be made. The start goes on alone (and meets the
        // library's own lock if another process holds it).
        Alone,
    };

    // `runtimeFolder` is where the socket and its lock file live; empty
    // means the user's runtime folder ($XDG_RUNTIME_DIR).
    explicit SingleInstance(const QString &libraryPath, const QString &runtimeFolder = {}, QObject *parent = nullptr);
    ~SingleInstance() override;

    // Gives `files` to the window that runs on the library, waiting at most
    // `timeoutMs` for its answer, or else starts listening.
    Outcome start(const QStringList &files, int timeoutMs = 5000);

    // The socket's path: the runtime folder and a name made of the hash of
    // the library's canonical path.
    QString socketPath() const { return m_socketPath; }

signals:
    // Another start asked for the window (and for these files, maybe none).
    void requested(const QStringList &files);

private:
    bool handOver(const QStringList &files, int timeoutMs, bool *reached);
    void serve(class QLocalSocket *client);

    QString m_socketPath;
    QLocalServer m_server;
};

} // namespace talvo
