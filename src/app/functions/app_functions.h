#pragma once

#include "context/error_channel.h"
#include "export_database.h"
#include "platform/platform.h"

#include <QObject>
#include <QQmlEngine>

#include <functional>

class QThread;

namespace talvo {

class AppDatabase;

// The file and web utilities as the views reach them. An export's progress
// and success are handed to the home screen through exportProgressed and
// messageRequested; its failure is told through the error channel, then
// exportFailed() lets the home screen show it in its message bar.
class AppFunctions : public QObject, public Messenger {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool exporting READ exporting NOTIFY exportingChanged)
public:
    // Works on the folders and browser of `platform`. `db` is the connection
    // whose writes are refused while an export runs (none in some tests);
    // `databasePath`, when given, names the file to copy instead of the
    // platform's library.db.
    // Without a channel the object keeps one of its own.
    explicit AppFunctions(Platform platform, AppDatabase *db = nullptr, std::function<QString()> databasePath = {},
                          ErrorChannel *errors = nullptr, QObject *parent = nullptr);
    ~AppFunctions() override;
    static AppFunctions *create(QQmlEngine *, QJSEngine *);

    // Copies library.db into the downloads folder on a worker thread and
    // returns at once; the window shows the progress, then the outcome. A
    // call while an export runs starts nothing. Until the copy is done,
    // every write of the program is refused with a French message, so the
    // copy is the file as it was at the tap.
    Q_INVOKABLE void exportDatabase();
    // The works as Talvo's own CSV in the downloads folder, on a worker
    // thread, with the database export's messages. It reads a snapshot of
    // its own, so writes go on meanwhile. Nothing starts while an export runs.
    Q_INVOKABLE void exportWorksCsv();
    bool exporting() const { return m_worker != nullptr; }
    Q_INVOKABLE void searchGoogleImages(const QString &title);
    // The database file path; "" when the documents folder is unknown.
    Q_INVOKABLE QString getDatabasePath() const;
    // Writes "Database path: <path>" when the path is known.
    Q_INVOKABLE void logDatabasePath() const;

    void showMessage(const QString &text) override;
    void showFailure(const AppError &error) override;
    void showProgress(const QString &text) override;
    ErrorChannel *errors() const { return m_errors; }

signals:
    void messageRequested(const QString &text);
    // The export failed; ErrorChannel.take() gives its message.
    void exportFailed();
    // A progress line for the message area; it stays until the next message.
    void exportProgressed(const QString &text);
    void exportingChanged();

private:
    void finishExport();

    Platform m_platform;
    ErrorChannel *m_errors;

    AppDatabase *m_db = nullptr;
    std::function<QString()> m_databasePath;
    QThread *m_worker = nullptr;
    QString m_progress;
    bool m_writeRefused = false;
    bool m_outcomeShown = false;
};

} // namespace talvo
