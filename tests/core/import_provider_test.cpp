/*
 * Drives an import from the chosen file to the written library, on databases in temporary folders.
 * The provider moves from Idle through Reading to Ready, then after a confirmation through Writing
 * and back to Idle. Reading and writing go on after the call that starts them has returned, so the
 * tests wait on step() or on the finished signal before checking anything else. That signal
 * carries a success flag and a sentence; a failure leaves the sentence empty and goes through the
 * error channel with its kind. Row counts in media then show whether anything was written.
 */
#include "fixtures.h"
#include "providers/import_provider.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace talvo;

namespace {

// The answer is given inside openFile, so a cancelled choice has been dealt with by the time
// chooseFile() returns.
struct RecordingDialog : FileDialogService {
    std::optional<QString> answer;
    QString label;
    QStringList patterns;
    int opened = 0;
    void openFile(const QString &l, const QStringList &p, std::function<void(std::optional<QString>)> done) override
    {
        ++opened;
        label = l;
        patterns = p;
        done(answer);
    }
};

// Two works under one header line, hence the counts of 2 below; the cases that need an unknown or
// unsupported file bring their own content.
const QByteArray kGoodreads = "Book Id,Title,Author,My Rating,Exclusive Shelf\n"
                              "1,Solaris,Stanislaw Lem,4,read\n"
                              "2,Ubik,Philip K. Dick,0,to-read\n";

// Member order matters: the provider is built from the database, the dialog and the channel
// declared above it, and the spies watch objects that already exist. Destruction runs the other
// way, so the spies go first.
struct ImportFixture {
    test::TempDatabase t;
    std::shared_ptr<RecordingDialog> dialog = std::make_shared<RecordingDialog>();
    ErrorChannel errors{nullptr};
    ImportProvider provider{*t, dialog, &errors};
    QSignalSpy finished{&provider, &ImportProvider::finished};
    QSignalSpy started{&provider, &ImportProvider::started};
    QSignalSpy raised{&errors, &ErrorChannel::raised};

    // What the message area shows at the end: the outcome's sentence, or
    // the failure as the channel raised it.
    QString told() const
    {
        // Reads the first finished signal, so call it only after waiting for one. The second
        // argument is the sentence, left empty when the channel carries the failure.
        const QString outcome = finished.at(0).at(1).toString();
        return outcome.isEmpty() ? errors.message() : outcome;
    }
};

} // namespace

TEST(ImportProvider, DialogOffersTheExportsAndAChosenFileIsPlannedOffTheWindow)
{
    ImportFixture f;
    f.dialog->answer.reset();
    f.provider.chooseFile();
    EXPECT_EQ(f.dialog->label, "Exports (*.csv,*.zip,*.xml,*.gz,*.tc,*.db)");
    EXPECT_EQ(f.dialog->patterns, QStringList({"*.csv", "*.zip", "*.xml", "*.gz", "*.tc", "*.db"}));
    EXPECT_EQ(f.started.count(), 0) << "a cancelled dialog starts nothing";
    EXPECT_EQ(f.provider.step(), ImportProvider::Idle);

    f.dialog->answer = f.t.writeFile("goodreads_library_export.csv", kGoodreads).path;
    f.provider.chooseFile();
    EXPECT_EQ(f.started.count(), 1);
    // The file is read on a worker: the call returns while it runs.
    EXPECT_EQ(f.provider.step(), ImportProvider::Reading);
    EXPECT_TRUE(f.provider.busy());
    ASSERT_TRUE(test::waitFor([&] { return f.provider.step() == ImportProvider::Ready; }));
    EXPECT_EQ(f.provider.formatName(), "Goodreads (bibliothèque)");
    EXPECT_EQ(f.provider.toAddCount(), 2);
    EXPECT_EQ(f.provider.fileName(), "goodreads_library_export.csv");
    // A plan that is ready is not an end: finished waits for a confirmation, a cancel or a
    // failure.
    EXPECT_EQ(f.finished.count(), 0);
}

TEST(ImportProvider, RefusesWhatIsNotALocalFileAndASecondFileWhileBusy)
{
    ImportFixture f;
    EXPECT_FALSE(f.provider.openFile(QUrl("https://example.org/export.csv")));
    EXPECT_FALSE(f.provider.openFile(QString()));
    EXPECT_EQ(f.started.count(), 0);

    const QString path = f.t.writeFile("a.csv", kGoodreads).path;
    EXPECT_TRUE(f.provider.openFile(QUrl::fromLocalFile(path)));
    EXPECT_FALSE(f.provider.openFile(path)) << "one import at a time";
    ASSERT_TRUE(test::waitFor([&] { return f.provider.step() == ImportProvider::Ready; }));
    // The second confirm() runs only if the first returned true, and must then return false. Were
    // the first refused, this line would still pass and the wait for finished below would fail.
    EXPECT_FALSE(f.provider.confirm() && f.provider.confirm()) << "a second confirmation writes nothing more";
    ASSERT_TRUE(test::waitFor([&] { return f.finished.count() == 1; }));
    EXPECT_TRUE(f.finished.at(0).at(0).toBool());
    EXPECT_EQ(f.t.scalar("SELECT count(*) FROM media"), 2);
    EXPECT_EQ(f.provider.step(), ImportProvider::Idle);
    EXPECT_FALSE(f.provider.plan().has_value());
}

TEST(ImportProvider, FailuresAndCancelsSayNothingWasImported)
{
    struct Case {
        const char *name;
        QByteArray content; // empty: no file at all
        bool cancelWhenReady;
    };
    struct Told {
        const char *name;
        QByteArray content; // empty: no file at all
        bool cancelWhenReady;
        // The message whole, or its start; "" for a cancel, which is no
        // failure and raises nothing.
        QString failure;
        // Not read for the cancelled case, whose empty failure takes the other branch.
        ErrorKind kind;
    };
    const Told cases[] = {
        {"unknown.csv", "a,b\n1,2\n", false, "Ce fichier n'est pas un export reconnu : aucune oeuvre n'a été importée.",
         ErrorKind::InvalidInput},
        {"missing.csv", {}, false, "Fichier introuvable : ", ErrorKind::InvalidInput},
        // A reason that says what did not happen itself is the whole message.
        {"coins.xml", "<tellico xmlns=\"http://periapsis.org/tellico/\"><collection type=\"8\"/></tellico>", false,
         "Cette collection Tellico (type 8) n'est pas prise en charge : seuls les livres, vidéos, albums et jeux le "
         "sont.",
         ErrorKind::InvalidInput},
        {"cancelled.csv", kGoodreads, true, "", ErrorKind::Unexpected},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ImportFixture f;
        // Missing content gives a path at which no file is created; openFile() still accepts it,
        // and the failure comes later through finished.
        const QString path = c.content.isEmpty() ? f.t.dir.filePath(c.name) : f.t.writeFile(c.name, c.content).path;
        ASSERT_TRUE(f.provider.openFile(path));
        if (c.cancelWhenReady) {
            ASSERT_TRUE(test::waitFor([&] { return f.provider.step() == ImportProvider::Ready; }));
            f.provider.cancel();
        }
        ASSERT_TRUE(test::waitFor([&] { return f.finished.count() == 1; }));
        EXPECT_FALSE(f.finished.at(0).at(0).toBool());
        const QString message = f.told();
        if (c.failure.isEmpty()) {
            EXPECT_EQ(message, "Import annulé : aucune oeuvre n'a été ajoutée.");
            EXPECT_EQ(f.raised.count(), 0);
        } else {
            // Through the channel once, with its kind; the signal does not
            // carry it a second time.
            ASSERT_EQ(f.raised.count(), 1);
            EXPECT_EQ(f.raised.at(0).at(0).value<ErrorKind>(), c.kind);
            EXPECT_EQ(f.finished.at(0).at(1).toString(), "");
            EXPECT_TRUE(message.startsWith(c.failure)) << message.toStdString();
            // A trailing space marks an expected start, as for "Fichier introuvable : ", which
            // more text may follow; the other sentences are compared whole.
            if (!c.failure.endsWith(' ')) {
                EXPECT_EQ(message, c.failure);
            }
            EXPECT_LE(message.count("été import"), 1) << "what did not happen is said once";
        }
        EXPECT_EQ(f.t.scalar("SELECT count(*) FROM media"), 0);
        EXPECT_EQ(f.provider.step(), ImportProvider::Idle);
    }
}

TEST(ImportProvider, ALibraryThatCannotBeOpenedIsToldInOneFrenchSentence)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("library.db");
    ASSERT_TRUE(test::writeNotADatabase(path));
    AppDatabase db([path] { return path; });
    ErrorChannel errors(nullptr);
    ImportProvider provider{db, std::make_shared<RecordingDialog>(), &errors};
    QSignalSpy finished{&provider, &ImportProvider::finished};
    // The import file itself has valid content, so the failure expected below is about the
    // library.
    const QString csv = dir.filePath("goodreads.csv");
    {
        QFile f(csv);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kGoodreads);
    }
    ASSERT_TRUE(provider.openFile(csv));
    ASSERT_TRUE(test::waitFor([&] { return finished.count() == 1; }));
    EXPECT_FALSE(finished.at(0).at(0).toBool());
    // SQLite's words stay on the console; the reason is said once.
    EXPECT_EQ(errors.queued(),
              QList<ErrorChannel::Told>({{ErrorKind::Unreadable, "La base de données est endommagée ou "
                                                                 "illisible : aucune oeuvre n'a été "
                                                                 "importée."}}));
}

// Another program holding the file makes the write wait for its lock; the
// window goes on drawing meanwhile, and the refusal is told as busy.
TEST(ImportProvider, ALockedFileRefusesTheImportWithoutStoppingTheWindow)
{
    ImportFixture f;
    ASSERT_TRUE(f.provider.openFile(f.t.writeFile("goodreads.csv", kGoodreads).path));
    ASSERT_TRUE(test::waitFor([&] { return f.provider.step() == ImportProvider::Ready; }));

    // Locked only after planning has ended, so that it is the write which meets the lock.
    test::ExclusiveHolder holder(f.t.path);
    ASSERT_TRUE(holder.held());
    int beats = 0;
    QTimer heartbeat;
    // One beat per 10 ms of a running event loop, so the 20 beats asked for below stand for about
    // 200 ms during which the window could draw while the write waited.
    heartbeat.setInterval(10);
    QObject::connect(&heartbeat, &QTimer::timeout, [&] { ++beats; });
    heartbeat.start();
    // Accepting the confirmation says nothing of the outcome; the refusal comes with finished.
    ASSERT_TRUE(f.provider.confirm());
    EXPECT_EQ(f.provider.step(), ImportProvider::Writing) << "the write waits for the lock on the writer's thread";
    ASSERT_TRUE(test::waitFor([&] { return f.finished.count() == 1; }, 15000));
    heartbeat.stop();
    // A window frozen in SQLite's busy handler would see no beat until the
    // write gave up; a turning one sees many over the writer's wait.
    EXPECT_GE(beats, 20);
    EXPECT_FALSE(f.finished.at(0).at(0).toBool());
    ASSERT_EQ(f.raised.count(), 1);
    EXPECT_EQ(f.errors.kind(), ErrorKind::Busy) << "read from SQLite's code";
    EXPECT_EQ(f.told(), "La base de données est occupée par un autre programme : aucune oeuvre n'a été importée.");

    // The count below has to read the same file, so the exclusive lock goes first.
    holder.release();
    EXPECT_EQ(f.t.scalar("SELECT count(*) FROM media"), 0);
}
