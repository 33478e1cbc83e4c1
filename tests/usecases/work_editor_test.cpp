// The editor of one work: its title checked once, its save told as saving,
// saved or failed with the error's kind, and what follows a save asked of
// the holder of the lists.

#include "data_fixtures.h"

#include "media_repository.h"
#include "work_editor.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

using namespace talvo;
using talvo::test::TempDatabaseFile;

namespace {

// An editor over a writer run inline, the follow-ups it asked for and the
// failures it told, in order.
struct Editing : TempDatabaseFile {
    // The base class opens the database before this member is built, and the writer comes before
    // the editor that refers to it. Run inline, a save is over when the call returns, so the tests
    // can look at the results without waiting.
    WorkWriter writer{*db, inlineExecutor()};
    int takenChecks = 0;
    bool checkThrows = false;
    // Follow-ups and told failures share one list, so that their order relative to each other is
    // checked too.
    QStringList calls;
    QList<WorkEditor::State> states;
    WorkEditor editor{writer,
                      [this](const QString &title) {
                          // Counted before the check can throw, so failed questions count as well.
                          ++takenChecks;
                          if (checkThrows)
                              throw SQLite::Exception("database is locked", SQLITE_BUSY);
                          // The repository says whether the name is free, the editor asks whether
                          // it is taken, hence the negation.
                          return !MediaRepository(*db).isMediaNameUnique(title);
                      },
                      [this](const AppError &e) { calls << "tell " + e.message; }};

    Editing()
    {
        // Each follow-up leaves one line of text, so a test compares the whole sequence at once,
        // and an extra or missing call shows up. A stored work that can't be given is written as
        // "?".
        editor.setFollowUps(SaveFollowUps{
            .addToCount = [this](int d) { calls << QString("count %1").arg(d); },
            .select = [this](qint64 id) { calls << QString("select %1").arg(id); },
            .showStored =
                [this](qint64 id, const std::optional<Work> &w) {
                    calls << QString("stored %1 %2").arg(id).arg(w ? w->name : QString("?"));
                },
            .showRefused = [this](qint64 id, const AppError &) { calls << QString("refused %1").arg(id); },
            .reloadLibrary = [this] { calls << "reload library"; },
            .reloadWishlist = [this] { calls << "reload wishlist"; },
        });
        QObject::connect(&editor, &WorkEditor::stateChanged, [this] { states << editor.state(); });
    }
    qint64 works() { return scalar("SELECT COUNT(*) FROM media"); }
    // Saves and returns the outcome (inline: before save returns).
    std::optional<WriteOutcome> save()
    {
        std::optional<WriteOutcome> seen;
        // The handler fills a local variable by reference, which works here because the writer
        // runs inline and calls it before save returns.
        EXPECT_TRUE(editor.save([&](const WriteOutcome &o) { seen = o; }));
        return seen;
    }
};

QDateTime at(qint64 secs) { return QDateTime::fromSecsSinceEpoch(secs); }

} // namespace

TEST(WorkEditor, ATitleIsCheckedOnceAndARefusedOneSaysWhy)
{
    struct Case {
        const char *label;
        QString title;
        bool stored; // renaming a stored work, else a new work
        TitleVerdict verdict;
        QString message;
        int takenChecks;
    };
    // The last column shows the order of the checks: an empty or too long title is refused without
    // reading the other works, so it counts 0. The limit is 100 units, and 101 is the first length
    // over it.
    const std::vector<Case> cases = {
        {"empty", "", false, TitleVerdict::Empty, "Veuillez entrer un titre", 0},
        {"101 units", QString(101, 'x'), true, TitleVerdict::TooLong, "Le titre ne peut pas dépasser 100 caractères",
         0},
        {"another work's, new", "Dune", false, TitleVerdict::Taken, "", 1},
        {"another work's, rename", "Dune", true, TitleVerdict::Taken, "", 1},
        {"free", "Alien", true, TitleVerdict::Valid, "", 1},
    };
    for (const Case &c : cases) {
        Editing e;
        e.addWork("Dune");
        if (c.stored)
            e.editor.editStored(1, at(1700000000));
        const WorkEditor::TitleCheck &check = e.editor.checkTitle(c.title);
        EXPECT_EQ(check.verdict, c.verdict) << c.label;
        EXPECT_FALSE(check.failure) << c.label;
        const QString message = e.editor.titleMessage(check);
        // For a taken title the expected sentence comes from titleMessage itself, so the case
        // checks that the editor picks the right use, not the wording.
        if (c.verdict == TitleVerdict::Taken) {
            // The sentence differs for a new work and a renamed one.
            EXPECT_EQ(message, titleMessage(TitleVerdict::Taken, c.stored ? TitleUse::Rename : TitleUse::NewWork))
                << c.label;
            EXPECT_FALSE(message.isEmpty()) << c.label;
        } else {
            EXPECT_EQ(message, c.message) << c.label;
        }
        // Asked again (leaving the page, then saving), the answer is the
        // one found: the other works are read once.
        e.editor.checkTitle(c.title);
        EXPECT_EQ(e.takenChecks, c.takenChecks) << c.label;
    }

    // A check that fails is told as such, never taken for a verdict, and
    // is asked again the next time.
    Editing e;
    // The check now throws as a locked database would, and SQLITE_BUSY has to come out as the kind
    // Busy.
    e.checkThrows = true;
    const WorkEditor::TitleCheck &failed = e.editor.checkTitle("Alien");
    ASSERT_TRUE(failed.failure);
    EXPECT_EQ(failed.failure->kind, ErrorKind::Busy);
    EXPECT_FALSE(failed.ok());
    e.checkThrows = false;
    EXPECT_TRUE(e.editor.checkTitle("Alien").ok());
    // Two questions for the same title: a failure is not remembered, unlike an answer.
    EXPECT_EQ(e.takenChecks, 2);
}

TEST(WorkEditor, ASavedNewWorkIsCountedSelectedAndJoinsItsList)
{
    // The two statuses lead to different lists: a wished work reloads the wishlist, a finished one
    // the library.
    for (const StatusEnum status : {StatusEnum::Finished, StatusEnum::Desired}) {
        const bool wished = status == StatusEnum::Desired;
        SCOPED_TRACE(wished ? "wished" : "library");
        Editing e;
        e.editor.editNew(WorkDraft{.title = "Alien", .mediaTypeId = 2, .status = status});
        ASSERT_TRUE(e.editor.checkTitle("Alien").ok());
        const auto outcome = e.save();
        ASSERT_TRUE(outcome && outcome->ok());
        EXPECT_EQ(e.takenChecks, 1) << "the save asks nothing more of the title";
        EXPECT_EQ(e.works(), 1);
        // Both changes happen inside the call to save, so the list is complete here. Any extra
        // state would make it fail.
        EXPECT_EQ(e.states, QList({WorkEditor::State::Saving, WorkEditor::State::Saved}));
        EXPECT_TRUE(e.editor.saved());
        // The order matters: the work is counted, then selected, and only then is its one list
        // reloaded.
        EXPECT_EQ(e.calls, QStringList({"count 1", QString("select %1").arg(outcome->id),
                                        wished ? "reload wishlist" : "reload library"}));
        EXPECT_EQ(e.editor.draft().title, QString("Alien")) << "the wizard resets its form itself";

        // A new screen on the editor forgets the outcome.
        e.editor.begin();
        EXPECT_EQ(e.editor.state(), WorkEditor::State::Editing);
    }
}

TEST(WorkEditor, ASavedChangeShowsTheStoredWorkAndReloadsBothLists)
{
    Editing e;
    const qint64 id = e.addWork("Dune", 0, 1700000000);
    e.editor.editStored(id, at(1700000000));
    e.editor.draft().title = "Dune, deuxième partie";
    // The change of status moves the work from the library to the wishlist, which is why both
    // lists have to be reloaded. The number of works stays the same, so no count is asked for.
    e.editor.draft().status = StatusEnum::Desired;
    const auto outcome = e.save();
    ASSERT_TRUE(outcome && outcome->ok());
    EXPECT_EQ(e.calls,
              QStringList({QString("stored %1 Dune, deuxième partie").arg(id), "reload library", "reload wishlist"}));
    EXPECT_TRUE(e.editor.draft().isEmpty()) << "the next save starts from what the file holds";
    EXPECT_EQ(e.scalar("SELECT status FROM media WHERE id = " + std::to_string(id)), 3);
}

TEST(WorkEditor, AFailedSaveSaysItsKindAndPutsTheShownValuesBack)
{
    struct Case {
        const char *label;
        std::function<void(Editing &)> edit;
        ErrorKind kind;
    };
    // Three places where a save can fail: the database's rule on names, the reading of the picked
    // image, and the write itself. The last two also change the rating, to show that nothing is
    // written in part.
    const std::vector<Case> cases = {
        {"title of another work", [](Editing &e) { e.editor.draft().title = "Autre"; }, ErrorKind::Constraint},
        {"picked cover gone",
         [](Editing &e) {
             e.editor.draft().rating = 5;
             e.editor.setCover(PickedFile{e.dir.filePath("disparu.png")});
         },
         ErrorKind::Io},
        {"read-only file",
         [](Editing &e) {
             e.editor.draft().rating = 5;
             e->connection().exec("PRAGMA query_only = 1");
         },
         ErrorKind::ReadOnly},
    };
    for (const Case &c : cases) {
        Editing e;
        // Rating 3 is the stored value that the last check of the loop looks for; two of the cases
        // try to replace it with 5.
        const qint64 id = e.addWork("Dune", 0, 1700000000, 3);
        e.addWork("Autre", 0, 1700000100);
        e.editor.editStored(id, at(1700000000));
        c.edit(e);
        // Noted before the save, since only one case picks a cover and the check after the save
        // compares with it.
        const std::optional<PickedFile> cover = e.editor.cover();
        const auto outcome = e.save();
        ASSERT_TRUE(outcome && !outcome->ok()) << c.label;
        EXPECT_EQ(e.editor.state(), WorkEditor::State::Failed) << c.label;
        ASSERT_TRUE(e.editor.failure()) << c.label;
        EXPECT_EQ(e.editor.failure()->kind, c.kind) << c.label;
        // Told first, then the work shows its stored values again.
        ASSERT_EQ(e.calls.size(), 2) << c.label;
        EXPECT_EQ(e.calls[0], "tell " + outcome->error->message) << c.label;
        EXPECT_EQ(e.calls[1], QString("refused %1").arg(id)) << c.label;
        EXPECT_FALSE(e.editor.draft().title || e.editor.draft().rating) << c.label << ": the edits are gone";
        EXPECT_EQ(e.editor.cover().has_value(), cover.has_value()) << c.label << ": the picked cover stays";
        EXPECT_EQ(e.scalar("SELECT rating FROM media WHERE id = " + std::to_string(id)), 3) << c.label;
    }

    // A new work keeps every value for the person to correct.
    Editing e;
    e.addWork("Dune");
    // The title is not checked first, so it is the database that refuses it during the save. The
    // failure is told but no "refused" follow-up comes, as there is no stored work to show again.
    e.editor.editNew(WorkDraft{.title = "Dune", .mediaTypeId = 2});
    const auto outcome = e.save();
    ASSERT_TRUE(outcome && !outcome->ok());
    EXPECT_EQ(e.editor.failure()->kind, ErrorKind::Constraint);
    EXPECT_EQ(e.editor.draft().title, QString("Dune"));
    EXPECT_EQ(e.calls, QStringList({"tell " + outcome->error->message}));
}

TEST(WorkEditor, ARefusedTitleNeverReachesTheFileEvenUnchecked)
{
    Editing e;
    const qint64 id = e.addWork("Dune", 0, 1700000000);
    e.editor.editStored(id, at(1700000000));
    // The title goes straight into the draft, without checkTitle. The save must refuse it by
    // itself, as InvalidInput and not as an error of the database.
    e.editor.draft().title = QString(101, 'x');
    const auto outcome = e.save();
    ASSERT_TRUE(outcome && !outcome->ok());
    EXPECT_EQ(e.editor.failure()->kind, ErrorKind::InvalidInput);
    EXPECT_EQ(e.scalar("SELECT COUNT(*) FROM media WHERE name = 'Dune'"), 1);
}

TEST(WorkEditor, DiscardedEditsAreNotWrittenByALaterSave)
{
    Editing e;
    const qint64 id = e.addWork("Dune", 0, 1700000000, 3);
    e.editor.editStored(id, at(1700000000));
    e.editor.draft().title = "Oubliée";
    e.editor.draft().rating = 5;
    e.editor.discard();
    // An edit made after the discard, so that the save has something to write. The query below
    // then wants the old name, the old rating and the new status in the same row.
    e.editor.draft().status = StatusEnum::Abandoned;
    ASSERT_TRUE(e.save()->ok());
    EXPECT_EQ(e.scalar("SELECT COUNT(*) FROM media WHERE name = 'Dune' AND rating = 3 AND status = 2 AND id = " +
                       std::to_string(id)),
              1);
}

TEST(WorkEditor, OneSaveAtATimeOnTheWriterThread)
{
    TempDatabaseFile t;
    // Without the inline executor the write runs in the background, so the state between the start
    // and the outcome can be seen.
    WorkWriter writer(*t);
    WorkEditor editor(writer, {}, {});
    const qint64 id = t.addWork("Dune", 0, 1700000000);
    editor.editStored(id, at(1700000000));
    editor.draft().rating = 5;
    int outcomes = 0;
    // A success adds 1 and a failure 100, so a total of 1 means exactly one outcome and a good
    // one.
    ASSERT_TRUE(editor.save([&](const WriteOutcome &o) { outcomes += o.ok() ? 1 : 100; }));
    // The outcome reaches this thread through its event loop, which has not turned since the call,
    // so the editor is still saving.
    EXPECT_TRUE(editor.saving());
    EXPECT_FALSE(editor.save()) << "a second tap while saving does nothing";
    ASSERT_TRUE(test::waitFor([&] { return outcomes > 0; }));
    EXPECT_EQ(outcomes, 1);
    EXPECT_TRUE(editor.saved());
}
