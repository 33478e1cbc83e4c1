#include "backup_rules.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>

namespace talvo {

QString dailyBackupName(const QDate &day)
{
    return QStringLiteral("library_%1.db").arg(day.toString(QStringLiteral("yyyy-MM-dd")));
}

QString timedBackupName(const QDateTime &when)
{
    return QStringLiteral("library_%1.db").arg(when.toString(QStringLiteral("yyyy-MM-dd_HHmmss")));
}

std::optional<QDateTime> backupMoment(const QString &fileName)
{
    static const QRegularExpression name(QStringLiteral("^library_(\\d{4}-\\d{2}-\\d{2})(?:_(\\d{6}))?\\.db$"));
    const QRegularExpressionMatch m = name.match(fileName);
    if (!m.hasMatch())
        return std::nullopt;
    const QDate day = QDate::fromString(m.captured(1), QStringLiteral("yyyy-MM-dd"));
    const QTime time = m.captured(2).isEmpty() ? QTime(0, 0)
                                               : QTime::fromString(m.captured(2), QStringLiteral("HHmmss"));
    if (!day.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(day, time);
}

QString backupMomentText(const QDateTime &moment)
{
    const bool timed = moment.time() != QTime(0, 0);
    return QLocale(QLocale::French)
        .toString(moment, timed ? QStringLiteral("d MMMM yyyy, HH:mm") : QStringLiteral("d MMMM yyyy"));
}

namespace {

// Keeps, for each of the `count` most recent groups of `days` (newest
// first), the oldest day of the group; returns the kept days and leaves in
// `days` those older than every kept group.
template <typename Key> QList<QDate> firstOfRecentGroups(QList<QDate> &days, int count, Key key)
{
    QList<QDate> kept;
    qsizetype i = 0;
    while (i < days.size() && kept.size() < count) {
        const auto group = key(days[i]);
        QDate oldest = days[i];
        while (i < days.size() && key(days[i]) == group)
            oldest = days[i++];
        kept << oldest;
    }
    days = days.mid(i);
    return kept;
}

} // namespace

QList<QDate> backupDaysToKeep(QList<QDate> daysOfUse)
{
    std::sort(daysOfUse.begin(), daysOfUse.end(), std::greater<>());
    daysOfUse.erase(std::unique(daysOfUse.begin(), daysOfUse.end()), daysOfUse.end());
    QList<QDate> kept = daysOfUse.mid(0, 7);
    QList<QDate> older = daysOfUse.mid(7);
    kept << firstOfRecentGroups(older, 4, [](const QDate &d) {
        int year = 0;
        const int week = d.weekNumber(&year);
        return year * 100 + week;
    });
    kept << firstOfRecentGroups(older, 6, [](const QDate &d) { return d.year() * 100 + d.month(); });
    return kept;
}

bool backupLeavesRoom(qint64 diskTotal, qint64 diskAvailable, qint64 size)
{
    // The smaller of the two floors: a small disk keeps a tenth of itself,
    // a large one 1 GB (a tenth of 2 TB would refuse copies with 150 GB free).
    const qint64 left = diskAvailable - size;
    return left >= std::min(kBackupMinFreeBytes, diskTotal / 10);
}

int nextSlicePages(int pages, qint64 flushMs, qint64 stepMs, int most)
{
    constexpr int fewest = 16;
    // Each time against its target, in 1/1000ths: 1000 is on target.
    const qint64 over = std::max(flushMs * 1000 / kSliceFlushTargetMs, stepMs * 1000 / kSliceStepTargetMs);
    if (over > 1000)
        pages = int(qint64(pages) * 1000 / over);
    else if (over < 500)
        pages *= 2;
    return std::clamp(pages, std::min(fewest, most), most);
}

bool isLibraryConflictCopy(const QString &fileName)
{
    static const QList<QRegularExpression> names = [] {
        const auto i = QRegularExpression::CaseInsensitiveOption;
        return QList<QRegularExpression>{
            // Syncthing: library.sync-conflict-20270103-101512-ABCDEFG.db
            QRegularExpression(QStringLiteral("^library\\.sync-conflict-\\d{8}-\\d{6}(-[A-Z0-9]{7})?\\.db$"), i),
            // Nextcloud: library (conflicted copy 2027-01-03 101512).db;
            // Dropbox: library (Anne's conflicted copy 2027-01-03).db, (1) when repeated
            QRegularExpression(QStringLiteral("^library \\((.+['’]s )?conflicted copy \\d{4}-\\d{2}-\\d{2}"
                                              "( \\d{6})?( \\(\\d+\\))?\\)\\.db$"),
                               i),
            // Dropbox in French: library (copie en conflit de Anne 2027-01-03).db
            QRegularExpression(
                QStringLiteral("^library \\(copie en conflit de .+ \\d{4}-\\d{2}-\\d{2}( \\(\\d+\\))?\\)\\.db$"), i),
            // ownCloud: library_conflict-20270103-101512.db
            QRegularExpression(QStringLiteral("^library_conflict-\\d{8}-\\d{6}\\.db$"), i),
        };
    }();
    return std::any_of(names.begin(), names.end(),
                       [&](const QRegularExpression &r) { return r.match(fileName).hasMatch(); });
}

} // namespace talvo
