// Failures of real files reach the user as a French sentence saying what
// failed, and leave the file as it was.

#include "fixtures.h"

#include "database/app_error.h"
#include "providers/media_form_provider.h"
#include "providers/media_provider.h"
#include "providers/user_provider.h"

#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace talvo;
using talvo::test::ExclusiveHolder;
using talvo::test::removeWork;
using talvo::test::saveNewWork;
using talvo::test::saveSelected;
using talvo::test::TempDatabase;
using talvo::test::waitFor;
using talvo::test::writeGenre;

namespace {

// Another program's faults on library.db at `path`: `older` written over
// it in place, as cp does; the file moved away.
void overwriteInPlace(const QString &path, const QString &older)
{
    // Truncating keeps the same file on disk, so a connection already open on it now reads the
    // other library's bytes. A failed ASSERT leaves this function only, not the test that called
    // it.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(test::readFile(older));
}

// The second parameter is there to fit the signature shared by the faults. The new name is known
// to the test, which reads the moved file afterwards.
void moveAway(const QString &path, const QString &) { ASSERT_TRUE(QFile::rename(path, path + ".ailleurs")); }

// Overwrites the first page of `table`'s tree, as a crash of a careless
// writer or a bad sector would.
void damageTable(TempDatabase &t, const char *table)
{
    // SQLite numbers pages from 1, hence the (page - 1) * size below: page 3 of 4096 bytes starts
    // at byte 8192.
    const qint64 page = t.scalar(std::string("SELECT rootpage FROM sqlite_master WHERE name = '") + table + "'");
    const qint64 size = t.scalar("PRAGMA page_size");
    // The connection is closed before the file is changed by hand; pages it held in memory could
    // otherwise hide the damage.
    t.db.reset();
    QFile f(t.path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek((page - 1) * size);
    // A table's page starts with a byte giving its kind, and 0x5a is none of those SQLite knows,
    // so the table cannot be read while the rest of the file stays intact.
    f.write(QByteArray(int(size), '\x5a'));
    f.close();
    t.reopen();
}

// Works, their links to genres, and genres. The tuple lets a test compare the three at once before
// and after a write that must leave no trace, not even half of one.
std::tuple<qint64, qint64, qint64> counts(const QString &path)
{
    return {test::fileScalar(path, "SELECT COUNT(*) FROM media").toLongLong(),
            test::fileScalar(path, "SELECT COUNT(*) FROM media_category").toLongLong(),
            test::fileScalar(path, "SELECT COUNT(*) FROM categories").toLongLong()};
}

} // namespace

TEST(Failures, WizardSaveTellsWhatFailedAndWritesNothing)
{
    // Each fault is applied to a filled form just before it is saved, and comes with the kind and
    // the full sentence expected.
    struct Case {
        const char *label;
        std::function<void(TempDatabase &, MediaFormProvider &)> fault;
        ErrorKind kind;
        QString message;
    };
    const std::vector<Case> cases = {
        {"disk full",
         [](TempDatabase &t, MediaFormProvider &) {
             // No page may be added: the cover needs many.
             t->connection().exec("PRAGMA max_page_count = " + std::to_string(t.scalar("PRAGMA page_count")));
         },
         ErrorKind::DiskFull, "Le disque est plein : l'oeuvre n'a pas été enregistrée."},
        {"read-only file", [](TempDatabase &t, MediaFormProvider &) { t->connection().exec("PRAGMA query_only = 1"); },
         ErrorKind::ReadOnly, "La base de données est en lecture seule : l'oeuvre n'a pas été enregistrée."},
        {"picked picture gone",
         [](TempDatabase &t, MediaFormProvider &f) {
             // The form already holds the path, so the loss is only met when the save reads the
             // picture.
             QFile::remove(f.imagePath());
             (void)t;
         },
         ErrorKind::Io, "L'image choisie ne peut pas être lue : l'oeuvre n'a pas été enregistrée."},
        {"title already stored", [](TempDatabase &t, MediaFormProvider &) { t.addWork("Dune"); }, ErrorKind::Constraint,
         "La base de données a refusé ces valeurs : l'oeuvre n'a pas été enregistrée."},
    };
    for (const auto &c : cases) {
        // A fresh database and form for each case: a page limit or a read-only setting would
        // otherwise carry over to the next.
        TempDatabase t;
        MediaFormProvider form(*t, t.covers);
        form.setName("Dune");
        form.setMediaType(1);
        form.toggleCategoryId(1);
        // 256 KiB take 64 pages of 4096 bytes, far more than free space inside the existing pages
        // could hold, which the full disk case relies on.
        form.setImage(t.writeFile("cover.png", QByteArray(256 * 1024, 'x')));
        c.fault(t, form);
        // Counted after the fault, because the case of the title already stored adds a work
        // itself.
        const auto before = counts(t.path);
        // The spy comes after the fault too, so the single signal expected is the save's own.
        QSignalSpy raised(form.errors(), &ErrorChannel::raised);

        EXPECT_EQ(saveNewWork(form), -1) << c.label;
        ASSERT_EQ(raised.count(), 1) << c.label;
        EXPECT_EQ(raised.at(0).at(0).toInt(), int(c.kind)) << c.label;
        EXPECT_EQ(form.errors()->message(), c.message) << c.label;
        EXPECT_EQ(counts(t.path), before) << c.label;
        EXPECT_EQ(form.nameOrEmpty(), "Dune") << c.label << ": the wizard keeps what was typed";
        EXPECT_TRUE(form.hasCategoryId(1)) << c.label;
    }
}

TEST(Failures, GenreWritesSayWhyTheyFailed)
{
    TempDatabase t;
    MediaProvider p(*t, t.covers);
    // The constructor's load has to be over before the file is counted and the genres are written.
    ASSERT_TRUE(waitFor([&] { return p.categories().size() == 14; }));
    const auto before = counts(t.path);

    EXPECT_FALSE(writeGenre(p, [&] { return p.createCategory("Action"); }));
    EXPECT_EQ(p.errors()->message(), "Ce genre existe déjà.");
    // Renaming onto a name that another genre holds meets the same rule as creating it, and gives
    // the same sentence.
    EXPECT_FALSE(writeGenre(p, [&] { return p.renameCategory(2, "Action"); }));
    EXPECT_EQ(p.errors()->message(), "Ce genre existe déjà.");
    // The list in memory is checked as well as the file: a refused genre must appear in neither.
    EXPECT_EQ(p.categories().size(), 14);
    EXPECT_EQ(counts(t.path), before);

    // From here SQLite refuses each write on this connection while reads still work. "Polar" is a
    // free name, so only this can stop it.
    t->connection().exec("PRAGMA query_only = 1");
    EXPECT_FALSE(writeGenre(p, [&] { return p.createCategory("Polar"); }));
    EXPECT_EQ(p.errors()->message(), "La base de données est en lecture seule : le genre n'a pas été ajouté.");
    EXPECT_EQ(p.categories().size(), 14);
}

TEST(Failures, LockedFileFailsTheTitleCheckWithoutCallingTheTitleTaken)
{
    TempDatabase t;
    t.addWork("Oeuvre", 0);
    MediaProvider p(*t, t.covers);
    // The list is filled before the lock is taken; the end of the test needs a work already shown.
    ASSERT_TRUE(waitFor([&] { return p.medias()->count() == 1; }));
    MediaFormProvider form(*t, t.covers);
    form.setName("Libre");
    p.setMediaSelected(p.medias()->get(0));

    ExclusiveHolder holder(t.path);
    ASSERT_TRUE(holder.held());
    const QString expected =
        "La base de données est occupée par un autre programme : le titre n'a pas pu être vérifié.";
    // The title is free, but nobody can tell while the file is locked. The text must speak of the
    // check that failed, never of a title already taken.
    EXPECT_EQ(form.nameError(), expected);
    EXPECT_FALSE(form.errors()->pending()) << "the wizard shows it under its field";
    // The edit screen's check goes through another provider and has to give the same answer.
    EXPECT_EQ(p.titleError("Libre"), expected);

    // The list cannot load: the flag comes down and the reason is held.
    EXPECT_FALSE(p.loadNextMedia());
    EXPECT_FALSE(p.isLoadingMedia());
    EXPECT_EQ(p.mediaPage(), 1) << "the page that failed is asked for again";
    EXPECT_EQ(p.mediaLoadError(),
              "La base de données est occupée par un autre programme : la liste des oeuvres n'a pas pu être chargée.");
    EXPECT_EQ(p.medias()->count(), 1) << "the list keeps what it showed";

    holder.release();
    // The form was not touched in between: the title is checked again at each call, and an empty
    // text means it is free.
    EXPECT_EQ(form.nameError(), "");
    EXPECT_TRUE(p.loadMedia());
    EXPECT_EQ(p.mediaLoadError(), "") << "the next load that succeeds clears the error";
    EXPECT_EQ(p.medias()->count(), 1);
}

// A load that starts the list again and fails leaves no works chosen by the
// former criteria under its error: they would read as its result.
TEST(Failures, AFailedReloadShowsNoWorksChosenBeforeIt)
{
    TempDatabase t;
    t.addWork("Finie", 0);
    t.addWork("En cours", 1);
    MediaProvider p(*t, t.covers);
    ASSERT_TRUE(waitFor([&] { return p.medias()->count() == 2; }));
    {
        ExclusiveHolder holder(t.path);
        ASSERT_TRUE(holder.held());
        // Unlike loadNextMedia() in the test above, which keeps the works shown, a new filter
        // starts the list again, so its failure must empty it.
        EXPECT_FALSE(p.filterMediaByStatus(StatusEnum::Finished));
        EXPECT_FALSE(p.mediaLoadError().isEmpty());
        EXPECT_EQ(p.medias()->count(), 0) << "\"En cours\" is no finished work";
    }
    // The retry repeats the load that failed with its filter, hence one work out of the two.
    EXPECT_TRUE(p.retryMedia());
    ASSERT_EQ(p.medias()->count(), 1);
    EXPECT_EQ(p.medias()->get(0)->name(), "Finie");
}

TEST(Failures, DamagedTablesShowAnErrorStateNotAnEmptyLibrary)
{
    // The list needs both tables: a work comes with its genres, so damage to either one stops the
    // whole load.
    for (const char *table : {"categories", "media"}) {
        TempDatabase t;
        for (int i = 0; i < 30; ++i)
            t.addWork(QString("Oeuvre %1").arg(i), 0, 1700000000 + i, 3, {1});
        damageTable(t, table);

        MediaProvider p(*t, t.covers);
        ASSERT_TRUE(waitFor([&] { return !p.mediaLoadError().isEmpty(); })) << table;
        EXPECT_EQ(p.mediaLoadError(), "La base de données est endommagée ou illisible : la liste des oeuvres n'a "
                                      "pas pu être chargée.")
            << table;
        // The wishes are a second list with an error of their own; it must be told there too
        // instead of looking like a list without wishes.
        EXPECT_EQ(p.wishlistLoadError(), p.mediaLoadError()) << table;
        EXPECT_FALSE(p.isLoadingMedia()) << table;
        EXPECT_FALSE(p.errors()->pending()) << table << ": the lists show it, no bubble";

        // Trying again fails again, and says so again.
        EXPECT_FALSE(p.retryMedia()) << table;
        EXPECT_FALSE(p.mediaLoadError().isEmpty()) << table;
    }
}

TEST(Failures, OpeningFailuresAndUnknownErrorsAreClassified)
{
    // An exception_ptr can carry anything that was thrown, even the plain int of the last case.
    struct Case {
        std::exception_ptr error;
        ErrorKind kind;
        QString message;
    };
    const std::vector<Case> cases = {
        {std::make_exception_ptr(DatabaseError::told(ErrorKind::Busy, kDatabaseBusyMessage)), ErrorKind::Busy,
         "La base de données est occupée par un autre programme : rien n'a changé."},
        {std::make_exception_ptr(DatabaseError(ErrorKind::NewerFile, std::string(kUnsupportedVersionError) + "7",
                                               QString::fromUtf8(kDatabaseNewerMessage))),
         ErrorKind::NewerFile, "La base de données vient d'une version plus récente de Talvo : rien n'a changé."},
        {std::make_exception_ptr(DatabaseError(SQLITE_NOTADB, "file is not a database")), ErrorKind::Unreadable,
         "La base de données est endommagée ou illisible : rien n'a changé."},
        {std::make_exception_ptr(DatabaseError(SQLITE_READONLY, "attempt to write a readonly database")),
         ErrorKind::ReadOnly, "La base de données est en lecture seule : rien n'a changé."},
        {std::make_exception_ptr(ValidationError({"name: too long"})), ErrorKind::InvalidInput,
         "Les valeurs saisies ne sont pas valides : rien n'a changé."},
        {std::make_exception_ptr(std::logic_error("bug")), ErrorKind::Unexpected,
         "Une erreur inattendue est survenue : rien n'a changé."},
        {std::make_exception_ptr(42), ErrorKind::Unexpected, "Une erreur inattendue est survenue : rien n'a changé."},
    };
    for (const auto &c : cases) {
        // The second argument is the consequence. It follows the reason after " : " and gets its
        // full stop here, so callers pass it without one.
        const AppError e = classifyError(c.error, "rien n'a changé");
        EXPECT_EQ(e.kind, c.kind) << c.message.toStdString();
        EXPECT_EQ(e.message, c.message);
        // The technical text is never empty, even for a thrown int that has no what() to read.
        EXPECT_FALSE(e.technical.empty());
    }
}

TEST(Failures, ChannelQueuesEveryMessageInOrder)
{
    ErrorChannel channel(nullptr);
    QSignalSpy raised(&channel, &ErrorChannel::raised);
    const std::exception_ptr busy = std::make_exception_ptr(DatabaseError(SQLITE_BUSY, "database is locked"));
    channel.report("first", classifyError(busy, "la liste n'a pas été chargée"));
    // Three failures of different kinds, so that a mix-up in the order or between kind and message
    // would show.
    channel.report("second",
                   classifyError(std::make_exception_ptr(DatabaseError(SQLITE_IOERR_WRITE, "disk I/O error")), "rien"));
    channel.report("third", classifyError(std::make_exception_ptr(std::logic_error("bug")), "rien"));
    ASSERT_EQ(raised.count(), 3);
    EXPECT_EQ(raised.at(0).at(0).value<ErrorKind>(), ErrorKind::Busy) << "the kind is the typed enum";
    // kind() gives the last one raised, while nextKind(), further down, gives the oldest still
    // waiting.
    EXPECT_EQ(channel.kind(), ErrorKind::Unexpected) << "kind and message are the latest raised";
    const QString busyText = "La base de données est occupée par un autre programme : la liste n'a pas été chargée.";
    const QString ioText = "Le disque n'a pas pu être lu ou écrit : rien.";
    const QString bugText = "Une erreur inattendue est survenue : rien.";
    // A second failure does not overwrite the first unseen, nor its kind.
    EXPECT_EQ(channel.queued(),
              QList<ErrorChannel::Told>(
                  {{ErrorKind::Busy, busyText}, {ErrorKind::Io, ioText}, {ErrorKind::Unexpected, bugText}}));

    // The screen that caused the latest takes it; the others stay queued.
    EXPECT_EQ(channel.take(), bugText);
    // take() removed the third message from the end of the queue: busy and disk are left.
    EXPECT_EQ(channel.queued().size(), 2);
    EXPECT_EQ(channel.take(), bugText) << "still the latest message";
    EXPECT_EQ(channel.queued().size(), 2) << "taking twice removes nothing more";

    // The message area shows the rest oldest first, each once, and knows
    // the kind of each before it takes it.
    EXPECT_EQ(channel.nextKind(), ErrorKind::Busy);
    EXPECT_EQ(channel.next(), busyText);
    EXPECT_EQ(channel.nextKind(), ErrorKind::Io);
    EXPECT_EQ(channel.next(), ioText);
    // On an empty queue next() gives an empty text instead of failing.
    EXPECT_TRUE(channel.pending() == false && channel.next().isEmpty());
}

TEST(Failures, ALockAtStartIsWaitedForAndARetryReallyOpensTheFile)
{
    TempDatabase seeded;
    seeded.addWork("Dune", 0);
    const QString path = seeded.path;
    // The seeding connection has to let go of the file first, or the holder below could not lock
    // it.
    seeded.db.reset();

    ExclusiveHolder holder(path);
    ASSERT_TRUE(holder.held());
    // The path is handed over as a function, and the first opening only happens in loadUser(),
    // with the lock already held.
    AppDatabase db([path] { return path; });
    UserProvider u(db);
    EXPECT_FALSE(u.loadUser());
    EXPECT_TRUE(u.waitingForFile());
    EXPECT_EQ(u.lastError(),
              "La base de données est occupée par un autre programme : la bibliothèque n'a pas pu être ouverte.");
    // A retry that meets the same lock must leave the provider waiting, so that a later one can
    // still succeed.
    EXPECT_FALSE(u.retryStart()) << "still held";
    EXPECT_TRUE(u.waitingForFile());

    holder.release();
    EXPECT_FALSE(u.loadUser()) << "a plain load keeps the failure: only a retry opens again";
    EXPECT_TRUE(u.retryStart());
    EXPECT_TRUE(u.hasUser());
    EXPECT_FALSE(u.waitingForFile());
    EXPECT_EQ(u.lastError(), "");
    // Built on the same AppDatabase whose first opening failed: the retry must have left it fully
    // usable, not just marked as open.
    MediaProvider p(db, seeded.covers);
    ASSERT_TRUE(waitFor([&] { return p.medias()->count() == 1; }));
    // The failed opening let go of the file's lock; the open one holds it.
    AppDatabase second([path] { return path; });
    // An open library keeps other connections out, so this one is refused as soon as it is asked
    // for.
    EXPECT_THROW(second.connection(), DatabaseError);
}

TEST(Failures, AFileMovedOrReplacedUnderUsTakesNoWriteAndTheListsFollowIt)
{
    // `replaced` tells whether a library is found at the path after the fault, and so which half
    // of the checks applies.
    struct Case {
        const char *label;
        // Puts `older` at `path` (or takes the file away).
        std::function<void(const QString &path, const QString &older)> fault;
        QString message;
        bool replaced;
    };
    const std::vector<Case> cases = {
        {"written over in place, as cp does", overwriteInPlace, QString::fromUtf8(kDatabaseReplacedMessage), true},
        {"another file moved to its place",
         [](const QString &path, const QString &older) {
             ASSERT_TRUE(QFile::remove(path));
             ASSERT_TRUE(QFile::copy(older, path));
         },
         QString::fromUtf8(kDatabaseReplacedMessage), true},
        {"moved away", moveAway, QString::fromUtf8(kDatabaseMovedMessage), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // Its only work has id 1, like the one in the running file. A save that trusted the id
        // alone would therefore change the wrong work.
        TempDatabase older;
        older.addWork("Ancienne", 0, 1600000000);
        older.db.reset();
        // The running file saw more changes since (SQLite's change counter
        // differs, as for any older copy).
        TempDatabase t;
        t.addWork("Oeuvre", 0, 1700000000);
        // Without this extra write the two files could carry the same counter, and the swap would
        // be harder to tell.
        t->connection().exec("UPDATE media SET review = 'relue' WHERE id = 1");
        MediaProvider p(*t, t.covers);
        ASSERT_TRUE(waitFor([&] { return p.medias()->count() == 1; }));
        p.setMediaSelected(p.medias()->get(0));
        // The search has read the titles of the running file.
        ASSERT_EQ(MediaRepository(*t).searchMedia("oeuvre").size(), 1);

        // The file changes under an open connection, with a work selected and the lists and the
        // search already filled from the old one.
        c.fault(t.path, older.path);
        p.setSelectedStatus(StatusEnum::Abandoned);
        EXPECT_FALSE(saveSelected(p));
        // Moved and replaced files share one kind; the message tells them apart.
        EXPECT_EQ(p.errors()->kind(), ErrorKind::Moved);
        EXPECT_EQ(p.errors()->message(), c.message);
        if (!c.replaced) {
            // The moved file still has the status from before the refused save, although the
            // connection had it open.
            EXPECT_EQ(test::fileScalar(t.path + ".ailleurs", "SELECT status FROM media").toInt(), 0);
            EXPECT_FALSE(QFile::exists(t.path)) << "no empty library made in its place";
            continue;
        }
        // "Ancienne" keeps status 0, where a write by id would have set it to 2.
        EXPECT_EQ(test::fileScalar(t.path, "SELECT status FROM media").toInt(), 0) << "the other work is untouched";
        // The lists now show the file in place, its indexes read again.
        ASSERT_TRUE(waitFor([&] { return p.medias()->count() == 1 && p.medias()->get(0)->name() == "Ancienne"; }));
        EXPECT_EQ(p.mediaLoadError(), "");
        // So does the search: no title of the former file is left in it.
        const QList<Work> found = MediaRepository(*t).searchMedia("ancienne");
        ASSERT_EQ(found.size(), 1);
        EXPECT_EQ(found[0].name, "Ancienne");
        // A search that still used the titles read from the former file would find "Oeuvre" here.
        EXPECT_TRUE(MediaRepository(*t).searchMedia("oeuvre").isEmpty());
        // The stale work, saved again, is refused: id 1 is another work now.
        EXPECT_FALSE(saveSelected(p));
        EXPECT_EQ(p.errors()->message(), QString::fromUtf8(kWorkNotInFileMessage));
        // Removing is held to the same rule as saving: an id read from the former file gives no
        // right over the work that has it now.
        EXPECT_FALSE(removeWork(p, 1));
        EXPECT_EQ(test::fileScalar(t.path, "SELECT status FROM media WHERE id = 1").toInt(), 0);
        // A work read from the new file is written as usual.
        p.setMediaSelected(p.medias()->get(0));
        p.setSelectedStatus(StatusEnum::InProgress);
        EXPECT_TRUE(saveSelected(p));
        EXPECT_EQ(test::fileScalar(t.path, "SELECT status FROM media WHERE name = 'Ancienne'").toInt(), 1);
    }
}

// A title refused because library.db moved or was replaced is not shown
// as the work's title; the person then leaves the edit screen without
// saving, and nothing of the edits is written by a later save.
TEST(Failures, ARefusedEditDoesNotStayOnTheWork)
{
    // Here the file put in place is an older copy of the same work, so after the refusal a save
    // can succeed again.
    struct Case {
        const char *label;
        std::function<void(const QString &path, const QString &older)> fault;
        bool replaced;
    };
    const std::vector<Case> cases = {
        {"written over in place", overwriteInPlace, true},
        {"moved away", moveAway, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        TempDatabase t;
        t.addWork("Oeuvre", 0, 1700000000, 4, {1});
        // A copy of the same work, older than the review written next.
        const QString olderPath = t.dir.filePath("copie.db");
        // Closed before the copy, so that the file is complete and no lock stands in the way.
        t.db.reset();
        ASSERT_TRUE(QFile::copy(t.path, olderPath));
        t.reopen();
        t->connection().exec("UPDATE media SET review = 'relue' WHERE id = 1");
        MediaProvider p(*t, t.covers);
        ASSERT_TRUE(waitFor([&] { return p.medias()->count() == 1; }));
        // The shared pointer keeps this work alive through the reloads that follow a replaced
        // file, when the list may drop it; a plain pointer could dangle by the checks below.
        const MediaPtr work = p.medias()->get(0)->shared_from_this();
        p.setMediaSelected(work);
        const QString genres = work->categoriesToString();

        c.fault(t.path, olderPath);
        // Setters write to the work at once and note the change in a draft. The save sends that
        // draft, and a refusal has to undo both.
        p.setSelectedName("Titre refusé");
        p.setSelectedRating(1);
        EXPECT_EQ(work->name(), "Titre refusé") << "an edit shows at once";
        EXPECT_FALSE(saveSelected(p));
        EXPECT_EQ(p.errors()->kind(), ErrorKind::Moved);
        EXPECT_EQ(work->name(), "Oeuvre");
        EXPECT_EQ(work->rating(), 4);
        // The review was not edited, so it keeps the value that was loaded, even though the older
        // copy has none.
        EXPECT_EQ(work->review(), "relue");
        EXPECT_EQ(work->categoriesToString(), genres);
        // An emptied draft is what keeps the refused title out of the next save.
        EXPECT_TRUE(p.selectedDraft().isEmpty());

        // The screen is left without saving; another edit screen confirms
        // later: only its own change is written.
        p.discardSelectedEdits();
        // Discarding undoes edits but does not deselect the work, and with nothing left in the
        // draft it changes nothing.
        EXPECT_EQ(p.mediaSelected(), work.get());
        EXPECT_EQ(work->name(), "Oeuvre");
        p.setSelectedStatus(StatusEnum::Abandoned);
        const bool saved = saveSelected(p);
        if (c.replaced) {
            // The file in place holds the same work (an older copy of it).
            EXPECT_TRUE(saved);
            // The status went from 0 to 2, abandoned, while the name is still the former one: only
            // the second screen's change was written.
            EXPECT_EQ(test::fileScalar(t.path, "SELECT name || '/' || status FROM media").toString(), "Oeuvre/2");
        } else {
            // The file is still away, so this save is refused like the first one.
            EXPECT_FALSE(saved);
        }
        EXPECT_EQ(work->name(), "Oeuvre");
    }
}

// Leaving an edit screen after edits that were never confirmed.
TEST(Failures, AnAbandonedEditLeavesTheWorkAsItWas)
{
    TempDatabase t;
    t.addWork("Oeuvre", 0, 1700000000, 4, {1, 2});
    MediaProvider p(*t, t.covers);
    ASSERT_TRUE(waitFor([&] { return p.medias()->count() == 1; }));
    MediaModel *work = p.medias()->get(0);
    p.setMediaSelected(work);
    // Kept as text, since clearing the genres below changes the work itself.
    const QString genres = work->categoriesToString();
    p.setSelectedName("Autre");
    p.setSelectedReview("un avis");
    p.setSelectedCategories({});
    // The title is edited twice on purpose: the value to go back to must be noted at the first
    // edit and not overwritten by the second, which would bring back "Autre".
    p.setSelectedName("Encore autre");
    p.discardSelectedEdits();
    EXPECT_EQ(work->name(), "Oeuvre") << "the value before the first edit, not the last";
    EXPECT_EQ(work->review(), "");
    EXPECT_EQ(work->categoriesToString(), genres);
    EXPECT_TRUE(p.selectedDraft().isEmpty());
    // A later save on another edit screen writes only its own change.
    p.setSelectedRating(2);
    ASSERT_TRUE(saveSelected(p));
    // The cast makes the rating read "2" whether it is stored as a whole or a real number.
    EXPECT_EQ(test::fileScalar(t.path, "SELECT name || '/' || CAST(rating AS INTEGER) FROM media").toString(),
              "Oeuvre/2");
    // The genres were cleared in the discarded edit; both links are still there, so that change
    // did not slip into this save.
    EXPECT_EQ(t.scalar("SELECT COUNT(*) FROM media_category"), 2);
}

TEST(Failures, ADamagedCoverHidesOnlyItsOwnWork)
{
    TempDatabase t;
    // At 4096 bytes a page, 40000 bytes spill over a chain of pages beyond the row's own. One of
    // them can be damaged while the title in front stays readable.
    const QByteArray cover(40000, 'Q'); // about ten pages
    // The dates are a minute apart, with the damaged work in the middle, so its place in the list
    // shows whether its date was used.
    t.addWork("Oeuvre 1", 0, 1700000060);
    const qint64 damaged = t.addWork("Abimee", 0, 1700000120, 3, {}, 2, cover);
    const qint64 third = t.addWork("Oeuvre 3", 0, 1700000180);
    // A file never opened here: none of our indexes, which cannot be built
    // over the damaged row.
    for (const QString &s : AppDatabase::indexStatements())
        t->connection().exec("DROP INDEX \"" + AppDatabase::indexName(s).toStdString() + "\"");
    t.db.reset();
    ASSERT_TRUE(test::damageCoverPage(t.path, cover));
    // Makes sure that the damage took, as the test would otherwise pass on a sound file.
    ASSERT_NE(test::fileScalar(t.path, "PRAGMA integrity_check").toString(), "ok");
    t.reopen();

    MediaProvider p(*t, t.covers);
    ASSERT_TRUE(waitFor([&] { return p.medias()->count() == 3; })) << p.mediaLoadError().toStdString();
    EXPECT_EQ(p.mediaLoadError(), "");
    // The latest work comes first. By its date "Abimee" would be second; it is put last because
    // that date lies beyond the damaged page.
    EXPECT_EQ(p.medias()->get(0)->name(), "Oeuvre 3");
    EXPECT_EQ(p.medias()->get(1)->name(), "Oeuvre 1");
    EXPECT_EQ(p.medias()->get(2)->name(), "Abimee") << "after the others, by its title";
    EXPECT_FALSE(p.medias()->get(2)->hasImage()) << "drawn grey";
    EXPECT_TRUE(p.filterMediaByStatus(StatusEnum::Finished));
    // All three works are finished, but the status of the damaged one cannot be read, so it cannot
    // be matched against the filter.
    EXPECT_EQ(p.medias()->count(), 2) << "a filtered list leaves out what it cannot read";
    EXPECT_TRUE(p.loadMedia());
    // Three loads have met the damaged work by now, and the queue still holds a single message.
    EXPECT_EQ(p.errors()->queued(),
              QList<ErrorChannel::Told>({{ErrorKind::Unreadable, QString::fromUtf8(kDamagedWorksMessage)}}))
        << "told once";

    MediaRepository repository(*t);
    const QList<Work> found = repository.searchMedia("e");
    EXPECT_EQ(found.size(), 3) << "a search that matches the damaged work still finds the others";
    // The ASSERT stops the test before the next line reads through an empty result.
    ASSERT_TRUE(repository.getMediaWithCategoriesById(third));
    EXPECT_EQ(repository.getMediaWithCategoriesById(third)->name, "Oeuvre 3");
    // Asked for by its id, the damaged work still gives its title.
    EXPECT_EQ(repository.getMediaWithCategoriesById(damaged)->name, "Abimee");
}
