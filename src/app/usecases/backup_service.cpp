#include "backup_service.h"

#include "backup_rules.h"

#include "database/app_error.h"
#include "database/background_writer.h"
#include "database/database.h"
#include "database/library_backup.h"

#include "base/log_line.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocale>
#include <QMetaObject>
#include <QSet>
#include <QStorageInfo>
#include <QTimer>

#include <algorithm>

namespace talvo {

struct BackupService::Run {
    explicit Run(const QString &target) : backup(target + QStringLiteral(".part")), target(target) {}
    LibraryBackup backup;
    QString target;
    bool copied = false;
    qint64 changesAtCopy = 0;
    int pages = 0;
    // How long the last slice took to read, on the writer's thread.
    qint64 stepMs = 0;
    std::function<void(std::exception_ptr)> then;
};

QString backupFailureText(const std::exception_ptr &error)
{
    QString reason;
    try {
        std::rethrow_exception(error);
    } catch (const LibraryFileError &e) {
        reason = e.reason();
    } catch (...) {
        reason = classifyError(std::current_exception(), QStringLiteral("la copie n'a pas été faite")).message;
    }
    // It follows "… n'a pas été faite : " and ends the sentence.
    if (!reason.startsWith(QLatin1String("library.db")) && !reason.isEmpty())
        reason[0] = reason[0].toLower();
    if (!reason.endsWith(QLatin1Char('.')))
        reason += QLatin1Char('.');
    return reason;
}

BackupService::BackupService(AppDatabase &db, QString libraryPath, QString folder, QObject *parent)
    : QObject(parent), m_db(db), m_libraryPath(std::move(libraryPath)), m_folder(std::move(folder))
{
    diskSpace = [](const QString &path) -> std::optional<DiskSpace> {
        const QStorageInfo info(path);
        if (!info.isValid())
            return std::nullopt;
        return DiskSpace{info.bytesTotal(), info.bytesAvailable()};
    };
    m_db.beforeClose = [this] {
        if (m_run)
            m_run->backup.abandon();
    };
}

BackupService::~BackupService()
{
    // A slice under way on the writer's thread keeps its copy until it
    // ends; the copy then goes with it.
    m_db.beforeClose = nullptr;
}

bool BackupService::busy() const { return m_run != nullptr || m_checking; }

int BackupService::percent() const { return m_run ? m_run->backup.percent() : 0; }

QList<BackupService::Entry> BackupService::entries() const
{
    QList<Entry> out;
    const QFileInfoList files = QDir(m_folder).entryInfoList({QStringLiteral("library_*.db")}, QDir::Files);
    for (const QFileInfo &f : files)
        if (const auto moment = backupMoment(f.fileName()))
            out << Entry{f.absoluteFilePath(), *moment, f.size()};
    std::sort(out.begin(), out.end(), [](const Entry &a, const Entry &b) { return a.moment > b.moment; });
    return out;
}

void BackupService::prune()
{
    const QList<Entry> all = entries();
    QList<QDate> days;
    for (const Entry &e : all)
        days << e.moment.date();
    const QList<QDate> kept = backupDaysToKeep(days);
    const QSet<QDate> keep(kept.begin(), kept.end());
    for (const Entry &e : all)
        if (!keep.contains(e.moment.date()) && QFile::remove(e.path))
            logLine(QStringLiteral("Sauvegarde retirée : ") + e.path);
}

void BackupService::removeLeftovers()
{
    // Part files of a copy that never finished (the program was killed).
    for (const QFileInfo &f :
         QDir(m_folder).entryInfoList({QStringLiteral("*.db.part"), QStringLiteral("*.db.part-journal")},
                                      QDir::Files | QDir::Hidden))
        QFile::remove(f.absoluteFilePath());
}

bool BackupService::hasRoom(bool tellOnce)
{
    const std::optional<DiskSpace> space = diskSpace ? diskSpace(m_folder) : std::nullopt;
    if (!space || backupLeavesRoom(space->total, space->available, QFileInfo(m_libraryPath).size()))
        return true;
    const bool tell = !tellOnce || !m_roomTold;
    m_roomTold = true;
    logLine(QStringLiteral("Sauvegarde non faite : disque presque plein"));
    if (tell)
        refuse(ErrorKind::DiskFull, QStringLiteral("Sauvegarde non faite : il resterait moins de 1 Go (ou de 10 % du "
                                                   "disque) de libre. Libérez de la place."));
    return false;
}

bool BackupService::backUpIfDue()
{
    if (busy())
        return false;
    const QDate today = now().date();
    for (const Entry &e : entries())
        if (e.moment.date() == today)
            return false;
    if (!QFile::exists(m_libraryPath) || !hasRoom(true))
        return false;
    return startCopy(QDir(m_folder).filePath(dailyBackupName(today)), [this](std::exception_ptr error) {
        if (error) {
            fail(QStringLiteral("La sauvegarde du jour n'a pas été faite : "), error);
            return;
        }
        prune();
        // The day's copy goes without a word; only a failure is told.
        logLine(QStringLiteral("Sauvegarde du jour faite"));
        end(true, {});
    });
}

bool BackupService::backUpNow()
{
    if (busy() || !hasRoom(false))
        return false;
    return startCopy(QDir(m_folder).filePath(dailyBackupName(now().date())), [this](std::exception_ptr error) {
        if (error) {
            fail(QStringLiteral("La sauvegarde n'a pas été faite : "), error);
            return;
        }
        prune();
        end(true, QStringLiteral("Sauvegarde faite."));
    });
}

bool BackupService::restore(const QString &backupPath)
{
    if (busy())
        return false;
    const QString refused = QStringLiteral("La restauration n'a pas été faite : ");
    if (QFileInfo(QFileInfo(backupPath).absoluteFilePath()) == QFileInfo(m_libraryPath)) {
        refuse(ErrorKind::InvalidInput, refused + QStringLiteral("ce fichier est la bibliothèque ouverte."));
        return false;
    }
    // A WAL beside library.db would be read into the file put in place.
    if (QFileInfo(m_libraryPath + QStringLiteral("-wal")).size() > 0) {
        refuse(ErrorKind::Busy, refused + QStringLiteral("library.db est ouvert par un autre programme."));
        return false;
    }
    if (!hasRoom(false))
        return false;
    // The copy kept of the current file is named in the message as the list
    // names it, so that it can be found there.
    const QDateTime moment = now();
    const QString before = QDir(m_folder).filePath(timedBackupName(moment));
    const QString label = backupMomentText(backupMoment(QFileInfo(before).fileName()).value_or(moment));
    auto part = std::make_shared<QString>();
    m_checking = true;
    emit progressChanged();
    // First a copy of the backup, checked off the window's thread beside
    // library.db, so that putting it in place is one rename; then the
    // current file is backed up; then the rename.
    runInBackground(
        this,
        [part, backupPath, library = m_libraryPath] {
            *part = copyToPartFile(backupPath, library);
            try {
                checkLibraryFile(*part);
            } catch (...) {
                QFile::remove(*part);
                throw;
            }
        },
        [this, part, refused, label, before](std::exception_ptr checked) {
            m_checking = false;
            if (checked) {
                fail(refused, checked);
                return;
            }
            const bool started = startCopy(before, [this, part, refused, label](std::exception_ptr error) {
                if (error) {
                    QFile::remove(*part);
                    fail(refused, error);
                    return;
                }
                swapIn(*part, m_run->changesAtCopy, refused, label);
            });
            if (!started)
                QFile::remove(*part);
        });
    return true;
}

void BackupService::swapIn(const QString &part, qint64 changes, const QString &refused, const QString &label)
{
    AppDatabase &db = m_db;
    m_db.writeInBackground(
        this,
        [&db, part, changes, library = m_libraryPath] {
            // A save since the copy of the current file would be lost with it.
            if (db.connection().getTotalChanges() != changes)
                throw LibraryFileError(
                    QStringLiteral("une oeuvre a été enregistrée pendant la restauration, réessayez"));
            renameSynced(part, library);
        },
        [this, part, refused, label](std::exception_ptr swapped) {
            if (swapped) {
                QFile::remove(part);
                fail(refused, swapped);
                return;
            }
            // The connection sees another file in place and opens it at the
            // next statement.
            m_db.fileChangedUnderUs();
            prune();
            logLine(QStringLiteral("Sauvegarde restaurée"));
            const QString message =
                QStringLiteral("Sauvegarde restaurée. La bibliothèque d'avant est gardée (%1).").arg(label);
            logLine(message);
            // Told once, by whoever shows the file put in place.
            end(true, {});
            emit restored(message);
        });
}

bool BackupService::startCopy(const QString &target, std::function<void(std::exception_ptr)> then)
{
    if (m_run)
        return false;
    if (!QDir().mkpath(m_folder)) {
        refuse(ErrorKind::Io,
               QStringLiteral("La sauvegarde n'a pas été faite : le dossier %1 ne peut pas être créé.").arg(m_folder));
        return false;
    }
    removeLeftovers();
    m_run = std::make_shared<Run>(target);
    // Small at first: the disk's speed is not known yet.
    m_run->pages = std::min(pagesPerStep, 64);
    m_run->backup.busyLimitMs = busyLimitMs;
    m_run->then = std::move(then);
    logLine(QStringLiteral("Sauvegarde : ") + target);
    emit progressChanged();
    step(m_run);
    return true;
}

void BackupService::step(const std::shared_ptr<Run> &run)
{
    AppDatabase &db = m_db;
    m_db.runOnWriter(
        this,
        [&db, run, pages = run->pages] {
            SQLite::Database &source = db.connection();
            QElapsedTimer took;
            took.start();
            run->copied = run->backup.step(source, pages);
            run->stepMs = took.elapsed();
            if (run->copied)
                run->changesAtCopy = source.getTotalChanges();
        },
        [this, run](std::exception_ptr error) {
            if (run != m_run)
                return;
            emit progressChanged();
            if (error) {
                run->then(error);
                return;
            }
            if (!run->copied) {
                if (run->backup.waiting()) {
                    // Another program's lock is waited out gently.
                    QTimer::singleShot(50, this, [this, run] { step(run); });
                    return;
                }
                // The slice goes to the disk off the writer's thread before
                // the next one: the saves' own syncs never queue behind a
                // large backlog of the copy.
                // The flush stops while a save runs, and a save that comes
                // meanwhile waits for one chunk of it at most; saves wait
                // behind the next slice's reading too. The next slice is
                // sized to keep both short on a slow or busy disk, and the
                // rest after it is as long as the flush took, so the copy
                // leaves the disk to the saves half the time.
                auto took = std::make_shared<qint64>(0);
                runInBackground(
                    this,
                    [run, took, othersWriting = m_db.writingProbe()] {
                        QElapsedTimer flush;
                        flush.start();
                        const qint64 stopped = run->backup.flushWritten(othersWriting);
                        *took = flush.elapsed() - stopped;
                    },
                    [this, run, took](std::exception_ptr) {
                        if (run != m_run)
                            return;
                        run->pages = nextSlicePages(run->pages, *took, run->stepMs, pagesPerStep);
                        QTimer::singleShot(std::max<qint64>(slicePauseMs, *took), this, [this, run] {
                            if (run == m_run)
                                step(run);
                        });
                    });
                return;
            }
            runInBackground(
                this, [run] { run->backup.commitAs(run->target); },
                [this, run](std::exception_ptr committed) {
                    if (run == m_run)
                        run->then(committed);
                });
        });
}

void BackupService::refuse(ErrorKind kind, const QString &message)
{
    m_failureKind = kind;
    emit finished(false, message);
}

void BackupService::fail(const QString &refused, const std::exception_ptr &error)
{
    m_failureKind = classifyError(error, {}).kind;
    end(false, refused + backupFailureText(error));
}

void BackupService::end(bool ok, const QString &message)
{
    m_run.reset();
    if (!message.isEmpty())
        logLine(message);
    emit progressChanged();
    emit finished(ok, message);
}

} // namespace talvo
