// Every write of a work goes through the writer: one outcome per call, the
// stored work or a typed error, and nothing half written.

#include "data_fixtures.h"

#include "media_repository.h"
#include "work_writer.h"

#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

using namespace talvo;
using talvo::test::TempDatabaseFile;
using talvo::test::waitFor;

namespace {

// A writer whose two halves run inline, and the outcomes it reported.
struct InlineWriter : TempDatabaseFile {
    // The base struct is built before its members, so db is open when the writer takes it. With
    // the inline executor, create, update and remove have already reported by the time they
    // return.
    WorkWriter writer{*db, inlineExecutor()};
    QList<WriteOutcome> outcomes;

    // The callback keeps a pointer to this fixture, so the fixture has to outlive every call it is
    // handed to.
    WorkWriter::Done record()
    {
        return [this](const WriteOutcome &o) { outcomes << o; };
    }
    // The check is an EXPECT because an ASSERT cannot be used in a function that returns a value.
    // The reference points into outcomes, so it must not be kept across a clear or another
    // recorded call.
    const WriteOutcome &only() const
    {
        EXPECT_EQ(outcomes.size(), 1);
        return outcomes.constFirst();
    }
    qint64 works() { return scalar("SELECT COUNT(*) FROM media"); }
};

// The smallest draft a creation accepts, given a title within the length limit: no genre, cover,
// status or review is set.
WorkDraft newWork(const QString &title)
{
    WorkDraft d;
    d.title = title;
    d.mediaTypeId = 2;
    return d;
}

// Builds the creation time that update and remove compare with the stored one, in the same seconds
// that addWork takes.
QDateTime at(qint64 secs) { return QDateTime::fromSecsSinceEpoch(secs); }

} // namespace

TEST(WorkDraft, GenresKeepTheOrderOfTheirFirstPick)
{
    WorkDraft d;
    // A second toggle removes the id. After 3, 1, 5 the list is 3, 1, 5; the next 1 leaves 3, 5;
    // the first 7 is added and the second takes it out again.
    for (qint64 id : {3, 1, 5, 1, 7, 7})
        d.toggleGenre(id);
    EXPECT_EQ(d.genreIds, QList<qint64>({3, 5}));
    EXPECT_TRUE(d.hasGenre(5));
    EXPECT_FALSE(d.hasGenre(1));
}

TEST(WorkDraft, ANewWorkNeedsAValidTitleAndAType)
{
    struct Case {
        const char *label;
        WorkDraft draft;
        QString message; // "" when accepted
    };
    // Has a title, so the missing type is the only thing left to refuse.
    WorkDraft noType;
    noType.title = "Dune";
    // The limit is inclusive: 100 units pass and 101 do not. The blank draft lacks both title and
    // type yet gets the title message, so the title is checked first.
    const std::vector<Case> cases = {
        {"no title", WorkDraft{}, "Veuillez entrer un titre"},
        {"empty title", newWork(""), "Veuillez entrer un titre"},
        {"101 units", newWork(QString(101, 'x')), "Le titre ne peut pas dépasser 100 caractères"},
        {"no media type", noType, "Veuillez choisir un type d'oeuvre"},
        {"100 units", newWork(QString(100, 'x')), ""},
    };
    for (const Case &c : cases) {
        const auto problem = c.draft.newWorkProblem();
        EXPECT_EQ(problem ? problem->message : QString(), c.message) << c.label;
        if (problem) {
            EXPECT_EQ(problem->kind, ErrorKind::InvalidInput) << c.label;
        }
    }
    // Unlike a new work, a change may also leave out the media type, as this blank draft does.
    WorkDraft change;
    EXPECT_FALSE(change.changeProblem()) << "a change without title keeps the stored one";
    change.title = "";
    EXPECT_TRUE(change.changeProblem());
}

TEST(WorkWriter, CreatesTheWorkWithItsGenresInPickOrderAndReportsItStored)
{
    InlineWriter w;
    WorkDraft d = newWork("Alien");
    // Picked as 5 then 2, so that sorting by id would put 2 first and fail the row order check at
    // the end.
    d.toggleGenre(5);
    d.toggleGenre(2);
    d.status = StatusEnum::InProgress;
    d.review = "Huis clos";
    const QByteArray cover(3000, 'c');
    d.cover = w.writeFile("alien.png", cover);
    w.writer.create(d, w.record());

    const WriteOutcome &o = w.only();
    ASSERT_TRUE(o.ok()) << o.error->message.toStdString();
    // Stops the test here, since the lines below dereference stored.
    ASSERT_TRUE(o.stored);
    EXPECT_EQ(o.stored->id, o.id);
    EXPECT_EQ(o.stored->name, "Alien");
    EXPECT_EQ(o.stored->status, StatusEnum::InProgress);
    EXPECT_EQ(o.stored->review, "Huis clos");
    EXPECT_EQ(o.stored->rating, 0) << "a work saved without rating gets 0";
    ASSERT_EQ(o.stored->genres.size(), 2);
    // The outcome carries the bytes read from the picked file; the next check compares their
    // number with what the row holds.
    EXPECT_EQ(o.cover, cover);
    EXPECT_EQ(w.scalar("SELECT length(image) FROM media WHERE id = " + std::to_string(o.id)), cover.size());
    EXPECT_EQ(w.scalar("SELECT category_id FROM media_category WHERE media_id = " + std::to_string(o.id) +
                       " ORDER BY rowid LIMIT 1"),
              5);
}

TEST(WorkWriter, ARefusedCreationTellsWhyAndWritesNothing)
{
    struct Case {
        const char *label;
        // Receives the fixture so that a case can prepare the database or the disk before it
        // returns its draft.
        std::function<WorkDraft(InlineWriter &)> draft;
        ErrorKind kind;
        QString message;
    };
    const std::vector<Case> cases = {
        {"no title", [](InlineWriter &) { return WorkDraft{}; }, ErrorKind::InvalidInput,
         "Veuillez entrer un titre : l'oeuvre n'a pas été enregistrée."},
        {"title stored already",
         [](InlineWriter &w) {
             w.addWork("Dune");
             return newWork("Dune");
         },
         ErrorKind::Constraint, "La base de données a refusé ces valeurs : l'oeuvre n'a pas été enregistrée."},
        {"picked cover gone",
         [](InlineWriter &w) {
             WorkDraft d = newWork("Dune");
             d.cover = PickedFile{w.dir.filePath("disparu.png")};
             return d;
         },
         ErrorKind::Io, "L'image choisie ne peut pas être lue : l'oeuvre n'a pas été enregistrée."},
        {"read-only file",
         [](InlineWriter &w) {
             // SQLite then refuses writes on this connection but still answers reads, so the row
             // counts below keep working.
             w->connection().exec("PRAGMA query_only = 1");
             return newWork("Dune");
         },
         ErrorKind::ReadOnly, "La base de données est en lecture seule : l'oeuvre n'a pas été enregistrée."},
    };
    for (const Case &c : cases) {
        // A new database for each case, so a stored title or the read-only setting never reaches
        // the next one.
        InlineWriter w;
        const WorkDraft d = c.draft(w);
        // Counted after the draft is made, because the duplicate title case adds a row itself:
        // there the count must stay at 1, not 0.
        const qint64 before = w.works();
        w.writer.create(d, w.record());
        const WriteOutcome &o = w.only();
        ASSERT_FALSE(o.ok()) << c.label;
        EXPECT_EQ(o.error->kind, c.kind) << c.label;
        EXPECT_EQ(o.error->message, c.message) << c.label;
        EXPECT_FALSE(o.stored) << c.label;
        EXPECT_EQ(w.works(), before) << c.label;
        EXPECT_EQ(w.scalar("SELECT COUNT(*) FROM media_category"), 0) << c.label;
    }
}

TEST(WorkWriter, AChangeWritesOnlyWhatTheDraftHolds)
{
    InlineWriter w;
    // Stored with status 0, rating 4 and genres 1 and 2, created at 1700000000.
    const qint64 id = w.addWork("Dune", 0, 1700000000, 4, {1, 2});
    // Another program changed the review since the screen read the work.
    w->connection().exec("UPDATE media SET review = 'ailleurs' WHERE id = " + std::to_string(id));
    WorkDraft d;
    d.status = StatusEnum::Abandoned;
    // The list replaces the stored genres as a whole: 1 and 2 go, and 3 alone remains.
    d.genreIds = QList<qint64>{3};
    w.writer.update(id, at(1700000000), d, w.record());

    const WriteOutcome &o = w.only();
    ASSERT_TRUE(o.ok());
    ASSERT_TRUE(o.stored);
    EXPECT_EQ(o.stored->status, StatusEnum::Abandoned);
    // The draft never held this text, so the reported work reflects the row in the file and not
    // what the caller last knew.
    EXPECT_EQ(o.stored->review, "ailleurs");
    EXPECT_EQ(o.stored->rating, 4);
    EXPECT_EQ(o.stored->name, "Dune");
    ASSERT_EQ(o.stored->genres.size(), 1);
    EXPECT_EQ(o.stored->genres[0].id, 3);
    EXPECT_TRUE(o.stored->updatedAt.isValid()) << "the last change time is written";
}

TEST(WorkWriter, AStaleOrBrokenChangeLeavesTheStoredWorkAsItWas)
{
    struct Case {
        const char *label;
        // The creation time the caller claims. Only the first case differs from the stored
        // 1700000000, which makes the id count as another work.
        qint64 createdAt;
        std::function<void(InlineWriter &, WorkDraft &)> edit;
        ErrorKind kind;
    };
    const std::vector<Case> cases = {
        {"the id now holds another work", 1600000000, [](InlineWriter &, WorkDraft &) {}, ErrorKind::Moved},
        {"picked cover gone", 1700000000,
         [](InlineWriter &w, WorkDraft &d) { d.cover = PickedFile{w.dir.filePath("disparu.png")}; }, ErrorKind::Io},
        {"title refused by the rule", 1700000000, [](InlineWriter &, WorkDraft &d) { d.title = QString(101, 'x'); },
         ErrorKind::InvalidInput},
        {"title of another work", 1700000000,
         [](InlineWriter &w, WorkDraft &d) {
             w.addWork("Autre", 0, 1700000100);
             d.title = "Autre";
         },
         ErrorKind::Constraint},
    };
    for (const Case &c : cases) {
        InlineWriter w;
        const qint64 id = w.addWork("Dune", 0, 1700000000, 4, {1});
        WorkDraft d;
        // Every case also asks for a valid status change, so a partly applied update would show up
        // as a status other than 0.
        d.status = StatusEnum::Desired;
        // Runs once Dune is stored and before the update, so a case can add the rival work whose
        // title it then takes.
        c.edit(w, d);
        w.writer.update(id, at(c.createdAt), d, w.record());
        const WriteOutcome &o = w.only();
        ASSERT_FALSE(o.ok()) << c.label;
        EXPECT_EQ(o.error->kind, c.kind) << c.label;
        // A moved work has a message of its own. The other failures begin with their cause and
        // share this ending, hence the endsWith below.
        const QString expected = c.kind == ErrorKind::Moved ? QString::fromUtf8(kWorkNotInFileMessage)
                                                            : QString("la modification n'a pas été enregistrée.");
        EXPECT_TRUE(o.error->message.endsWith(expected)) << c.label << ": " << o.error->message.toStdString();
        EXPECT_EQ(w.scalar("SELECT status FROM media WHERE id = " + std::to_string(id)), 0) << c.label;
        // The fixture leaves updated_at NULL, so 1 here means the refused change did not stamp it
        // either.
        EXPECT_EQ(w.scalar("SELECT updated_at IS NULL FROM media WHERE id = " + std::to_string(id)), 1) << c.label;
    }
}

TEST(WorkWriter, DeletesOnlyTheWorkTheScreenShowed)
{
    InlineWriter w;
    const qint64 id = w.addWork("Dune", 0, 1700000000, 4, {1});
    // Right id, wrong creation time: both must match before a row is deleted.
    w.writer.remove(id, at(1600000000), w.record());
    ASSERT_FALSE(w.only().ok()) << "another work under this id stays";
    EXPECT_EQ(w.only().error->message, QString::fromUtf8(kWorkNotInFileMessage));
    EXPECT_EQ(w.works(), 1);

    // only() expects a single outcome, so the first one is dropped before the second call.
    w.outcomes.clear();
    w.writer.remove(id, at(1700000000), w.record());
    ASSERT_TRUE(w.only().ok());
    EXPECT_EQ(w.only().id, id);
    // A deletion succeeds with the id alone, as there is no work left to hand back.
    EXPECT_FALSE(w.only().stored);
    EXPECT_EQ(w.works(), 0);
}

TEST(WorkWriter, InTheBackgroundTheOutcomeComesLaterOnTheCallingThread)
{
    TempDatabaseFile t;
    // Without an executor argument the writer does its work off this thread.
    WorkWriter writer(*t);
    WorkDraft d = newWork("Alien");
    d.cover = t.writeFile("alien.png", QByteArray(512 * 1024, 'a'));
    int calls = 0;
    QThread *thread = nullptr;
    std::optional<WriteOutcome> outcome;
    // The callback writes to locals by reference, so the test must not leave this scope before the
    // outcome has arrived.
    writer.create(d, [&](const WriteOutcome &o) {
        ++calls;
        thread = QThread::currentThread();
        outcome = o;
    });
    EXPECT_EQ(calls, 0) << "the cover is read and the row written after the call returns";
    ASSERT_TRUE(waitFor([&] { return calls > 0; }));
    EXPECT_EQ(thread, QThread::currentThread());
    ASSERT_TRUE(outcome->ok());
    EXPECT_EQ(outcome->stored->name, "Alien");
    EXPECT_EQ(outcome->cover->size(), 512 * 1024);
    t->connection(); // no write left pending
    // Gives a second outcome, if one were queued, the chance to be delivered before the count is
    // checked again.
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 1) << "exactly one outcome";
}

// What the interface thread queued before a write (the reloads after an
// earlier save) runs before the write starts, so it never waits for it.
TEST(WorkWriter, WorkQueuedBeforeAWriteRunsFirst)
{
    TempDatabaseFile t;
    const qint64 id = t.addWork("Dune", 0, 1700000000);
    WorkWriter writer(*t);
    // No status has this value, so a queued read that never ran cannot pass for the expected 0.
    qint64 statusSeen = -1;
    // Queued on the writer's own thread, which is this one, so it waits for the event loop. Had
    // the write gone first, the read would see 2 instead of 0.
    QMetaObject::invokeMethod(
        &writer, [&] { statusSeen = t.scalar("SELECT status FROM media WHERE id = " + std::to_string(id)); },
        Qt::QueuedConnection);
    WorkDraft d;
    d.status = StatusEnum::Abandoned;
    bool done = false;
    // done takes the result of the call, so a failed update leaves it false and the wait below
    // fails.
    writer.update(id, at(1700000000), d, [&](const WriteOutcome &o) { done = o.ok(); });
    ASSERT_TRUE(waitFor([&] { return done; }));
    EXPECT_EQ(statusSeen, 0);
    EXPECT_EQ(t.scalar("SELECT status FROM media WHERE id = " + std::to_string(id)), 2);
}

TEST(WorkWriter, NoOutcomeReachesAWriterThatIsGone)
{
    TempDatabaseFile t;
    bool called = false;
    {
        // The inner scope destroys the writer before this thread has processed events, so an
        // outcome posted meanwhile has no receiver left.
        WorkWriter writer(*t);
        WorkDraft d = newWork("Alien");
        d.cover = t.writeFile("alien.png", QByteArray(1024, 'a'));
        writer.create(d, [&](const WriteOutcome &) { called = true; });
    }
    // The writer thread finishes what it started before the file is closed.
    t.db.reset();
    // A late outcome would be delivered here; called is declared outside the scope so that it
    // could still be set.
    QCoreApplication::processEvents();
    EXPECT_FALSE(called);
}
