/*
 * Puts a BackupService at the disposal of the views: calls go down to it, and its signals,
 * connected in the constructor, come back as changed(), message() or failed(). The list is built
 * in two passes: refresh() shows the rows with the counts already known, has the others counted in
 * the background, then runs again. start() sets off the conflict search, the first backup check
 * and the repeating timer. Conflict copies already dealt with are kept in the settings, so they
 * stay dismissed from one run to the next.
 */
#include "backup_provider.h"

#include "bilan_texts.h"
#include "provider_support.h"

#include "context/app_context.h"
#include "database/background_writer.h"
#include "database/library_backup.h"
#include "usecases/backup_rules.h"
#include "usecases/backup_service.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QSettings>
#include <QStandardPaths>

namespace talvo {

namespace {

constexpr const char *kHandledConflictsKey = "backups/handledConflicts";
constexpr int kDailyCheckMs = 5 * 60 * 1000;
constexpr int kStartDelayMs = 3000;

// Size and modification time are part of the key, so a file rewritten under the same path gets a
// new key and is counted again instead of showing its old number.
QString countKey(const BackupService::Entry &e)
{
    return e.path + QLatin1Char('|') + QString::number(e.bytes) + QLatin1Char('|') +
           QString::number(QFileInfo(e.path).lastModified().toMSecsSinceEpoch());
}

} // namespace

// Without a channel given, one is created as a child of this object, so m_errors can be used
// without a null check.
BackupProvider::BackupProvider(AppDatabase &db, QString libraryPath, QString folder,
                               std::shared_ptr<BrowserService> browser, ErrorChannel *errors, QObject *parent)
    : QObject(parent), m_service(std::make_unique<BackupService>(db, std::move(libraryPath), std::move(folder))),
      m_browser(std::move(browser)), m_errors(errors ? errors : new ErrorChannel(this))
{
    connect(m_service.get(), &BackupService::progressChanged, this, &BackupProvider::changed);
    connect(m_service.get(), &BackupService::finished, this, [this](bool ok, const QString &text) {
        // The list is read again before anything is told, even when the text is empty and neither
        // message() nor failed() follows.
        refresh();
        if (text.isEmpty())
            return;
        if (ok) {
            emit message(text);
            return;
        }
        // Reported before failed() is emitted, because the receiver of failed() fetches the
        // message from the channel.
        m_errors->report("backup", AppError{m_service->failureKind(), text, text.toStdString()});
        emit failed();
    });
    // The lists follow the restored file as they follow any file replaced
    // under the program.
    connect(m_service.get(), &BackupService::restored, this, [this](const QString &text) {
        m_errors->tellLibraryReplaced();
        emit message(text);
    });
    m_daily.setInterval(kDailyCheckMs);
    connect(&m_daily, &QTimer::timeout, this, &BackupProvider::dailyCheck);
}

BackupProvider::~BackupProvider() = default;

BackupProvider *BackupProvider::create(QQmlEngine *engine, QJSEngine *)
{
    auto &context = AppContext::of(engine);
    const auto &backupsDir = context.platform().backupsDir;
    const QString folder = backupsDir ? backupsDir()
                                      : QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
                                            .filePath(QStringLiteral("backups"));
    auto *p = new BackupProvider(context.database(), context.platform().databasePath(), folder,
                                 context.platform().browser, ErrorChannel::forEngine(engine), engine);
    // The engine is the parent and deletes the object; this keeps QML from also claiming it.
    QQmlEngine::setObjectOwnership(p, QQmlEngine::CppOwnership);
    return p;
}

void BackupProvider::start()
{
    // A second call would schedule another backup check, so it does nothing.
    if (m_started)
        return;
    m_started = true;
    findConflicts();
    refresh();
    // After the first screens have read what they show: the copy then
    // shares the writer with nothing the person waits for.
    QTimer::singleShot(kStartDelayMs, this, [this] { m_service->backUpIfDue(); });
    m_daily.start();
}

void BackupProvider::dailyCheck()
{
    // A day of use that began with the window already open: its first write.
    const QFileInfo library(m_service->libraryPath());
    // A library last written yesterday is left alone after midnight; once it is written today, the
    // next tick, at most five minutes later, asks the service, which still decides whether a copy
    // is due.
    if (library.exists() && library.lastModified().date() == m_service->now().date())
        m_service->backUpIfDue();
}

void BackupProvider::refresh()
{
    const QList<BackupService::Entry> entries = m_service->entries();
    QStringList missing;
    QVariantList rows;
    for (const BackupService::Entry &e : entries) {
        // Three cases: no entry yet shows "…" and asks for a count, a negative number marks a file
        // that could not be read, and the rest is the number of works.
        const auto count = m_workCounts.constFind(countKey(e));
        QString works = QStringLiteral("…");
        if (count == m_workCounts.constEnd())
            missing << e.path;
        else if (*count < 0)
            works = QStringLiteral("illisible");
        else
            works = bilan::works(*count);
        rows << QVariantMap{{"path", e.path},
                            {"dateText", backupMomentText(e.moment)},
                            {"worksText", works},
                            {"sizeText", fileSizeText(e.bytes)}};
    }
    m_backups = rows;
    // The rows are shown before any counting, since opening each backup can take time.
    emit changed();
    if (missing.isEmpty())
        return;
    auto counted = std::make_shared<QHash<QString, int>>();
    // Numbers the counting runs, so that only the latest one rebuilds the list. If run 4 starts
    // while run 3 is counting, run 3 still adds its counts to the cache but leaves the refresh to
    // run 4.
    const quint64 run = ++m_refreshes;
    runInBackground(
        this,
        [entries, counted] {
            // An unreadable file is stored as -1, so it counts as known and is not opened again
            // until its size or date changes.
            for (const BackupService::Entry &e : entries)
                counted->insert(countKey(e), libraryWorkCount(e.path).value_or(-1));
        },
        [this, counted, run](std::exception_ptr) {
            m_workCounts.insert(*counted);
            if (run == m_refreshes)
                refresh();
        });
}

bool BackupProvider::backUpNow() { return m_service->backUpNow(); }

bool BackupProvider::restore(const QString &path) { return m_service->restore(path); }

bool BackupProvider::openFolder()
{
    // Created first, as the folder may not exist before the first backup.
    QDir().mkpath(folder());
    if (m_browser && m_browser->openUrl(QUrl::fromLocalFile(folder())))
        return true;
    emit message(QStringLiteral("Le dossier des sauvegardes ne peut pas être ouvert : ") + folder());
    return false;
}

bool BackupProvider::busy() const { return m_service->busy(); }

int BackupProvider::progress() const { return m_service->percent(); }

QString BackupProvider::folder() const { return m_service->folder(); }

QString BackupProvider::conflictText() const
{
    if (m_conflictPath.isEmpty())
        return {};
    return QStringLiteral("Une autre version de library.db a été trouvée : %1. Fusionner ?")
        .arg(QFileInfo(m_conflictPath).fileName());
}

void BackupProvider::findConflicts()
{
    const QFileInfo library(m_service->libraryPath());
    const QStringList handled = QSettings().value(kHandledConflictsKey).toStringList();
    QString found;
    // QDir::Time sorts the newest first, so the loop stops at the most recent copy not yet
    // handled.
    const QFileInfoList files = QDir(library.absolutePath()).entryInfoList(QDir::Files, QDir::Time);
    for (const QFileInfo &f : files) {
        if (isLibraryConflictCopy(f.fileName()) && !handled.contains(f.absoluteFilePath())) {
            found = f.absoluteFilePath();
            break;
        }
    }
    // Also clears the proposal when the copy has gone from the folder, as `found` is then empty or
    // another file.
    if (found != m_conflictPath) {
        m_conflictPath = found;
        emit changed();
    }
}

void BackupProvider::remember(const QString &path)
{
    QSettings settings;
    QStringList handled = settings.value(kHandledConflictsKey).toStringList();
    if (!handled.contains(path))
        handled << path;
    settings.setValue(kHandledConflictsKey, handled);
}

void BackupProvider::dismissConflict()
{
    if (m_conflictPath.isEmpty())
        return;
    // Only this copy is remembered; another one beside the library can still be proposed by the
    // next findConflicts().
    remember(m_conflictPath);
    m_conflictPath.clear();
    emit changed();
}

void BackupProvider::conflictMerged(const QString &path)
{
    remember(path);
    // The merged file need not be the one proposed; in that case the proposal stays.
    if (path == m_conflictPath) {
        m_conflictPath.clear();
        emit changed();
    }
}

} // namespace talvo
