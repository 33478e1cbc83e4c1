#pragma once

#include "context/error_channel.h"
#include "platform/platform.h"

#include <QHash>
#include <QObject>
#include <QQmlEngine>
#include <QTimer>
#include <QVariantList>

#include <memory>

namespace talvo {

class AppDatabase;
class BackupService;

// The state of the "Sauvegardes" screen and of the day's backup: the list of
// backups (date, number of works, size), the copy or restore under way, and
// a copy of library.db left beside it by a sync tool, proposed once for a
// merge. Emits changed() at each change; message() with the French sentence
// of each success for the message area; a failure is told through the error
// channel, then failed() lets the window show it in the same area.
class BackupProvider : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // One map per backup, newest first: path, dateText, worksText, sizeText.
    Q_PROPERTY(QVariantList backups READ backups NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(int progress READ progress NOTIFY changed)
    Q_PROPERTY(QString folder READ folder CONSTANT)
    // The copy proposed for a merge ("" when none), and the question asked.
    Q_PROPERTY(QString conflictPath READ conflictPath NOTIFY changed)
    Q_PROPERTY(QString conflictText READ conflictText NOTIFY changed)
public:
    BackupProvider(AppDatabase &db, QString libraryPath, QString folder, std::shared_ptr<BrowserService> browser,
                   ErrorChannel *errors, QObject *parent = nullptr);
    ~BackupProvider() override;
    static BackupProvider *create(QQmlEngine *engine, QJSEngine *);

    BackupService &service() { return *m_service; }

    // Once after the window shows: the day's backup when due, then a look
    // for copies left by a sync tool; then a check every few minutes, for a
    // window left open past midnight.
    Q_INVOKABLE void start();
    // Reads the folder again (the numbers of works off the window's thread).
    Q_INVOKABLE void refresh();
    Q_INVOKABLE bool backUpNow();
    Q_INVOKABLE bool restore(const QString &path);
    Q_INVOKABLE bool openFolder();
    // Looks beside library.db for a copy not proposed before.
    Q_INVOKABLE void findConflicts();
    // The copy proposed is not proposed again.
    Q_INVOKABLE void dismissConflict();
    // A copy merged is not proposed again.
    Q_INVOKABLE void conflictMerged(const QString &path);

    QVariantList backups() const { return m_backups; }
    bool busy() const;
    int progress() const;
    QString folder() const;
    QString conflictPath() const { return m_conflictPath; }
    QString conflictText() const;

signals:
    void changed();
    void message(const QString &text);
    // A backup or restore failed; ErrorChannel.take() gives its message.
    void failed();

private:
    void remember(const QString &path);
    void dailyCheck();

    std::unique_ptr<BackupService> m_service;
    std::shared_ptr<BrowserService> m_browser;
    ErrorChannel *m_errors;
    QVariantList m_backups;
    // Number of works by path, size and date of the file.
    QHash<QString, int> m_workCounts;
    QString m_conflictPath;
    QTimer m_daily;
    bool m_started = false;
    quint64 m_refreshes = 0;
};

} // namespace talvo
