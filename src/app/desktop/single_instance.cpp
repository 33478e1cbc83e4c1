#include "single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

namespace talvo {

namespace {

constexpr char kAnswer[] = "ok\n";
// A request is one line of JSON; anything longer is not one of ours.
constexpr qint64 kMaxRequest = 1 << 20;

// The library's path as the same file is named by every start: a link or
// a "..", and a file not created yet, give one name.
QString canonicalLibraryPath(const QString &libraryPath)
{
    const QFileInfo file(libraryPath);
    const QString canonical = file.canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical;
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    return QDir(folder.isEmpty() ? file.absolutePath() : folder).filePath(file.fileName());
}

QString socketName(const QString &libraryPath)
{
    const QByteArray hash =
        QCryptographicHash::hash(canonicalLibraryPath(libraryPath).toUtf8(), QCryptographicHash::Sha256).toHex();
    return QStringLiteral("talvo-") + QString::fromLatin1(hash.left(24));
}

} // namespace

SingleInstance::SingleInstance(const QString &libraryPath, const QString &runtimeFolder, QObject *parent)
    : QObject(parent)
{
    QString folder = runtimeFolder;
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    m_socketPath = QDir(folder).filePath(socketName(libraryPath));
    // The runtime folder is the user's own; the socket is too.
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *client = m_server.nextPendingConnection())
            serve(client);
    });
}

SingleInstance::~SingleInstance() { m_server.close(); }

SingleInstance::Outcome SingleInstance::start(const QStringList &files, int timeoutMs)
{
    // Two starts at the same moment: the lock makes one find the other's
    // socket instead of both listening. A lock left by a killed start is
    // taken over (QLockFile knows its process is gone).
    QLockFile lock(m_socketPath + QStringLiteral(".lock"));
    if (!lock.tryLock(timeoutMs))
        return Outcome::Alone;
    bool reached = false;
    if (handOver(files, timeoutMs, &reached))
        return Outcome::HandedOver;
    if (reached)
        return Outcome::Alone;
    // Nobody listens: a socket left by a process that was killed is only a
    // file now.
    QLocalServer::removeServer(m_socketPath);
    return m_server.listen(m_socketPath) ? Outcome::Serving : Outcome::Alone;
}

bool SingleInstance::handOver(const QStringList &files, int timeoutMs, bool *reached)
{
    QLocalSocket socket;
    socket.connectToServer(m_socketPath);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    *reached = true;
    const QJsonObject request{{QStringLiteral("files"), QJsonArray::fromStringList(files)}};
    socket.write(QJsonDocument(request).toJson(QJsonDocument::Compact) + '\n');
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    QByteArray answer;
    while (!answer.contains('\n')) {
        if (!socket.waitForReadyRead(timeoutMs))
            return false;
        answer += socket.readAll();
    }
    return answer == kAnswer;
}

void SingleInstance::serve(QLocalSocket *client)
{
    client->setParent(this);
    connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
    connect(client, &QLocalSocket::readyRead, client, [this, client] {
        if (!client->canReadLine()) {
            if (client->bytesAvailable() > kMaxRequest)
                client->abort();
            return;
        }
        const QJsonDocument request = QJsonDocument::fromJson(client->readLine(kMaxRequest));
        if (!request.isObject()) {
            client->abort();
            return;
        }
        QStringList files;
        for (const QJsonValue &file : request.object().value(QStringLiteral("files")).toArray())
            if (file.isString())
                files << file.toString();
        emit requested(files);
        client->write(kAnswer);
        client->disconnectFromServer();
    });
}

} // namespace talvo
