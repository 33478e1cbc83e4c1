#pragma once

// The plain rules of the library's backups: their names, which of them are
// kept, whether the disk has room for one, and which files beside
// library.db are copies left by a sync tool.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace talvo {

// "library_2027-01-03.db": the backup of a day of use.
QString dailyBackupName(const QDate &day);
// "library_2027-01-03_101512.db": a copy taken at a moment (before a
// restore), beside the day's own.
QString timedBackupName(const QDateTime &when);
// The moment a backup's name tells (midnight for a day's backup), or
// nothing for any other name (a part file, another program's file).
std::optional<QDateTime> backupMoment(const QString &fileName);
// How the list of backups names one, in French: "3 janvier 2027" for a
// day's backup, "3 janvier 2027, 10:15" for one taken at a moment.
QString backupMomentText(const QDateTime &moment);

// The days of use whose backups are kept, newest first: the last seven days
// of use; then, among older ones, the first backup of each of the four most
// recent weeks; then the first of each of the six most recent months before
// those. A backup kept once stays kept until it ages out of its tier.
QList<QDate> backupDaysToKeep(QList<QDate> daysOfUse);

// Whether a copy of `size` bytes leaves at least 10 % of the disk or at
// least 1 GB free, whichever is less.
bool backupLeavesRoom(qint64 diskTotal, qint64 diskAvailable, qint64 size);
inline constexpr qint64 kBackupMinFreeBytes = 1024LL * 1024 * 1024;

// The pages of the backup's next slice, after one of `pages` read in
// `stepMs` (on the writer's thread, where a save waits for it) whose flush
// to the disk took `flushMs` (a save's sync waits behind it): fewer when
// either was long, in proportion to the longer one against its target;
// more again, up to `most`, when both were quick; never under 16.
int nextSlicePages(int pages, qint64 flushMs, qint64 stepMs, int most);
inline constexpr qint64 kSliceFlushTargetMs = 40;
inline constexpr qint64 kSliceStepTargetMs = 20;

// Whether `fileName` is a copy of library.db that Syncthing, Nextcloud,
// ownCloud or Dropbox left beside it after two computers changed it.
bool isLibraryConflictCopy(const QString &fileName);

} // namespace talvo
