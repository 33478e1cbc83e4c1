/*
 * Exercises the backups end to end on a real database file: making and listing them, restoring
 * one, and finding the copies that sync tools leave beside the library. Backups and restores run
 * in the background and report through signals, so the tests wait for the provider to be idle and
 * for the lists to catch up before they compare. A refusal known at once is checked without
 * waiting.
 */
#include "fixtures.h"

#include "models/media_list_model.h"
#include "models/media_model.h"
#include "providers/backup_provider.h"
#include "providers/media_provider.h"
#include "usecases/backup_service.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace talvo;
using namespace talvo::test;

// Undoes a deletion through a restore. The media list must follow the replaced file without being
// told by the test, and the library as it was just before the restore must be kept as a backup of
// its own.
TEST(BackupProvider, ARestoredBackupIsWhatTheListsShowAndEveryBackupIsListed)
{
    TempDatabase t;
    t.addWork("Perdue", 0, 1700000000);
    QTemporaryDir folder;
    auto errors = new ErrorChannel(nullptr);
    auto browser = std::make_shared<test::RecordingBrowser>();
    BackupProvider backups(*t, t.path, folder.filePath("backups"), browser, errors);
    MediaProvider p(*t, t.covers, errors);
    // The list has to have loaded once, or the later count of 0 could be mistaken for a list still
    // empty from the start.
    ASSERT_TRUE(waitFor([&] { return p.medias()->count() == 1; }));
    QStringList messages;
    QObject::connect(&backups, &BackupProvider::message, [&](const QString &m) { messages << m; });

    // Today's backup holds "Perdue"; the work is then deleted by mistake.
    ASSERT_TRUE(backups.backUpNow());
    // Waits for the message as well as for the end of the work, as the two need not come together.
    ASSERT_TRUE(waitFor([&] { return !backups.busy() && messages.size() == 1; }));
    EXPECT_EQ(messages[0], "Sauvegarde faite.");
    ASSERT_TRUE(waitFor(
        [&] { return backups.backups().size() == 1 && backups.backups()[0].toMap()["worksText"] == "1 oeuvre"; }));
    // The only work added to this database, hence id 1.
    EXPECT_TRUE(removeWork(p, 1));
    ASSERT_TRUE(waitFor([&] { return p.medias()->count() == 0; }));
    // A copy of the row, taken before the restore adds another entry to the list.
    const QVariantMap row = backups.backups()[0].toMap();
    EXPECT_EQ(row["dateText"], QLocale(QLocale::French).toString(QDate::currentDate(), "d MMMM yyyy"));
    EXPECT_TRUE(row["sizeText"].toString().endsWith(" Ko")) << row["sizeText"].toString().toStdString();

    ASSERT_TRUE(backups.restore(row["path"].toString()));
    ASSERT_TRUE(waitFor([&] { return !backups.busy(); }));
    ASSERT_EQ(messages.size(), 2) << "the restore is told once, with the file put in place";
    EXPECT_TRUE(messages[1].startsWith("Sauvegarde restaurée.")) << messages[1].toStdString();
    EXPECT_FALSE(errors->pending()) << "a restore is no failure";
    // The lists follow the restored file as any file put in place.
    ASSERT_TRUE(waitFor([&] { return p.medias()->count() == 1; }));
    EXPECT_EQ(p.medias()->get(0)->name(), "Perdue");
    // The library before the restore is listed too, with its works.
    ASSERT_TRUE(waitFor([&] {
        // The newest backup comes first: the one made by the restore holds no work, since "Perdue"
        // was already deleted by then.
        const QVariantList all = backups.backups();
        return all.size() == 2 && all[0].toMap()["worksText"] == "0 oeuvre";
    }));
    // The message names it as the list does, to the minute.
    const QString kept = backups.backups()[0].toMap()["dateText"].toString();
    // A daily backup shows its date alone; the one kept by a restore has the time too, which tells
    // it from the other of the same day.
    EXPECT_TRUE(kept.contains(':')) << kept.toStdString();
    EXPECT_TRUE(messages[1].endsWith("(" + kept + ").")) << messages[1].toStdString();

    EXPECT_TRUE(backups.openFolder());
    ASSERT_EQ(browser->opened.size(), 1);
    EXPECT_EQ(browser->opened[0], QUrl::fromLocalFile(folder.filePath("backups")));
    delete errors;
}

// Copies are proposed one at a time, and an answer, whether dismissal or merge, must hold for the
// next provider as well.
TEST(BackupProvider, ASyncToolsCopyIsProposedUntilMergedOrDismissed)
{
    // Answers outlive the provider, so those of an earlier run are cleared first.
    QSettings().remove("backups");
    TempDatabase t;
    QTemporaryDir folder;
    // The copies are put in the library's own folder, which is where they are looked for.
    const QString dir = QFileInfo(t.path).absolutePath();
    const QString syncthing = dir + "/library.sync-conflict-20270103-101512-ABCDEFG.db";
    const QString nextcloud = dir + "/library (conflicted copy 2027-01-02 080000).db";
    for (const QString &copy : {syncthing, nextcloud})
        ASSERT_TRUE(QFile::copy(t.path, copy));
    // An export has a similar name but is no conflict: it must not come up once the two copies are
    // dealt with.
    ASSERT_TRUE(QFile::copy(t.path, dir + "/library_export_202713_974.db"));
    {
        BackupProvider backups(*t, t.path, folder.filePath("backups"), nullptr, nullptr);
        backups.findConflicts();
        const QString first = backups.conflictPath();
        // Which copy comes first is left open, so the test takes either and then expects the
        // other.
        ASSERT_TRUE(first == syncthing || first == nextcloud) << first.toStdString();
        EXPECT_EQ(backups.conflictText(),
                  "Une autre version de library.db a été trouvée : " + QFileInfo(first).fileName() + ". Fusionner ?");
        backups.dismissConflict();
        EXPECT_EQ(backups.conflictPath(), "");
        // Dismissing clears the proposal without moving on to the next copy; that takes another
        // search.
        backups.findConflicts();
        const QString second = backups.conflictPath();
        ASSERT_FALSE(second.isEmpty());
        EXPECT_NE(second, first);
        backups.conflictMerged(second);
        EXPECT_EQ(backups.conflictPath(), "");
    }
    // Not proposed again after a restart either; a new copy is.
    BackupProvider again(*t, t.path, folder.filePath("backups"), nullptr, nullptr);
    again.findConflicts();
    EXPECT_EQ(again.conflictPath(), "");
    const QString dropbox = dir + "/library (Anne's conflicted copy 2027-01-04).db";
    ASSERT_TRUE(QFile::copy(t.path, dropbox));
    again.findConflicts();
    EXPECT_EQ(again.conflictPath(), dropbox);
}

// Restoring the open library over itself is refused on the spot, so the results can be read right
// after the call.
TEST(BackupProvider, ARefusedRestoreIsToldThroughTheErrorChannelOnceWithItsKind)
{
    TempDatabase t;
    QTemporaryDir folder;
    // Declared before the provider, which holds a pointer to it, and so destroyed after it.
    ErrorChannel errors(nullptr);
    BackupProvider backups(*t, t.path, folder.filePath("backups"), std::make_shared<test::RecordingBrowser>(), &errors);
    QSignalSpy messages(&backups, &BackupProvider::message);
    QSignalSpy failed(&backups, &BackupProvider::failed);
    EXPECT_FALSE(backups.restore(t.path));
    // Comparing the whole queue also proves that the failure was not queued twice.
    EXPECT_EQ(errors.queued(), QList<ErrorChannel::Told>(
                                   {{ErrorKind::InvalidInput,
                                     "La restauration n'a pas été faite : ce fichier est la bibliothèque ouverte."}}));
    EXPECT_EQ(failed.count(), 1);
    EXPECT_EQ(messages.count(), 0) << "not told a second time as an outcome";
}
