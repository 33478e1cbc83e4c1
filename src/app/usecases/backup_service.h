#pragma once

#include "base/database_error.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace talvo {

class AppDatabase;

// The backups of library.db in their folder: one a day of use, a copy on
// request, and a restore. A copy is made from the open connection a slice
// at a time on the database's writer thread, so the window and the saves
// wait at most for one slice; it is written under a part name, synced and
// then renamed, so a final name only ever holds a whole copy. One operation
// at a time.
class BackupService : public QObject {
    Q_OBJECT
public:
    struct Entry {
        QString path;
        QDateTime moment;
        qint64 bytes = 0;
    };
    struct DiskSpace {
        qint64 total = 0;
        qint64 available = 0;
    };

    BackupService(AppDatabase &db, QString libraryPath, QString folder, QObject *parent = nullptr);
    ~BackupService() override;

    // Replaceable for tests.
    std::function<QDateTime()> now = &QDateTime::currentDateTime;
    std::function<std::optional<DiskSpace>(const QString &folder)> diskSpace;
    int pagesPerStep = 512;
    // A rest between slices: the copy then leaves the disk room for the
    // saves' own syncs.
    int slicePauseMs = 10;
    // How long a copy waits for another program that holds library.db.
    int busyLimitMs = 5000;

    QString folder() const { return m_folder; }
    QString libraryPath() const { return m_libraryPath; }
    bool busy() const;
    int percent() const;

    // Takes today's backup unless the folder holds one. False when nothing
    // was started (one exists, another operation runs, no room: told once).
    bool backUpIfDue();
    // Takes today's backup again, in place of the one of today.
    bool backUpNow();
    // Checks a copy of `backupPath` (SQLite's integrity check, its version,
    // Talvo's tables), backs up the current file and puts the copy in place
    // of library.db; the connection then follows the file in place. Nothing of
    // library.db changes when a step fails.
    bool restore(const QString &backupPath);

    // The backups in the folder, newest first.
    QList<Entry> entries() const;
    // Removes the backups the keeping rule lets go.
    void prune();
    // The kind of the failure the last finished(false, …) told.
    ErrorKind failureKind() const { return m_failureKind; }

signals:
    void progressChanged();
    // Once per operation, with the French sentence for the person.
    void finished(bool ok, const QString &message);
    // library.db now holds the restored copy; `message` tells it (the
    // restore's `finished` then carries no sentence of its own).
    void restored(const QString &message);

private:
    struct Run;
    bool startCopy(const QString &target, std::function<void(std::exception_ptr)> then);
    void refuse(ErrorKind kind, const QString &message);
    void fail(const QString &refused, const std::exception_ptr &error);
    void swapIn(const QString &part, qint64 changes, const QString &refused, const QString &label);
    void step(const std::shared_ptr<Run> &run);
    void end(bool ok, const QString &message);
    void removeLeftovers();
    bool hasRoom(bool tellOnce);

    AppDatabase &m_db;
    QString m_libraryPath;
    QString m_folder;
    std::shared_ptr<Run> m_run;
    // A backup to restore is being copied and checked.
    bool m_checking = false;
    bool m_roomTold = false;
    ErrorKind m_failureKind = ErrorKind::Unexpected;
};

// The French sentence for a failure of a backup or a restore step.
QString backupFailureText(const std::exception_ptr &error);

} // namespace talvo
