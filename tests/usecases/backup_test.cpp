/*
 * Checks the backup rules as plain functions over tables of cases, then the service and the page
 * copier on real SQLite files in temporary folders. The service tests share a fixture that fixes
 * the clock, starts an operation, then waits with the event loop running until the service reports
 * an outcome. Copies are judged by opening the resulting file and querying it, not by the
 * service's word alone. Two tests also drive the sqlite3 command-line program, because a lock or a
 * write from another process can't be imitated on the library's own connection.
 */
#include "data_fixtures.h"

#include "database/library_backup.h"
#include "usecases/backup_rules.h"
#include "usecases/backup_service.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace talvo;

namespace {

// Keeps the order and the repeats of the texts, which the cases rely on: one passes the same day
// twice, out of order. A text that is not an ISO date would become an invalid QDate instead of an
// error.
QList<QDate> days(std::initializer_list<const char *> texts)
{
    QList<QDate> out;
    for (const char *t : texts)
        out << QDate::fromString(QString::fromLatin1(t), Qt::ISODate);
    return out;
}

// Every day from `first` to `last`.
QList<QDate> everyDay(const QDate &first, const QDate &last)
{
    QList<QDate> out;
    // Both ends are included, so 1 December 2026 to 2 January 2027 gives 33 days. A last day
    // before the first gives an empty list.
    for (QDate d = first; d <= last; d = d.addDays(1))
        out << d;
    return out;
}

} // namespace

TEST(BackupRules, TheKeepingRuleKeepsSevenDaysOfUseThenWeeksThenMonths)
{
    struct Case {
        const char *label;
        QList<QDate> used;
        QList<QDate> kept; // newest first
    };
    // The year case shows the three stages. 25 to 31 December are the seven newest days. Of the
    // days left, the first of each of four weeks stays: 21, 14 and 7 December and 30 November.
    // What remains starts at 29 November, and the first day of each of six months stays, from 1
    // November back to 1 June. Weeks and months without a backup don't use up a place, as the
    // monthly case shows.
    const std::vector<Case> cases = {
        {"none", {}, {}},
        {"three days, in any order and repeated", days({"2027-01-02", "2027-01-03", "2027-01-01", "2027-01-03"}),
         days({"2027-01-03", "2027-01-02", "2027-01-01"})},
        {"seven days of use spread over a month are all kept",
         days({"2026-12-01", "2026-12-05", "2026-12-09", "2026-12-13", "2026-12-17", "2026-12-21", "2026-12-30"}),
         days({"2026-12-30", "2026-12-21", "2026-12-17", "2026-12-13", "2026-12-09", "2026-12-05", "2026-12-01"})},
        // 1 to 3 January 2027 lie in the ISO week that began on 28 December.
        {"ten days: the three oldest share a week, its first is kept", everyDay({2027, 1, 1}, {2027, 1, 10}),
         days({"2027-01-10", "2027-01-09", "2027-01-08", "2027-01-07", "2027-01-06", "2027-01-05", "2027-01-04",
               "2027-01-01"})},
        {"every day of March: seven days, then the first day of each of four weeks",
         everyDay({2027, 3, 1}, {2027, 3, 31}),
         days({"2027-03-31", "2027-03-30", "2027-03-29", "2027-03-28", "2027-03-27", "2027-03-26", "2027-03-25",
               "2027-03-22", "2027-03-15", "2027-03-08", "2027-03-01"})},
        {"every day of a year: 7 days, 4 weeks, 6 months", everyDay({2026, 1, 1}, {2026, 12, 31}),
         days({"2026-12-31", "2026-12-30", "2026-12-29", "2026-12-28", "2026-12-27", "2026-12-26", "2026-12-25",
               "2026-12-21", "2026-12-14", "2026-12-07", "2026-11-30", "2026-11-01", "2026-10-01", "2026-09-01",
               "2026-08-01", "2026-07-01", "2026-06-01"})},
        {"a day of use a month: seven, then one per week (each its own week), then months",
         days({"2026-01-15", "2026-02-15", "2026-03-15", "2026-04-15", "2026-05-15", "2026-06-15", "2026-07-15",
               "2026-08-15", "2026-09-15", "2026-10-15", "2026-11-15", "2026-12-15"}),
         days({"2026-12-15", "2026-11-15", "2026-10-15", "2026-09-15", "2026-08-15", "2026-07-15", "2026-06-15",
               "2026-05-15", "2026-04-15", "2026-03-15", "2026-02-15", "2026-01-15"})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // Comparing the lists also checks their order, so newest first is part of what the rule
        // promises.
        EXPECT_EQ(backupDaysToKeep(c.used), c.kept);
    }
}

TEST(BackupRules, ADailyUserKeepsAFewBackupsThatStayPutAndReachBackHalfAYear)
{
    // The rule applied each day to what the last day kept, as the program
    // does: a backup, once past its first week, is never swapped for a
    // newer one of the same week or month.
    QList<QDate> folder;
    // What the folder held the day before, after thinning. A day that appears in the folder
    // without being in here would have come back from nowhere.
    QList<QDate> previous;
    const QDate start(2026, 1, 1);
    for (QDate today = start; today <= QDate(2027, 6, 30); today = today.addDays(1)) {
        folder << today;
        folder = backupDaysToKeep(folder);
        for (const QDate &d : folder) {
            // With a backup a day, the seven newest run from today back to six days ago. On 20
            // January the check therefore covers 12 January and earlier, days that only the weekly
            // and monthly places can hold.
            if (d < today.addDays(-7)) {
                EXPECT_TRUE(previous.contains(d)) << d.toString(Qt::ISODate).toStdString();
            }
        }
        // 17 is the sum of the three stages: 7 days, 4 weeks and 6 months. The assertion stops the
        // test on the first day that goes over.
        ASSERT_LE(folder.size(), 17);
        previous = folder;
    }
    // After a year and a half of daily use every place is filled, so the upper bound checked in
    // the loop is now reached exactly.
    EXPECT_EQ(folder.size(), 17);
    EXPECT_GE(folder.first().daysTo(QDate(2027, 6, 30)), 0);
    // The oldest backup must be 168 to 248 days old. The range is wide because its age depends on
    // where the last day falls within its month.
    EXPECT_GE(folder.last().daysTo(QDate(2027, 6, 30)), 6 * 28) << "about half a year back";
    EXPECT_LE(folder.last().daysTo(QDate(2027, 6, 30)), 8 * 31);
}

TEST(BackupRules, SlicesShrinkWhenTheirFlushOrReadIsSlowAndGrowBackWhenBothAreQuick)
{
    // The pages of the last slice, how long its flush and its read took, the ceiling, and the size
    // expected for the next slice.
    struct Case {
        int pages;
        qint64 flushMs;
        qint64 stepMs;
        int most;
        int next;
    };
    // The rows fit a target of 40 ms for a flush and 20 ms for a read, the slower of the two
    // deciding. For 512 pages with an 80 ms flush and a 60 ms read, the flush alone would give 256
    // and the read 512 * 20 / 60 = 170, so 170 is expected. Growth stops at double the size, the
    // floor is 16 pages, and a ceiling under that floor wins: 8 stays 8.
    for (const Case &c : {
             Case{512, 30, 2, 512, 512},  // on target: kept
             Case{512, 80, 2, 512, 256},  // a flush twice too long: half
             Case{512, 4000, 2, 512, 16}, // a stalled disk: the fewest
             Case{16, 1000, 2, 512, 16},  // never under the fewest
             Case{64, 5, 2, 512, 128},    // quick: twice as many
             Case{400, 0, 0, 512, 512},   // up to the most
             Case{8, 0, 0, 8, 8},         // a test's own small most holds
             Case{512, 5, 80, 512, 128},  // a read four times too long: a quarter
             Case{512, 80, 60, 512, 170}, // both too long: the longer one rules
             Case{64, 5, 15, 512, 64},    // a read near its target: kept
         })
        EXPECT_EQ(nextSlicePages(c.pages, c.flushMs, c.stepMs, c.most), c.next)
            << c.pages << " pages read in " << c.stepMs << " ms, flushed in " << c.flushMs << " ms";
}

TEST(BackupRules, NamesRoomAndSyncToolCopies)
{
    EXPECT_EQ(dailyBackupName({2027, 1, 3}), "library_2027-01-03.db");
    // Month, day, hour, minute and second are padded to two digits, so 9:05:07 is written 090507
    // and names sort by time.
    EXPECT_EQ(timedBackupName({{2027, 1, 3}, {9, 5, 7}}), "library_2027-01-03_090507.db");
    // A daily name carries no time, so it reads back as midnight of its day.
    EXPECT_EQ(backupMoment("library_2027-01-03.db"), QDateTime({2027, 1, 3}, {0, 0}));
    EXPECT_EQ(backupMoment("library_2027-01-03_090507.db"), QDateTime({2027, 1, 3}, {9, 5, 7}));
    // An unfinished copy, a thirteenth month, the library itself, an export and a file with
    // another prefix must give no moment, or they would be taken for backups.
    for (const char *other : {"library_2027-01-03.db.part", "library_2027-13-03.db", "library.db",
                              "library_export_202713_974.db", "notes_2027-01-03.db"})
        EXPECT_FALSE(backupMoment(other)) << other;

    // The LL suffix makes the products 64-bit; 2000 * gb would not fit in 32 bits.
    const qint64 gb = 1024LL * 1024 * 1024;
    struct Room {
        qint64 total, available, size;
        bool ok;
    };
    // The pairs one byte apart fix the limit. On the 100 GB disk, 1.5 GB free takes a copy of 0.5
    // GB, which leaves exactly 1 GB, and refuses one byte more. On the 5 GB disk it is enough to
    // leave half a gigabyte. A copy of size zero is still refused when the free space is already
    // under the limit.
    for (const Room &r : {
             Room{100 * gb, 50 * gb, 1 * gb, true},
             Room{100 * gb, 10 * gb + gb / 2, 1 * gb, true},
             Room{100 * gb, gb + gb / 2, gb / 2, true},
             Room{100 * gb, gb + gb / 2, gb / 2 + 1, false},
             Room{2000 * gb, 150 * gb, 3 * gb, true},
             Room{5 * gb, 2 * gb, gb / 2, true},
             Room{5 * gb, gb, gb / 2, true},
             Room{5 * gb, gb, gb / 2 + 1, false},
             Room{100 * gb, gb, 0, true},
             Room{100 * gb, gb - 1, 0, false},
         }) {
        EXPECT_EQ(backupLeavesRoom(r.total, r.available, r.size), r.ok)
            << r.total << " " << r.available << " " << r.size;
    }

    // The names sync tools give to a second version of library.db, with or without a device or
    // person's name, in English or French. One holds a typographic apostrophe, which is why the
    // texts are read as UTF-8.
    for (const char *copy : {
             "library.sync-conflict-20270103-101512-ABCDEFG.db",
             "library.sync-conflict-20270103-101512.db",
             "library (conflicted copy 2027-01-03 101512).db",
             "library (conflicted copy 2027-01-03).db",
             "library (Anne's conflicted copy 2027-01-03).db",
             "library (Anne’s MacBook's conflicted copy 2027-01-03 (1)).db",
             "library (copie en conflit de Anne 2027-01-03).db",
             "library_conflict-20270103-101512.db",
         })
        EXPECT_TRUE(isLibraryConflictCopy(QString::fromUtf8(copy))) << copy;
    // Near misses: the journal of a conflict copy, the conflict copy of another file, a plain
    // numbered duplicate, and conflict names whose date is absent or cut short.
    for (const char *other : {
             "library.db",
             "library.db-journal",
             "library.sync-conflict-20270103-101512-ABCDEFG.db-journal",
             "notes.sync-conflict-20270103-101512-ABCDEFG.db",
             "library (1).db",
             "library_export_202713_974.db",
             "library_2027-01-03.db",
             "library (conflicted copy).db",
             "library.sync-conflict-2027-ABCDEFG.db",
         })
        EXPECT_FALSE(isLibraryConflictCopy(QString::fromUtf8(other))) << other;
}

namespace {

// A backup service over a seeded library, with its folder of its own.
struct Backups {
    // Declared before the service, so it is destroyed after it: the service is built on this
    // database and must not outlive it.
    test::TempDatabaseFile t;
    QTemporaryDir folderDir;
    // Built from folderDir, which must therefore be declared first. The folder is not created
    // here; a test that puts files in it beforehand makes it itself.
    QString folder = folderDir.filePath("backups");
    std::unique_ptr<BackupService> service;
    // One entry per finished signal, in order, so a test can also check that something was told
    // only once.
    QList<std::pair<bool, QString>> outcomes;
    int restored = 0;
    QString restoredMessage;

    Backups()
    {
        service = std::make_unique<BackupService>(*t, t.path, folder);
        // A fixed clock makes the file names predictable: library_2027-01-03.db for the day's
        // backup and library_2027-01-03_101512.db for a library kept by a restore. It also means
        // that the day never changes during a test.
        service->now = [] { return QDateTime({2027, 1, 3}, {10, 15, 12}); };
        // Small slices without a pause spread even a small library over several steps while
        // keeping the test quick. Tests that need another rhythm set it before they start the
        // copy.
        service->pagesPerStep = 4;
        service->slicePauseMs = 0;
        // The connection belongs to this service object. A test that replaces the service has to
        // connect finished again, or outcomes stays empty.
        QObject::connect(service.get(), &BackupService::finished, [this](bool ok, const QString &m) {
            outcomes << std::pair{ok, m};
        });
        QObject::connect(service.get(), &BackupService::restored, [this](const QString &m) {
            ++restored;
            restoredMessage = m;
        });
    }
    // Waits for the outcome of the operation started.
    std::pair<bool, QString> outcome()
    {
        const qsizetype before = outcomes.size();
        // The second condition covers an operation that ended before this call: its outcome was
        // recorded before the count was taken, so the list would not grow any more.
        EXPECT_TRUE(test::waitFor([&] { return outcomes.size() > before || !service->busy(); }, 30000));
        EXPECT_FALSE(service->busy());
        // Without an outcome the answer is a failure with an empty message, so a caller that
        // expects success fails instead of reading an empty list.
        return outcomes.isEmpty() ? std::pair{false, QString()} : outcomes.last();
    }
    QString file(const char *name) const { return QDir(folder).filePath(QString::fromLatin1(name)); }
};

// SQLite answers the single row "ok" for a sound file; otherwise the first row describes a
// problem.
QString integrity(const QString &path) { return test::fileScalar(path, "PRAGMA integrity_check").toString(); }

} // namespace

TEST(Backup, ACopyTakenWhileAnotherProgramWritesIsSound)
{
    Backups b;
    // Thirty covers of 60,000 bytes make a library of about 1.8 MB, large enough for a copy to
    // overlap the other program's writes. The works start with rating 3, which the wait below
    // relies on.
    for (int i = 1; i <= 30; ++i)
        b.t.addWork(QStringLiteral("Oeuvre %1").arg(i), 0, 1700000000 + i, 3, {}, 2, QByteArray(60000, char('a' + i)));
    // Each copy in one slice: another program's commit between two slices
    // would start SQLite's copy over.
    b.service->pagesPerStep = 100000;
    const QByteArray script = test::coverRewritingScript(30);
    QProcess writer;
    writer.start(QStringLiteral("sqlite3"), {b.t.path});
    ASSERT_TRUE(writer.waitForStarted()) << "the sqlite3 command-line program is needed";
    writer.write(script);
    // The end of its input lets sqlite3 finish by itself once the script is done.
    writer.closeWriteChannel();
    // A rating other than 3 proves that the other program has already committed something, so the
    // first copy doesn't start before the writing does.
    ASSERT_TRUE(test::waitFor([&] { return b.t.scalar("SELECT COUNT(*) FROM media WHERE rating <> 3") > 0; }));

    int sound = 0, duringWrites = 0;
    // The clock stands still, so the six copies have the same name and each must take the place of
    // the one before. backUpNow, unlike backUpIfDue, accepts several a day.
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(b.service->backUpNow());
        const auto [ok, message] = b.outcome();
        // Read once the copy has ended: a writer still running then was running throughout the
        // copy.
        duringWrites += writer.state() == QProcess::Running;
        ASSERT_TRUE(ok) << message.toStdString();
        ++sound;
        EXPECT_EQ(integrity(b.file("library_2027-01-03.db")), "ok");
        EXPECT_EQ(test::fileScalar(b.file("library_2027-01-03.db"), "SELECT COUNT(*) FROM media").toInt(), 30);
    }
    EXPECT_EQ(sound, 6);
    // Without this the test could pass with a writer that had finished early, and would prove
    // nothing about copies taken during writes.
    EXPECT_GE(duringWrites, 3) << "the other program was still writing";
    // Hidden files are listed too, so a leftover part file is found even if its name starts with a
    // dot.
    EXPECT_TRUE(QDir(b.folder).entryList({"*.part*"}, QDir::Files | QDir::Hidden).isEmpty());
    writer.kill();
    writer.waitForFinished();
}

TEST(Backup, TheWindowSavesBetweenTheSlicesAndTheCopyHoldsThem)
{
    Backups b;
    for (int i = 1; i <= 30; ++i)
        b.t.addWork(QStringLiteral("Oeuvre %1").arg(i), 0, 1700000000 + i, 3, {}, 2, QByteArray(60000, char('a' + i)));
    // At SQLite's default page of 4096 bytes, the 1.8 MB of covers take about 440 pages. Eight at
    // a time makes more than fifty slices, with room for saves in between.
    b.service->pagesPerStep = 8;
    ASSERT_TRUE(b.service->backUpNow());
    // Saves of the window, each as soon as the one before has ended.
    int saved = 0, savedDuringCopy = 0;
    // A std::function, so that the completion handler can call it again by name. Each save starts
    // the next one until the copy ends, which is also what ends the chain.
    std::function<void()> save = [&] {
        // Handed to the background work by value: saved belongs to the calling thread and changes
        // there.
        const int n = saved + 1;
        b.t->writeInBackground(
            b.service.get(),
            [&b, n] {
                // The ids go round the thirty works: save 1 writes id 2, save 29 writes id 30,
                // save 30 writes id 1.
                b.t->connection().exec("UPDATE media SET review = 'relu " + std::to_string(n) +
                                       "' WHERE id = " + std::to_string(n % 30 + 1));
            },
            [&](std::exception_ptr error) {
                ASSERT_FALSE(error);
                ++saved;
                // Counts the saves that ended while the copy was still under way; the last one may
                // end after it.
                savedDuringCopy += b.service->busy();
                if (b.service->busy())
                    save();
            });
    };
    save();
    const auto [ok, message] = b.outcome();
    ASSERT_TRUE(ok) << message.toStdString();
    // The number of marked rows expected in the copy follows from this count. It leaves one save
    // out, and stops at 30 because the ids then repeat: 5 saves ask for at least 4 rows, 40 saves
    // for 30.
    EXPECT_GE(savedDuringCopy, 3) << "saves went on between the slices";
    const QString copy = b.file("library_2027-01-03.db");
    EXPECT_EQ(integrity(copy), "ok");
    EXPECT_EQ(test::fileScalar(copy, "SELECT COUNT(*) FROM media").toInt(), 30);
    // SQLite followed the saves of the same connection into the copy.
    EXPECT_GE(test::fileScalar(copy, "SELECT COUNT(*) FROM media WHERE review LIKE 'relu %'").toInt(),
              std::min(savedDuringCopy - 1, 30));
}

// Between two slices the copy goes to the disk; while the window saves it
// waits, so a save's sync does not queue behind it, but never for long.
TEST(Backup, TheCopysFlushWaitsForTheSavesButNotForLong)
{
    test::TempDatabaseFile t;
    // Larger than the copy's own cache (2 MB), which keeps the pages until
    // it is full: then they reach the part file.
    for (int i = 1; i <= 80; ++i)
        t.addWork(QStringLiteral("Oeuvre %1").arg(i), 0, 1700000000 + i, 3, {}, 2, QByteArray(100000, char('0' + i)));
    QTemporaryDir dir;
    LibraryBackup backup(dir.filePath("copy.db.part"));
    SQLite::Database &source = t->connection();

    // False means that pages are left. The covers alone fill about 1950 pages of 4096 bytes, so
    // two steps of 700 can't finish the copy, while one step is already about 2.9 MB and overflows
    // the cache.
    ASSERT_FALSE(backup.step(source, 700));
    int asked = 0;
    // The callback tells whether saves are still running: yes five times, then no. A sixth
    // question shows that the flush kept waiting until the answer changed.
    backup.flushWritten([&] { return ++asked <= 5; });
    EXPECT_GT(asked, 5) << "the flush went on while the saves were still running";

    ASSERT_FALSE(backup.step(source, 700));
    // Here the saves never end, so only the flush's own limit can let it through. The time
    // returned includes that wait.
    EXPECT_GE(backup.flushWritten([] { return true; }), LibraryBackup::kFlushYieldMs)
        << "it waited for the saves first";

    while (!backup.step(source, 700))
        backup.flushWritten();
    const QString copy = dir.filePath("copy.db");
    // The copy gets its final name only after the last step has returned true, so an unfinished
    // one is not found under that name.
    backup.commitAs(copy);
    EXPECT_EQ(integrity(copy), "ok");
    EXPECT_EQ(test::fileScalar(copy, "SELECT COUNT(*) FROM media").toInt(), 80);
}

TEST(Backup, OnePerDayLeftoversOfAKilledCopyGoAndTheRuleThinsTheFolder)
{
    Backups b;
    b.t.addWork("Dune");
    QDir().mkpath(b.folder);
    // What a kill during a copy leaves, and the copies of earlier days.
    QFile part(b.file("library_2027-01-03.db.part"));
    ASSERT_TRUE(part.open(QIODevice::WriteOnly));
    part.write("SQLite format 3");
    part.close();
    const QList<QDate> earlier = everyDay({2026, 12, 1}, {2027, 1, 2});
    // Each earlier backup is a real copy of the library file under the name of its day, from 1
    // December to 2 January: 33 files.
    for (const QDate &d : earlier)
        ASSERT_TRUE(QFile::copy(b.t.path, QDir(b.folder).filePath(dailyBackupName(d))));
    ASSERT_EQ(b.service->entries().size(), earlier.size()) << "a part file is never listed";

    ASSERT_TRUE(b.service->backUpIfDue());
    // Due, since the folder holds nothing for 3 January, the day of the fixed clock.
    EXPECT_TRUE(b.outcome().first);
    EXPECT_FALSE(b.service->backUpIfDue()) << "one a day";
    EXPECT_FALSE(part.exists());
    QList<QDate> listed;
    for (const BackupService::Entry &e : b.service->entries())
        listed << e.moment.date();
    QList<QDate> all = earlier;
    all << QDate(2027, 1, 3);
    // The expected list comes from the rule itself, whose values are checked above; this checks
    // that the service applies it to the files. Of 34 days, 11 stay: 28 December to 3 January,
    // then 21, 14, 7 and 1 December.
    EXPECT_EQ(listed, backupDaysToKeep(all));
    EXPECT_EQ(test::fileScalar(b.file("library_2027-01-03.db"), "SELECT name FROM media").toString(), "Dune");
}

TEST(Backup, FaultsLeaveTheLibraryAsItWasAndSayWhyInFrench)
{
    {
        SCOPED_TRACE("a disk that would be nearly full is told once");
        Backups b;
        // Half a gigabyte free out of 100 GB: already less than the 1 GB that has to stay free,
        // whatever the size of the library.
        b.service->diskSpace = [](const QString &) {
            return std::optional(BackupService::DiskSpace{100LL << 30, 1LL << 29});
        };
        EXPECT_FALSE(b.service->backUpIfDue());
        // The second attempt is refused as well but adds no outcome, so a check repeated through
        // the day doesn't repeat the message.
        EXPECT_FALSE(b.service->backUpIfDue());
        ASSERT_EQ(b.outcomes.size(), 1);
        EXPECT_TRUE(b.outcomes[0].second.contains("moins de 1 Go")) << b.outcomes[0].second.toStdString();
        EXPECT_FALSE(QFile::exists(b.file("library_2027-01-03.db")));
    }
    // Root ignores permission bits, so as root the copy would succeed and the case is skipped.
    if (::geteuid() != 0) {
        SCOPED_TRACE("a read-only backup folder");
        Backups b;
        // The folder has to exist before its write permission is taken away. The permission is
        // given back at the end so that the temporary folder can be removed.
        QDir().mkpath(b.folder);
        ::chmod(QFile::encodeName(b.folder).constData(), 0555);
        // The operation does start; the refusal comes later, through the outcome. A folder that
        // can't be made, in the next case, is refused at once.
        ASSERT_TRUE(b.service->backUpNow());
        const auto [ok, message] = b.outcome();
        EXPECT_FALSE(ok);
        EXPECT_TRUE(message.contains("lecture seule")) << message.toStdString();
        ::chmod(QFile::encodeName(b.folder).constData(), 0755);
    }
    {
        SCOPED_TRACE("a backup folder that cannot be made");
        Backups b;
        // A plain file stands where a parent folder is needed, so creating the folder fails for
        // root too.
        QFile blocker(b.folderDir.filePath("plain-file"));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // Replacing the service drops the fixture's connections with the old one, hence the new
        // connection below.
        b.service = std::make_unique<BackupService>(*b.t, b.t.path, blocker.fileName() + "/backups");
        QObject::connect(b.service.get(), &BackupService::finished, [&](bool ok, const QString &m) {
            b.outcomes << std::pair{ok, m};
        });
        EXPECT_FALSE(b.service->backUpNow());
        ASSERT_EQ(b.outcomes.size(), 1);
        EXPECT_TRUE(b.outcomes[0].second.contains("ne peut pas être créé")) << b.outcomes[0].second.toStdString();
    }
}

namespace {

// A library file of its own with one work, as another copy of the program
// left it.
QString libraryWith(QTemporaryDir &dir, const char *name, const QString &work)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    // Local to this function, so the file is closed before the caller copies, damages or restores
    // it.
    AppDatabase db([path] { return path; });
    db.insertDefaults();
    // The name goes into the SQL text as it is, so it must not contain a single quote.
    db.connection().exec("INSERT INTO media (name, status, media_type_id, created_at, user_id) VALUES ('" +
                         work.toStdString() + "', 0, 1, 1700000000, 1)");
    return path;
}

} // namespace

TEST(Backup, ARestorePutsTheCheckedCopyInPlaceAndKeepsTheLibraryItReplaced)
{
    Backups b;
    b.t.addWork("Actuelle");
    QTemporaryDir other;
    const QString copy = libraryWith(other, "library_2026-12-24.db", "Restaurée");
    // Read before the restore, to show afterwards that the backup was only read from.
    const QByteArray copyBytes = test::readFile(copy);

    ASSERT_TRUE(b.service->restore(copy));
    const auto [ok, message] = b.outcome();
    ASSERT_TRUE(ok) << message.toStdString();
    EXPECT_EQ(b.restored, 1);
    // It names the kept library by the moment the list shows it with.
    EXPECT_EQ(b.restoredMessage.toStdString(),
              "Sauvegarde restaurée. La bibliothèque d'avant est gardée (3 janvier 2027, 10:15).");
    // The file at the library's path is now another one, and the database object notices it. The
    // two counts that follow go through that same object.
    EXPECT_TRUE(b.t->fileChangedUnderUs());
    // The connection follows the file now in place.
    EXPECT_EQ(b.t.scalar("SELECT COUNT(*) FROM media WHERE name = 'Restaurée'"), 1);
    EXPECT_EQ(b.t.scalar("SELECT COUNT(*) FROM media WHERE name = 'Actuelle'"), 0);
    EXPECT_EQ(test::readFile(copy), copyBytes) << "the backup itself is not written";
    // The library it replaced is a backup of its own.
    const QString before = b.file("library_2027-01-03_101512.db");
    EXPECT_EQ(test::fileScalar(before, "SELECT name FROM media").toString(), "Actuelle");
    EXPECT_TRUE(QDir(QFileInfo(b.t.path).absolutePath()).entryList({"*.part"}, QDir::Files).isEmpty());
}

TEST(Backup, ARestoreOfABadCopyOrOfALockedLibraryChangesNothing)
{
    struct Case {
        const char *label;
        // Makes the file to restore in the folder given, so that each case starts from a fresh
        // one.
        std::function<QString(QTemporaryDir &)> copy;
        const char *says;
        bool lock = false; // the copy is sound: the current file's backup fails
    };
    const std::vector<Case> cases = {
        {"damaged",
         [](QTemporaryDir &dir) {
             const QString path = libraryWith(dir, "library_2026-12-24.db", "Abîmée");
             QFile f(path);
             EXPECT_TRUE(f.open(QIODevice::ReadWrite));
             // The whole second page, header included: a b-tree page
             // that SQLite's check can no longer read.
             f.seek(4096);
             f.write(QByteArray(4096, '\x7f'));
             return path;
         },
         "endommagé"},
        {"of a newer version",
         [](QTemporaryDir &dir) {
             const QString path = libraryWith(dir, "library_2026-12-24.db", "Future");
             // A schema version above the one this program writes. The temporary connection closes
             // at the end of the statement, so the file is complete when restored.
             SQLite::Database(path.toStdString(), SQLite::OPEN_READWRITE).exec("PRAGMA user_version = 2");
             return path;
         },
         "version plus récente"},
        {"not a library",
         [](QTemporaryDir &dir) {
             // A sound SQLite file without the library's tables: the integrity check alone would
             // accept it.
             const QString path = dir.filePath("library_2026-12-24.db");
             SQLite::Database(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE)
                 .exec("CREATE TABLE notes (id INTEGER)");
             return path;
         },
         "pas une bibliothèque Talvo"},
        {"library held by another program",
         [](QTemporaryDir &dir) { return libraryWith(dir, "library_2026-12-24.db", "Bonne"); }, "occupé", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        Backups b;
        b.t.addWork("Actuelle");
        // Short waits, so that the locked case gives up quickly. The other cases don't meet a
        // lock.
        b.t->connection().setBusyTimeout(200);
        b.service->busyLimitMs = 500;
        QTemporaryDir other;
        const QString copy = c.copy(other);
        const QByteArray library = test::readFile(b.t.path);
        std::unique_ptr<QProcess> holder;
        if (c.lock) {
            holder = std::make_unique<QProcess>();
            holder->start("sqlite3", {b.t.path});
            ASSERT_TRUE(holder->waitForStarted());
            // sqlite3 runs its input in order, so the output of the SELECT proves that the lock is
            // already held. Its input stays open, which keeps the process and its lock alive.
            holder->write("BEGIN EXCLUSIVE;\nSELECT 'held';\n");
            ASSERT_TRUE(holder->waitForReadyRead(10000));
        }
        // True only says that the restore has started: a bad copy is refused later, in the
        // outcome.
        ASSERT_TRUE(b.service->restore(copy));
        const auto [ok, message] = b.outcome();
        EXPECT_FALSE(ok);
        EXPECT_TRUE(message.startsWith("La restauration n'a pas été faite : ")) << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.says))) << message.toStdString();
        EXPECT_EQ(b.restored, 0);
        if (holder) {
            // Ending the process frees its lock before the library is read again and compared.
            holder->kill();
            holder->waitForFinished();
        }
        EXPECT_EQ(test::readFile(b.t.path), library) << "library.db untouched";
        // A copy refused is found so before the current file is backed up.
        EXPECT_TRUE(b.service->entries().isEmpty());
        EXPECT_FALSE(b.t->fileChangedUnderUs());
        EXPECT_TRUE(QDir(QFileInfo(b.t.path).absolutePath()).entryList({"*.part"}, QDir::Files).isEmpty());
    }
}
