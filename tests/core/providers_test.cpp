/*
 * Drives the providers behind the screens against a temporary SQLite library: the work lists and
 * their filters, the creation form, search, the user and the dock. A test fills the database,
 * builds a provider, calls it as a screen would, then compares its signals and in-memory records
 * with the rows stored. Start-up loads, saves and the reloads after them finish on later turns of
 * the event loop, so tests wait before reading their results. A reload may replace the records of
 * a list, which matters wherever a test keeps a pointer to a work.
 */
#include "fixtures.h"

#include "covers/cover_image_provider.h"
#include "layout/masonry_window.h"
#include "providers/global_provider.h"
#include "providers/media_form_provider.h"
#include "providers/media_provider.h"
#include "providers/media_search_provider.h"
#include "providers/user_provider.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QMutex>
#include <QRandomGenerator>
#include <QSet>
#include <QSignalSpy>
#include <QSize>
#include <QThread>

#include <gtest/gtest.h>

#include <sqlite3.h>

using namespace talvo;
using talvo::test::removeWork;
using talvo::test::saveNewWork;
using talvo::test::saveSelected;
using talvo::test::TempDatabase;
using talvo::test::waitFor;
using talvo::test::writeGenre;

namespace {

QStringList names(MediaListModel *list)
{
    QStringList out;
    for (const auto &m : list->items())
        out << m->name();
    return out;
}

// A provider over a library of `works` works and two wished ones, once its
// start-up load has run.
struct Loaded : TempDatabase {
    // As a member of the derived struct it is destroyed before the TempDatabase base, so the
    // provider goes while its database still exists.
    std::unique_ptr<MediaProvider> p;
    explicit Loaded(int works = 3)
    {
        // Statuses run over 0, 1 and 2, so none of these works is wished. Dates grow with i, which
        // puts the highest number first in the list, and genres alternate between 1 and 2.
        for (int i = 0; i < works; ++i)
            addWork(QString("Oeuvre %1").arg(i, 2, 10, QChar('0')), i % 3, 1700000000 + i, 1 + i % 5, {1 + i % 2});
        // Status 3 is the wished one. The two works differ in genre and in media type, 1 and 2, so
        // a filter on the type can tell them apart.
        addWork("Envie A", 3, 1600000000, 1, {1}, 1);
        addWork("Envie B", 3, 1600000001, 1, {2}, 2);
        p = std::make_unique<MediaProvider>(*db, covers);
        // The spy is attached after construction, so this relies on the start-up load announcing
        // itself on a later turn of the event loop, not inside the constructor.
        QSignalSpy spy(p.get(), &MediaProvider::changed);
        EXPECT_TRUE(waitFor([&] { return spy.count() > 0; }));
    }
    CategoryModel *genre(qint64 id)
    {
        // The pointer belongs to the provider and is good until that genre is removed; an unknown
        // id gives null.
        for (auto *c : p->categories())
            if (c->id() == id)
                return c;
        return nullptr;
    }
};

} // namespace

TEST(MediaProvider, StartsWithFirstPagesGenresAndTypes)
{
    Loaded l(25);
    EXPECT_EQ(l.p->categories().size(), 14);
    EXPECT_EQ(l.p->mediaTypes().size(), 7);
    // A page is 20 works, so 5 of the 25 stay unloaded, and the two wished works are not counted
    // among them.
    EXPECT_EQ(l.p->medias()->count(), 20);
    EXPECT_EQ(names(l.p->wishlist()), QStringList({"Envie B", "Envie A"}));
    EXPECT_FALSE(l.p->isLoadingMedia());
    EXPECT_EQ(l.p->mediaPage(), 1);
}

TEST(MediaProvider, NextPagePastTheEndStillAdvancesAndNotifiesThreeTimes)
{
    Loaded l(25);
    QSignalSpy spy(l.p.get(), &MediaProvider::changed);
    l.p->loadMedia(LoadMediaArgs{.reset = false});
    // One call to loadMedia() emits changed three times, whether the page brings works or comes
    // back empty, as the second round below shows.
    EXPECT_EQ(spy.count(), 3);
    EXPECT_EQ(l.p->medias()->count(), 25);
    EXPECT_EQ(l.p->mediaPage(), 2);
    spy.clear();
    l.p->loadMedia(LoadMediaArgs{.reset = false});
    EXPECT_EQ(spy.count(), 3);
    EXPECT_EQ(l.p->medias()->count(), 25);
    // An empty page still moves the page number from 2 to 3 while the count stays at 25.
    EXPECT_EQ(l.p->mediaPage(), 3);
    // The default arguments reset: the list starts again at page 1 and drops back from 25 works to
    // 20.
    l.p->loadMedia(LoadMediaArgs{});
    EXPECT_EQ(l.p->mediaPage(), 1);
    EXPECT_EQ(l.p->medias()->count(), 20);
}

TEST(MediaProvider, ClearFlagsWinOverValues)
{
    Loaded l;
    MediaTypeModel *films = l.p->mediaTypes()[1];
    l.p->loadMedia(LoadMediaArgs{.mediaTypeId = films->id(),
                                 .status = StatusEnum::InProgress,
                                 .categoryIds = QList<qint64>{l.genre(1)->idOrZero()}});
    EXPECT_EQ(l.p->mediaFilter().mediaTypeId(), films->id());
    EXPECT_EQ(l.p->mediaFilter().status(), StatusEnum::InProgress);
    // The type and the status are given both a value and a clear flag in the same call; the flag
    // must decide, so both criteria end up empty.
    l.p->loadMedia(LoadMediaArgs{
        .mediaTypeId = films->id(), .status = StatusEnum::Finished, .clearMediaType = true, .clearStatus = true});
    EXPECT_FALSE(l.p->mediaFilter().mediaTypeId().has_value());
    EXPECT_FALSE(l.p->mediaFilter().status().has_value());
    EXPECT_EQ(l.p->mediaFilter().categoryIds().size(), 1) << "absent arguments keep their criterion";
    // A list that is present but empty removes the genre criterion, whereas leaving the argument
    // out, as in the call before, keeps it.
    l.p->loadMedia(LoadMediaArgs{.categoryIds = QList<qint64>()});
    EXPECT_TRUE(l.p->mediaFilter().categoryIds().isEmpty());

    // The same through the view entry points.
    EXPECT_TRUE(l.p->filterMediaByStatus(StatusEnum::Abandoned));
    EXPECT_TRUE(l.p->clearMediaStatus());
    EXPECT_FALSE(l.p->mediaFilter().status().has_value());
}

TEST(MediaProvider, WishlistAlwaysLoadsWishedWorks)
{
    Loaded l;
    // Puts a status into the wishlist's filter that would show no wished work if a load respected
    // it.
    l.p->setWishlistFilter(l.p->wishlistFilter().copyWith({.status = std::optional<StatusEnum>(StatusEnum::Finished)}));
    EXPECT_EQ(names(l.p->wishlist()), QStringList({"Envie B", "Envie A"})) << "a setter reloads nothing";
    QSignalSpy spy(l.p.get(), &MediaProvider::changed);
    l.p->loadWishlist(LoadWishlistArgs{.mediaTypeId = l.p->mediaTypes()[0]->id()});
    EXPECT_EQ(spy.count(), 3);
    // The load has put Desired back over the Finished set above. Only "Envie A" has the first
    // media type, so the list shrinks to it.
    EXPECT_EQ(l.p->wishlistFilter().status(), StatusEnum::Desired);
    EXPECT_EQ(names(l.p->wishlist()), QStringList({"Envie A"}));
    // Clearing the type brings both works back, while the forced status still keeps the other
    // three out.
    l.p->loadWishlist(LoadWishlistArgs{.clearMediaType = true});
    EXPECT_EQ(l.p->wishlist()->count(), 2);
}

TEST(MediaProvider, UpdateMediaWritesTheSelectedWorkThenReloadsBothLists)
{
    Loaded l;
    MediaModel *work = l.p->medias()->get(0);
    l.p->setMediaSelected(work);
    EXPECT_EQ(l.p->mediaSelected(), work) << "the selected work is the list's own record";
    l.p->setSelectedName("Renommée");
    l.p->setSelectedStatus(StatusEnum::Desired);
    EXPECT_EQ(work->name(), "Renommée") << "the list's record shows the edit before the save";
    QSignalSpy spy(l.p.get(), &MediaProvider::changed);
    // -1 means no outcome yet and -2 a failed save; any other value is the number of changed
    // signals seen when the outcome arrived.
    int changesAtOutcome = -1;
    QObject::connect(l.p.get(), &MediaProvider::selectedMediaSaved, l.p.get(),
                     [&](bool ok) { changesAtOutcome = ok ? int(spy.count()) : -2; });
    // No path is passed, so the stored cover is left alone and just the edited fields are saved.
    ASSERT_TRUE(l.p->updateMedia(std::nullopt));
    ASSERT_TRUE(waitFor([&] { return changesAtOutcome != -1; }));
    // A count above 1 would mean that a list was already reloading before the outcome was
    // announced.
    EXPECT_EQ(changesAtOutcome, 1) << "the reloads start after the operation announced its change";
    EXPECT_EQ(l.scalar("SELECT status FROM media WHERE name = 'Renommée'"), 3);
    EXPECT_TRUE(l.p->selectedDraft().isEmpty()) << "the stored work read back forgets the edits";
    // The new status moves the work from the library to the wishlist, and that shows once the
    // reloads have run, so the second list is checked after the wait.
    ASSERT_TRUE(waitFor([&] { return names(l.p->wishlist()).contains("Renommée"); }));
    EXPECT_FALSE(names(l.p->medias()).contains("Renommée"));
}

TEST(MediaProvider, FailedSaveRestoresTheStoredValues)
{
    Loaded l;
    MediaModel *work = l.p->medias()->get(0);
    const QString stored = work->name();
    l.p->setMediaSelected(work);
    l.p->setSelectedName(l.p->medias()->get(1)->name()); // taken by another work
    EXPECT_FALSE(saveSelected(*l.p));
    // The duplicate title is refused as a constraint error, which callers can tell from an
    // unreadable file.
    EXPECT_EQ(l.p->selectedFailureKind(), ErrorKind::Constraint);
    // The edit had been written into the shared record at once, so a refused save has to put the
    // stored title back there too.
    EXPECT_EQ(work->name(), stored);
    EXPECT_TRUE(l.p->selectedDraft().isEmpty()) << "the edits went with the stored values";
    l.p->setSelectedReview("nouvel avis");
    // The review alone would be valid. The missing image file fails the whole save, so the review
    // must return to its stored empty value as well.
    EXPECT_FALSE(saveSelected(*l.p, l.dir.filePath("disparu.png")));
    EXPECT_EQ(work->review(), "");
}

// The edit screens select the work again just before they save it: its
// edits stay. Opening another work starts a new draft, so a save of that
// work writes nothing of the first one.
TEST(MediaProvider, EditsStayWithTheSelectedWorkUntilAnotherIsOpened)
{
    Loaded l;
    // Held here: the reload after the first save replaces the list's records.
    const MediaPtr first = l.p->medias()->get(0)->shared_from_this();
    const MediaPtr second = l.p->medias()->get(1)->shared_from_this();
    // Read from the file before any edit, to compare with at the end.
    const qint64 firstRating = l.scalar("SELECT rating FROM media WHERE id = " + std::to_string(first->id()));
    l.p->setMediaSelected(first);
    l.p->setSelectedName("Nouveau nom");
    // Selecting the record that is already selected must not start a new draft.
    l.p->setMediaSelected(first);
    EXPECT_EQ(l.p->selectedDraft().title, QString("Nouveau nom"));
    ASSERT_TRUE(saveSelected(*l.p));
    EXPECT_EQ(l.scalar("SELECT COUNT(*) FROM media WHERE name = 'Nouveau nom' AND id = " + std::to_string(first->id())),
              1);

    l.p->setMediaSelected(first);
    l.p->setSelectedRating(5);
    // The rating of 5 was never saved. Opening another work drops it with the draft, so the next
    // save writes just the second work's status.
    l.p->setMediaSelected(second);
    EXPECT_TRUE(l.p->selectedDraft().isEmpty());
    l.p->setSelectedStatus(StatusEnum::Abandoned);
    ASSERT_TRUE(saveSelected(*l.p));
    // A draft carried over to the second work, or written late to the first, would show up here or
    // in the status check below.
    EXPECT_EQ(l.scalar("SELECT rating FROM media WHERE id = " + std::to_string(first->id())), firstRating);
    EXPECT_EQ(l.scalar("SELECT status FROM media WHERE id = " + std::to_string(second->id())), 2);
}

TEST(MediaProvider, TitleErrorsForTheSelectedWork)
{
    Loaded l;
    l.p->setMediaSelected(l.p->medias()->get(0));
    const QString own = l.p->mediaSelected()->name();
    // titleError() returns the sentence to show, and an empty string when the title is accepted.
    EXPECT_EQ(l.p->titleError(""), "Veuillez entrer un titre");
    EXPECT_EQ(l.p->titleError(own), "") << "its own title is allowed";
    // Titles of other works are refused, but the selected work is exempt from that comparison, or
    // saving it without renaming it would be impossible.
    EXPECT_NE(l.p->titleError(l.p->medias()->get(1)->name()), "");
    EXPECT_NE(l.p->titleError("Envie A"), "") << "wished works' titles are taken too";
    // The limit is 100 characters: 101 is refused, 100 still passes.
    EXPECT_NE(l.p->titleError(QString(101, 'x')), "");
    EXPECT_EQ(l.p->titleError(QString(100, 'x')), "");
}

TEST(MediaProvider, DeleteRemovesTheWorkEverywhereTheUserCouldOpenIt)
{
    Loaded l;
    // Fills the search list and the count before the deletion, so that both hold a value that has
    // to be corrected.
    l.p->getMediasSearch();
    l.p->getMediaCount();
    const int count = l.p->mediaCount();
    const qint64 wished = l.p->wishlist()->get(0)->id();
    // The wished work must be in the search list for its removal to prove anything. If it is
    // missing, the predicate raises its search_count in the file, loads the list again and lets
    // waitFor try once more.
    ASSERT_TRUE(waitFor([&] {
        for (const auto &m : l.p->mediasSearch()->items())
            if (m->id() == wished)
                return true;
        l.scalar("UPDATE media SET search_count = 9 WHERE id = " + std::to_string(wished));
        l.p->getMediasSearch();
        return false;
    }));
    QSignalSpy deleted(l.p.get(), &MediaProvider::mediaDeleted);
    ASSERT_TRUE(l.p->deleteMedia(wished));
    ASSERT_TRUE(waitFor([&] { return deleted.count() > 0; }));
    ASSERT_EQ(deleted.count(), 1);
    EXPECT_EQ(deleted.first().first().toLongLong(), wished);
    // The total includes wished works, so deleting one lowers it by one.
    EXPECT_EQ(l.p->mediaCount(), count - 1);
    EXPECT_EQ(l.p->wishlist()->count(), 1);
    // The search list is not loaded again by the test, so the deletion itself must have taken the
    // work out of it.
    for (const auto &m : l.p->mediasSearch()->items())
        EXPECT_NE(m->id(), wished);
}

TEST(MediaProvider, ScrollingFarAndBackShowsTheSameWorksWithoutHoldingThemAll)
{
    TempDatabase t;
    constexpr int kWorks = 530;
    {
        // One transaction around the 530 insertions spares a commit, and its disk write, for each
        // row.
        SQLite::Transaction tx(t->connection());
        // Works come in pairs with the same date, so the order depends on the id as well. A
        // quarter are wished and must stay out. Genre 4 goes with four works in five but is
        // outside the filter below, so it must not appear in any row.
        for (int i = 0; i < kWorks; ++i)
            t.addWork(QString("Oeuvre %1").arg(i, 3, 10, QChar('0')), i % 4, 1700000000 + i / 2, 1 + i % 5,
                      i % 5 ? QList<qint64>{1 + i % 3, 4} : QList<qint64>{2});
        tx.commit();
    }
    MediaProvider p(*t.db, t.covers);
    QSignalSpy started(&p, &MediaProvider::changed);
    ASSERT_TRUE(waitFor([&] { return started.count() > 0; }));
    // With genres chosen, each work shows only those of its genres.
    p.loadMedia({.categoryIds = QList<qint64>{1, 2}});

    // The oracle: the whole list read in one statement.
    QStringList expected;
    // It uses the same order as the list, newest first and then the highest id, and names just
    // those genres of each work that were chosen.
    SQLite::Statement all(t->connection(),
                          "SELECT id, name, (SELECT group_concat(category_id) FROM (SELECT category_id FROM "
                          "media_category WHERE media_id = media.id AND category_id IN (1, 2) ORDER BY 1)) FROM media "
                          "WHERE status <> 3 AND EXISTS (SELECT 1 FROM media_category WHERE media_id = media.id AND "
                          "category_id IN (1, 2)) ORDER BY created_at DESC, id DESC");
    while (all.executeStep())
        expected << QString("%1 %2 [%3]")
                        .arg(all.getColumn(0).getInt64())
                        .arg(all.getColumn(1).getText(), all.getColumn(2).getText());
    // Guards the test's worth: with few matching works, the list would span too few pages for any
    // to be let go.
    ASSERT_GT(expected.size(), 250);

    MediaListModel *list = p.medias();
    // Builds the same "id name [genres]" text as the oracle. Genres are sorted as strings, which
    // equals the numeric order of the oracle because the ids have one digit.
    auto describe = [&](int row) {
        MediaModel *m = list->get(row);
        // A row whose work is missing becomes a readable mismatch instead of a crash.
        if (!m)
            return QString("row %1 without work").arg(row);
        QStringList genres;
        for (auto *c : m->categories())
            genres << QString::number(c->idOrZero());
        genres.sort();
        return QString("%1 %2 [%3]").arg(m->id()).arg(m->name(), genres.join(','));
    };
    // A view of 30 rows: what the grid announces as it shows them.
    constexpr int kShown = 30;
    // The whole pages that fit in the view, two more because its first and last rows may fall
    // inside a page, and the kept pages on both sides.
    const int mostHeld = (kShown / MediaListModel::pageRows + 2 + 2 * MediaListModel::keptPages) *
                         MediaListModel::pageRows;
    // The window is announced first, as the grid does, and then its rows are read: keepAround()
    // decides which works are held, so the bound is checked after the reads.
    auto show = [&](int top) {
        // Near the end of the list the window is shorter than 30 rows; without this bound
        // describe() would ask for rows that do not exist.
        const int last = std::min(top + kShown, list->count()) - 1;
        list->keepAround(top, last);
        for (int row = top; row <= last; ++row)
            EXPECT_EQ(describe(row), expected.value(row)) << "row " << row;
        EXPECT_LE(list->heldCount(), mostHeld) << "at row " << top;
    };

    // Kept as a raw pointer to check later that scrolling away and back does not replace the
    // selected record by a new one.
    MediaModel *selected = list->get(3);
    p.setMediaSelected(selected);
    // Down page by page, as the grid asks for the next page at its end.
    while (list->count() < expected.size()) {
        const int before = list->count();
        p.loadMedia({.reset = false});
        // Also ends the loop: if a page added nothing, the count would never reach the expected
        // size.
        ASSERT_GT(list->count(), before);
        show(std::max(0, list->count() - kShown));
    }
    EXPECT_EQ(list->count(), expected.size());

    // Attached once the list is fully loaded, so that the rows inserted by the paging above are
    // not counted.
    QSignalSpy reset(list, &QAbstractItemModel::modelReset);
    QSignalSpy removed(list, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(list, &QAbstractItemModel::rowsInserted);
    QSignalSpy changedRows(list, &QAbstractItemModel::dataChanged);
    // Steps of 7, and of 11 on the way down, are smaller than the window, so successive views
    // overlap and their edges drift across page borders.
    for (int top = list->count() - kShown; top >= 0; top -= 7)
        show(top);
    // The loop stops at the last top above or equal to 0, which need not be 0 itself.
    show(0);
    EXPECT_EQ(list->get(3), selected) << "the selected work is still the list's own object";
    for (int top = 0; top < list->count(); top += 11)
        show(top);
    EXPECT_EQ(reset.count() + removed.count() + inserted.count() + changedRows.count(), 0)
        << "rows read again change nothing a view lays out";
    EXPECT_EQ(list->count(), expected.size());

    // A work deleted while far from the view leaves the list; the rows
    // below it move up by one and still read their own works.
    const qint64 gone = list->get(40)->id();
    // Moves the view to the end first, so the deletion hits a row that is out of sight.
    list->keepAround(list->count() - kShown, list->count() - 1);
    ASSERT_TRUE(removeWork(p, gone));
    expected.removeAt(40);
    // Rows 25 to 54 straddle the gap at 40, so works on both sides of it are compared with the
    // shortened oracle.
    show(25);
    show(list->count() - kShown);
}

// Qt's model tester checks every signal of the lists the views show while the
// app drives them as the screens do: the first pages, a page appended, the
// grid window scrolled, a new filter, an edit and a deletion.
TEST(MediaProvider, ListModelsKeepTheItemModelContractWhileTheAppDrivesThem)
{
    // In this mode a broken rule ends the program at the offending signal, so the testers need no
    // expectations of their own.
    constexpr auto fatal = QAbstractItemModelTester::FailureReportingMode::Fatal;
    Loaded l(45);
    MasonryWindowModel grid;
    // The testers are attached before the grid gets its source and before any load below, so they
    // follow the models from one state to the next.
    QAbstractItemModelTester libraryTester(l.p->medias(), fatal);
    QAbstractItemModelTester wishlistTester(l.p->wishlist(), fatal);
    QAbstractItemModelTester searchTester(l.p->mediasSearch(), fatal);
    QAbstractItemModelTester gridTester(&grid, fatal);
    grid.setSourceModel(l.p->medias());
    grid.setColumns(3);
    grid.setViewportHeight(600);
    ASSERT_GT(grid.count(), 0);
    const int firstPageCells = grid.cellCount();

    ASSERT_TRUE(l.p->loadNextMedia());
    // The page number and the loading flag are both awaited, since loadNextMedia() returns before
    // the works have arrived.
    ASSERT_TRUE(waitFor([&] { return l.p->mediaPage() == 2 && !l.p->isLoadingMedia(); }));
    EXPECT_GT(grid.cellCount(), firstPageCells) << "the appended page reaches the grid";

    // Scrolls the 600-high viewport to the very bottom; the first row of the window must then be a
    // later cell, and going back to 0 must restore cell 0.
    grid.setViewportY(grid.contentHeight() - 600);
    EXPECT_GT(grid.cellAtRow(0), 0) << "the window left the first cells";
    grid.setViewportY(0);
    EXPECT_EQ(grid.cellAtRow(0), 0);

    ASSERT_TRUE(l.p->filterMediaByStatus(StatusEnum::Abandoned));
    // A new filter starts again at page 1, where the appended page had left the number at 2.
    ASSERT_TRUE(waitFor([&] { return !l.p->isLoadingMedia() && l.p->mediaPage() == 1; }));
    ASSERT_GT(l.p->medias()->count(), 0);
    for (const auto &m : l.p->medias()->items())
        EXPECT_EQ(m->status(), StatusEnum::Abandoned);
    // Of the 45 works every third one has this status, 15 in all, few enough for one page, and the
    // grid must offer them together with its trailing cells.
    EXPECT_EQ(grid.cellCount(), l.p->medias()->count() + grid.trailingCount());

    MediaModel *edited = l.p->medias()->get(0);
    l.p->setMediaSelected(edited);
    l.p->setSelectedName("Titre corrigé");
    ASSERT_TRUE(saveSelected(*l.p));
    // The reload after the save also goes through the testers, so the test waits for the new title
    // to appear in the list.
    ASSERT_TRUE(waitFor([&] { return names(l.p->medias()).contains("Titre corrigé"); }));

    l.p->getMediasSearch();
    ASSERT_TRUE(l.p->clearMediaFilters());
    // The id is copied before the deletion, because the record may be gone once the work has left
    // the list.
    const qint64 removed = l.p->medias()->get(0)->id();
    ASSERT_TRUE(removeWork(*l.p, removed));
    ASSERT_TRUE(waitFor([&] {
        const auto &items = l.p->medias()->items();
        return std::none_of(items.begin(), items.end(), [&](const MediaPtr &m) { return m->id() == removed; });
    }));
    const qint64 wished = l.p->wishlist()->get(0)->id();
    ASSERT_TRUE(removeWork(*l.p, wished));
    ASSERT_TRUE(waitFor([&] { return l.p->wishlist()->count() == 1; }));
}

TEST(MediaProvider, GenreChanges)
{
    Loaded l;
    QSignalSpy spy(l.p.get(), &MediaProvider::changed);
    // Renaming a genre that does not exist counts as success but changes no record, hence no
    // signal.
    EXPECT_TRUE(writeGenre(*l.p, [&] { return l.p->renameCategory(999, "Personne"); }));
    EXPECT_EQ(spy.count(), 0);
    CategoryModel *action = l.genre(1);
    EXPECT_TRUE(writeGenre(*l.p, [&] { return l.p->renameCategory(1, "Castagne"); }));
    // The pointer taken before the rename is read again: the record keeps its identity, so a
    // screen holding it sees the new name.
    EXPECT_EQ(action->nameOrEmpty(), "Castagne") << "renamed in place";
    EXPECT_EQ(spy.count(), 1);
    EXPECT_TRUE(writeGenre(*l.p, [&] { return l.p->createCategory("Western"); }));
    EXPECT_EQ(l.p->categories().last()->nameOrEmpty(), "Western");
    // A second genre with the same name is refused, and the count stays at 14 + 1 = 15.
    EXPECT_FALSE(writeGenre(*l.p, [&] { return l.p->createCategory("Western"); }));
    EXPECT_EQ(l.p->categories().size(), 15);
    EXPECT_TRUE(writeGenre(*l.p, [&] { return l.p->removeCategory(1); }));
    EXPECT_EQ(l.p->categories().size(), 14);
    EXPECT_EQ(l.genre(1), nullptr);
}

// Criteria hold genre ids: a deleted genre's record is destroyed, and a
// list filtered on it still loads, its chip naming the genres that remain.
TEST(MediaProvider, DeletedGenreIsFreedAndTheFilterKeepsWorking)
{
    Loaded l;
    // A QPointer turns null when its object is destroyed, which makes the release of the record
    // visible.
    QPointer<CategoryModel> action = l.genre(1);
    // Makes the doomed genre the selected one too, so the deletion has to clear that pointer
    // before it dangles.
    l.p->setCategorySelected(action);
    ASSERT_TRUE(l.p->filterMediaByGenres({1, 2}));
    // "Action, Drame" is cut after 10 characters and ends with three dots.
    EXPECT_EQ(l.p->genresLabel(l.p->mediaFilter().categoryIds()), "Action, Dr...");
    EXPECT_EQ(l.p->categoriesWithIds({2, 1}).size(), 2);

    ASSERT_TRUE(writeGenre(*l.p, [&] { return l.p->removeCategory(1); }));
    // The record outlives the write and is destroyed on a later turn of the event loop, hence the
    // wait.
    ASSERT_TRUE(waitFor([&] { return action.isNull(); })) << "the record is freed";
    EXPECT_EQ(l.p->categorySelected(), nullptr);
    EXPECT_EQ(l.p->genresLabel(l.p->mediaFilter().categoryIds()), "Drame");
    // The filter still holds the ids 1 and 2, but an id without a record is skipped when genres
    // are looked up.
    EXPECT_EQ(l.p->categoriesWithIds(l.p->mediaFilter().categoryIds()).size(), 1);
    EXPECT_TRUE(l.p->loadMedia());
    // "Oeuvre 00" and "Oeuvre 02" are linked to genre 1 alone, so they can match just through the
    // links left behind.
    EXPECT_EQ(names(l.p->medias()), QStringList({"Oeuvre 02", "Oeuvre 01", "Oeuvre 00"}))
        << "the links of the deleted genre stay, so its works still match";
    EXPECT_TRUE(l.p->clearMediaGenres());
    EXPECT_EQ(l.p->genresLabel(l.p->mediaFilter().categoryIds()), "Genres");
}

TEST(MediaFormProvider, CollectsSavesAndResets)
{
    TempDatabase t;
    MediaFormProvider f(*t, t.covers);
    QSignalSpy spy(&f, &MediaFormProvider::changed);
    EXPECT_TRUE(f.validateUniqueMediaName()) << "no title asks nothing";
    f.toggleCategoryId(3);
    f.toggleCategoryId(1);
    f.toggleCategoryId(5);
    f.toggleCategoryId(1);
    // Toggling 1 a second time takes it out, and the rest keep the order in which they were added.
    EXPECT_EQ(f.categoryIds(), QList<qint64>({3, 5}));
    f.setName("Alien");
    f.setMediaType(2);
    f.setStatut(StatusEnum::Abandoned);
    f.setRating(1.0);
    // Four toggles and four setters make 8 signals; the title check before them emits none.
    EXPECT_EQ(spy.count(), 8);
    const qint64 id = saveNewWork(f);
    ASSERT_GT(id, 0);
    EXPECT_EQ(t.scalar("SELECT COUNT(*) FROM media_category WHERE media_id = " + std::to_string(id)), 2);
    // False means the title is taken, here by the work just saved, since saving does not empty the
    // form.
    EXPECT_FALSE(f.validateUniqueMediaName());
    f.setName("alien");
    // The comparison is case-sensitive: "alien" is free although "Alien" exists.
    EXPECT_TRUE(f.validateUniqueMediaName());
    f.resetMediaForm();
    EXPECT_FALSE(f.name().has_value());
    EXPECT_TRUE(f.categoryIds().isEmpty());
    EXPECT_EQ(f.statut(), StatusEnum::Abandoned) << "the status survives a reset";

    f.setName("Sans note");
    f.setMediaType(1);
    const qint64 second = saveNewWork(f);
    ASSERT_GT(second, 0);
    // The rating of 1.0 given to the first work went with the reset, and a form without a rating
    // stores 0.
    EXPECT_EQ(t.scalar("SELECT rating FROM media WHERE id = " + std::to_string(second)), 0);
    f.setName("Sans note");
    EXPECT_EQ(saveNewWork(f), -1) << "a refused save reports failure and keeps the values";
    EXPECT_EQ(f.name(), QString("Sans note"));
}

TEST(MediaSearchProvider, ResultsAndHistory)
{
    TempDatabase t;
    t.addWork("Alien");
    t.addWork("Aliens", 3);
    t.addWork("Amélie");
    MediaSearchProvider s(*t, t.covers);
    QSignalSpy spy(&s, &MediaSearchProvider::changed);
    s.loadMoreSearchMedia("ali");
    // The match ignores case and includes wished works, so "ali" finds "Alien" and "Aliens".
    EXPECT_EQ(s.results()->count(), 2);
    s.loadMoreSearchMedia("am");
    EXPECT_EQ(names(s.results()), QStringList({"Amélie"})) << "the latest search stands";
    s.loadMoreSearchMedia("zzz");
    EXPECT_EQ(s.results()->count(), 0);
    // One signal per search, including the one that finds nothing.
    EXPECT_EQ(spy.count(), 3);
    s.loadMoreSearchMedia("ali");
    const qint64 alien = s.results()->get(0)->id();
    spy.clear();
    s.forget(alien);
    s.forget(alien);
    EXPECT_EQ(s.results()->count(), 1) << "a deleted work leaves the results";
    EXPECT_NE(s.results()->get(0)->id(), alien);
    EXPECT_EQ(spy.count(), 1) << "forgetting a work not listed changes nothing";
    // Resetting signals again, which brings the count from 1 to 2.
    s.resetSearch();
    EXPECT_EQ(spy.count(), 2);

    spy.clear();
    // An empty text is neither stored nor announced.
    s.addHistory("");
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(t.scalar("SELECT COUNT(*) FROM history"), 0);
    for (const char *text : {"a", "b", "c", "d"})
        s.addHistory(text);
    EXPECT_EQ(spy.count(), 4);
    // The history keeps three entries: the fourth pushes out the oldest, "a".
    EXPECT_EQ(t.scalar("SELECT COUNT(*) FROM history"), 3);
    EXPECT_EQ(t.scalar("SELECT COUNT(*) FROM history WHERE name = 'a'"), 0);
}

TEST(UserProvider, IntroUpdates)
{
    TempDatabase t;
    {
        // The block ends this provider's life before the second one is built on the same database.
        UserProvider u(*t);
        QSignalSpy spy(&u, &UserProvider::changed);
        // The user was never loaded: the row changes, memory does not.
        u.updateUserIntro();
        // The event loop has not run since construction, so the start-up load has brought no user
        // yet. The update must still reach the row and be announced.
        EXPECT_EQ(spy.count(), 1);
        EXPECT_FALSE(u.hasUser());
        EXPECT_EQ(t.scalar("SELECT intro FROM users"), 1);
    }
    // Puts the flag back so that the second provider loads a user who has not seen the intro, and
    // the change in memory can be observed.
    t->connection().exec("UPDATE users SET intro = 0");
    UserProvider u(*t);
    ASSERT_TRUE(waitFor([&] { return u.hasUser(); }));
    EXPECT_FALSE(u.intro());
    u.updateUserIntro();
    EXPECT_TRUE(u.intro());
}

TEST(UserProvider, LockedFileIsReportedNotThrown)
{
    TempDatabase first;
    // The fixture still holds the file open, which is enough to shut out a second AppDatabase on
    // the same path.
    AppDatabase second([p = first.path] { return p; });
    UserProvider u(second);
    EXPECT_FALSE(u.loadUser());
    EXPECT_EQ(u.lastError(),
              "La base de données est occupée par un autre programme : la bibliothèque n'a pas pu être ouverte.");
    EXPECT_TRUE(u.waitingForFile()) << "another instance may close: the first screen waits for it";
}

TEST(UserProvider, FilesThatCannotBeUsedAreExplainedInFrench)
{
    // make() puts something unusable at the path before the database is opened; expected is the
    // whole sentence the user reads.
    struct Case {
        const char *label;
        std::function<void(const QString &path)> make;
        QString expected;
    };
    const Case cases[] = {
        {"newer version",
         [](const QString &path) {
             SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
             // The file is otherwise a valid SQLite database; the schema number 2 alone marks it
             // as newer than this program accepts.
             db.exec("CREATE TABLE t(x); PRAGMA user_version = 2;");
         },
         "La base de données vient d'une version plus récente de Talvo : la bibliothèque n'a pas pu être ouverte."},
        // SQLite's own words ("file is not a database") stay on the console.
        {"not a database", [](const QString &path) { ASSERT_TRUE(test::writeNotADatabase(path)); },
         "La base de données est endommagée ou illisible : la bibliothèque n'a pas pu être ouverte."},
        {"damaged header",
         [](const QString &path) {
             {
                 // The inner block closes the connection before the raw write below, so SQLite
                 // cannot write the good header back over the damage.
                 SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
                 db.exec("CREATE TABLE t(x); INSERT INTO t VALUES (1);");
             }
             QFile f(path);
             f.open(QIODevice::ReadWrite);
             // Offset 16 lies just after SQLite's magic string, so the file is still recognised as
             // a database but its page size is impossible.
             f.seek(16);
             f.write(QByteArray(8, '\xff')); // page size and format bytes
         },
         "La base de données est endommagée ou illisible : la bibliothèque n'a pas pu être ouverte."},
        {"a folder named library.db", [](const QString &path) { QDir().mkpath(path); },
         QString::fromUtf8(kDatabaseNotAFileMessage)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        QTemporaryDir dir;
        const QString path = dir.filePath("library.db");
        c.make(path);
        // AppDatabase takes a function that returns the path; each case gets a new directory, so
        // no file is left over from the one before.
        AppDatabase db([path] { return path; });
        UserProvider u(db);
        EXPECT_FALSE(u.loadUser());
        EXPECT_EQ(u.lastError(), c.expected);
        EXPECT_FALSE(u.waitingForFile()) << "only a lock may end by itself";
        EXPECT_FALSE(u.errors()->pending()) << "the first screen shows it, no bubble repeats it";
    }
}

TEST(GlobalProvider, SettersAlwaysNotify)
{
    GlobalProvider g;
    QSignalSpy spy(&g, &GlobalProvider::changed);
    g.setMenuIndex(0);
    g.setDockSize(0);
    EXPECT_EQ(spy.count(), 2);
    // With a first argument of 0, 30 gives 0 and 31 is returned as it is, so the limit lies
    // between them. With 10, even 48 gives 0, although the difference of 38 is over that limit.
    EXPECT_EQ(GlobalProvider::computeDockSize(0, 30), 0);
    EXPECT_EQ(GlobalProvider::computeDockSize(0, 31), 31);
    EXPECT_EQ(GlobalProvider::computeDockSize(10, 48), 0);
}

TEST(MediaProvider, CallsBeforeTheFirstLoadWork)
{
    TempDatabase t;
    t.addWork("Tôt");
    MediaProvider p(*t, t.covers);
    // No wait comes before this: the call must answer from the database itself, not from what the
    // start-up load would have brought.
    EXPECT_EQ(p.getMediaCount(), 1);
    p.loadMedia(LoadMediaArgs{});
    // The explicit load fills the list within the call, without a turn of the event loop.
    EXPECT_EQ(p.medias()->count(), 1);
}

TEST(MediaProvider, AnEditWritesOnlyWhatTheUserChanged)
{
    // What another program writes while the detail screen is open, and what
    // the user then edits: the other program's values survive.
    struct Case {
        const char *label;
        const char *meanwhile;
        std::function<void(MediaProvider &)> edit;
        const char *check; // 1 when the file holds both changes
    };
    const std::vector<Case> cases = {
        {"status edit keeps a review and rating written meanwhile",
         "UPDATE media SET review = 'écrit ailleurs', rating = 4.5",
         [](MediaProvider &p) { p.setSelectedStatus(StatusEnum::Abandoned); },
         "SELECT review = 'écrit ailleurs' AND rating = 4.5 AND status = 2 FROM media"},
        {"rating edit keeps a status this program does not know", "UPDATE media SET status = 9",
         [](MediaProvider &p) { p.setSelectedRating(2); }, "SELECT status = 9 AND rating = 2 FROM media"},
        {"title edit keeps genres linked meanwhile", "INSERT INTO media_category VALUES (1, 5)",
         [](MediaProvider &p) { p.setSelectedName("Nouveau titre"); },
         "SELECT name = 'Nouveau titre' AND (SELECT COUNT(*) FROM media_category) = 2 FROM media"},
        {"review edit keeps a title changed meanwhile", "UPDATE media SET name = 'Titre externe'",
         [](MediaProvider &p) { p.setSelectedReview("Mon avis"); },
         "SELECT name = 'Titre externe' AND review = 'Mon avis' FROM media"},
    };
    for (const auto &c : cases) {
        // A new database per case keeps the single work at id 1 and lets the check statements do
        // without a WHERE clause.
        TempDatabase t;
        t.addWork("Oeuvre", 0, 1700000000, 3, {1});
        MediaProvider p(*t, t.covers);
        ASSERT_TRUE(waitFor([&] { return p.medias()->count() == 1; }));
        // The record is read before the outside write, so it holds old values from then on. A save
        // that wrote the whole record would put them back over the new ones.
        p.setMediaSelected(p.medias()->get(0));
        t->connection().exec(c.meanwhile);
        c.edit(p);
        ASSERT_TRUE(saveSelected(p)) << c.label;
        // The statement combines its conditions with AND, so 1 means that both the outside value
        // and the user's edit are in the row.
        EXPECT_EQ(t.scalar(c.check), 1) << c.label;
        EXPECT_EQ(t.scalar("SELECT updated_at IS NOT NULL FROM media"), 1) << c.label;
    }
}

TEST(MediaProvider, SelectedWorkShowsTheStoredCoverAfterAnImageEdit)
{
    TempDatabase t;
    const QByteArray before = test::encodedImage(QSize(4, 4), Qt::red, "PNG");
    const QByteArray after = test::encodedImage(QSize(40, 30), Qt::blue, "PNG");
    t.addWork("Oeuvre", 0, 1700000000, 3, {1}, 2, before);
    MediaProvider p(*t, t.covers);
    ASSERT_TRUE(waitFor([&] { return p.medias()->count() == 1; }));
    MediaModel *selected = p.medias()->get(0);
    p.setMediaSelected(selected);
    // Copied as text, because the record's own source changes with the save.
    const QString oldSource = selected->coverSource();

    ASSERT_TRUE(saveSelected(p, t.writeFile("new.png", after).path));
    EXPECT_EQ(p.mediaSelected(), selected) << "still the same record";
    // A new source is what makes a view fetch the new cover, since Qt Quick caches images by their
    // URL.
    EXPECT_NE(selected->coverSource(), oldSource);
    EXPECT_EQ(selected->image(), after);
    // The reload gives the list a new record for the same row, while the selected one stays alive
    // for the detail screen. Both must then name the same cover.
    ASSERT_TRUE(waitFor([&] { return p.medias()->count() == 1 && p.medias()->get(0) != selected; }));
    EXPECT_EQ(p.medias()->get(0)->coverSource(), selected->coverSource()) << "grid and detail draw the same cover";

    // A work with no cover gets one.
    const qint64 bare = t.addWork("Sans image", 0, 1700000001);
    // Opened by its id, since the test inserted the row straight into the database.
    ASSERT_TRUE(p.selectMediaById(bare));
    EXPECT_FALSE(p.mediaSelected()->hasImage());
    ASSERT_TRUE(saveSelected(p, t.writeFile("first.png", before).path));
    EXPECT_TRUE(p.mediaSelected()->hasImage());
    EXPECT_EQ(p.mediaSelected()->image(), before);
}

// A save started while one is running is refused, so a second tap on a busy
// button cannot insert the work twice; the outcome is the one of the direct
// save: the same row, the same French sentence on failure.
TEST(MediaFormProvider, SaveReadsTheCoverAwayFromTheCallerAndRunsOnceAtATime)
{
    const QByteArray cover = test::encodedImage(QSize(300, 200), Qt::darkCyan, "PNG");
    // picked says whether a cover was chosen, and gone whether its file has disappeared by the
    // time the save reads it.
    struct Case {
        const char *label;
        bool picked;
        bool gone;
    };
    const Case cases[] = {{"picked cover", true, false}, {"no cover", false, false}, {"file gone", true, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        TempDatabase t;
        MediaFormProvider f(*t, t.covers);
        f.setName("Alien");
        f.setMediaType(1);
        f.toggleCategoryId(2);
        if (c.picked)
            f.setImage(c.gone ? PickedFile{t.dir.filePath("disparu.png")} : t.writeFile("cover.png", cover));
        // Attached before startSave() so that the outcome cannot be missed.
        QSignalSpy finished(&f, &MediaFormProvider::saveFinished);

        ASSERT_TRUE(f.startSave());
        EXPECT_TRUE(f.saving());
        // The refused call must not queue anything either: the row count checked below stays at 1.
        EXPECT_FALSE(f.startSave()) << "a second tap while saving does nothing";
        ASSERT_TRUE(waitFor([&] { return finished.count() == 1; }));
        EXPECT_FALSE(f.saving());
        // The signal carries the new id, or -1 on failure, and then the thumbnail's source, which
        // is empty without a cover.
        const qint64 id = finished.at(0).at(0).toLongLong();
        const QString thumbnail = finished.at(0).at(1).toString();
        EXPECT_EQ(t.scalar("SELECT COUNT(*) FROM media"), c.gone ? 0 : 1);
        EXPECT_EQ(f.name(), QString("Alien")) << "the form is reset by the wizard, not by the save";
        if (c.gone) {
            EXPECT_EQ(id, -1);
            EXPECT_EQ(f.failureKind(), ErrorKind::Io);
            EXPECT_TRUE(f.saveFailed());
            EXPECT_EQ(thumbnail, "");
            // take() hands over the waiting sentence, which is compared word for word because the
            // user reads it.
            EXPECT_EQ(f.errors()->take(),
                      QString::fromUtf8("L'image choisie ne peut pas être lue : l'oeuvre n'a pas été enregistrée."));
            EXPECT_FALSE(f.image()->loaded) << "a retry reads the file again";
            continue;
        }
        ASSERT_GT(id, 0);
        EXPECT_TRUE(f.saved());
        EXPECT_EQ(t.scalar("SELECT COUNT(*) FROM media_category WHERE media_id = " + std::to_string(id)), 1);
        if (!c.picked) {
            EXPECT_EQ(thumbnail, "");
            continue;
        }
        EXPECT_EQ(test::fileScalar(t.path, "SELECT image FROM media WHERE id = " + std::to_string(id)).toByteArray(),
                  cover);
        ASSERT_TRUE(thumbnail.startsWith("image://cover/"));
        EXPECT_EQ(t.covers->bytes(thumbnail.mid(14)), cover) << "the thumbnail shows the saved cover";
        EXPECT_FALSE(f.image()->loaded) << "the slot does not keep the cover's bytes";
    }
}

TEST(MediaProvider, CoverEditReadsTheFileAwayFromTheCallerAndRunsOnceAtATime)
{
    TempDatabase t;
    const QByteArray before = test::encodedImage(QSize(4, 4), Qt::red, "PNG");
    const QByteArray after = test::encodedImage(QSize(300, 200), Qt::blue, "PNG");
    t.addWork("Oeuvre", 0, 1700000000, 3, {1}, 2, before);
    MediaProvider p(*t, t.covers);
    ASSERT_TRUE(waitFor([&] { return p.medias()->count() == 1; }));
    MediaModel *selected = p.medias()->get(0);
    p.setMediaSelected(selected);
    QSignalSpy saved(&p, &MediaProvider::selectedMediaSaved);

    p.setSelectedReview("relu");
    ASSERT_TRUE(p.startSaveSelectedMedia(t.writeFile("new.png", after).path));
    EXPECT_TRUE(p.savingSelected());
    // The refused call names another image, so the stored bytes checked below also prove that it
    // did not replace the first.
    EXPECT_FALSE(p.startSaveSelectedMedia(t.writeFile("other.png", before).path)) << "a second tap does nothing";
    ASSERT_TRUE(waitFor([&] { return saved.count() == 1; }));
    EXPECT_TRUE(saved.at(0).at(0).toBool());
    EXPECT_FALSE(p.savingSelected());
    EXPECT_EQ(test::fileScalar(t.path, "SELECT image FROM media").toByteArray(), after);
    // The text edit travels in the same save as the cover; both must be in the row.
    EXPECT_EQ(test::fileScalar(t.path, "SELECT review FROM media").toString(), "relu");
    EXPECT_EQ(selected->image(), after);

    // A file gone before it is read: the same failure as a direct save.
    p.setSelectedReview("perdu");
    ASSERT_TRUE(p.startSaveSelectedMedia(t.dir.filePath("disparu.png")));
    ASSERT_TRUE(waitFor([&] { return saved.count() == 2; }));
    EXPECT_FALSE(saved.at(1).at(0).toBool());
    EXPECT_EQ(p.errors()->take(),
              QString::fromUtf8("L'image choisie ne peut pas être lue : la modification n'a pas été enregistrée."));
    // "relu" is the value of the first save, not the one from before the test's edits, so the
    // restore uses what the file holds now.
    EXPECT_EQ(selected->review(), "relu") << "the selected work shows the stored values again";
    EXPECT_EQ(test::fileScalar(t.path, "SELECT image FROM media").toByteArray(), after);
}

// A 30 MB cover, through the wizard's save and through the cover edit: the
// rows are written away from the interface thread (which only waits for the
// outcome), the stored cover is the file's exact bytes, and the wizard's
// thumbnail shows those bytes.
TEST(Providers, ALargeCoverIsWrittenAwayFromTheInterfaceThreadWithItsExactBytes)
{
    QByteArray cover(30 * 1024 * 1024, '\0');
    // The fixed seed gives the same bytes on each run, and random content would reveal a shortened
    // or shifted copy that zeros would hide. fillRange counts 32-bit words, hence the division by
    // 4.
    QRandomGenerator(5).fillRange(reinterpret_cast<quint32 *>(cover.data()), cover.size() / 4);
    for (const bool edit : {false, true}) {
        SCOPED_TRACE(edit ? "cover edit" : "wizard");
        TempDatabase t;
        const qint64 existing = edit ? t.addWork("Panorama", 0, 1700000000, 3, {1}, 2, QByteArray("old")) : 0;
        const PickedFile file = t.writeFile("panorama.png", cover);
        // Which threads change rows of `media`.
        struct Writers {
            // The hook runs on whichever thread performs the write, so the set is filled on one
            // thread and must be guarded.
            QMutex mutex;
            QSet<QThread *> threads;
        } writers;
        // SQLite calls an update hook for row changes made through this one connection, on the
        // thread that makes them. It is installed after the fixture's own insertion, which would
        // otherwise add the test's thread to the set.
        sqlite3_update_hook(
            t->connection().getHandle(),
            [](void *arg, int, const char *, const char *table, sqlite3_int64) {
                auto *w = static_cast<Writers *>(arg);
                QMutexLocker lock(&w->mutex);
                if (std::string(table) == "media")
                    w->threads.insert(QThread::currentThread());
            },
            &writers);

        qint64 id = existing;
        QString thumbnail;
        if (edit) {
            // The provider lives inside this branch and is gone before the hook is removed, so
            // nothing of it is still writing then.
            MediaProvider p(*t, t.covers);
            ASSERT_TRUE(waitFor([&] { return p.medias()->count() == 1; }));
            p.setMediaSelected(p.medias()->get(0));
            QSignalSpy saved(&p, &MediaProvider::selectedMediaSaved);
            ASSERT_TRUE(p.startSaveSelectedMedia(file.path));
            // Writing 30 MB may be slow, so the wait gets a longer limit than the default.
            ASSERT_TRUE(waitFor([&] { return saved.count() == 1; }, 30000));
            EXPECT_TRUE(saved.at(0).at(0).toBool());
            EXPECT_EQ(p.mediaSelected()->image(), cover) << "the opened work shows the new cover";
        } else {
            MediaFormProvider f(*t, t.covers);
            f.setName("Panorama");
            f.setMediaType(1);
            f.setImage(file);
            QSignalSpy finished(&f, &MediaFormProvider::saveFinished);
            ASSERT_TRUE(f.startSave());
            ASSERT_TRUE(waitFor([&] { return finished.count() == 1; }, 30000));
            id = finished.at(0).at(0).toLongLong();
            thumbnail = finished.at(0).at(1).toString();
            ASSERT_GT(id, 0);
            ASSERT_TRUE(thumbnail.startsWith("image://cover/"));
            EXPECT_EQ(t.covers->bytes(thumbnail.mid(14)), cover) << "the thumbnail shows the saved cover";
        }
        EXPECT_EQ(test::fileScalar(t.path, "SELECT image FROM media WHERE id = " + std::to_string(id)).toByteArray(),
                  cover);
        // Removed before writers goes out of scope, since the hook holds a pointer to it and the
        // connection lives on until the end of the round.
        sqlite3_update_hook(t->connection().getHandle(), nullptr, nullptr);
        // Exactly one: an empty set would mean the hook saw no write, and the next check would
        // then pass without proving anything.
        EXPECT_EQ(writers.threads.size(), 1);
        EXPECT_FALSE(writers.threads.contains(QThread::currentThread()))
            << "the row was written on the interface thread";
    }
}

// A steady fast scroll with the grid asking for pages as the library page
// does (on a later turn of the event loop): each page is asked for while
// works loaded remain below the viewport, the viewport never reaches the
// end of what is loaded before the last work, and the works held stay a
// few pages however deep the scroll goes.
TEST(MediaProvider, TheGridReadsAheadOfAFastScrollAndHoldsAFewPages)
{
    constexpr int works = 800;
    constexpr double viewport = 800;
    Loaded l(works);
    ASSERT_TRUE(waitFor([&] { return l.p->medias()->count() > 0 && !l.p->isLoadingMedia(); }));
    MediaListModel *list = l.p->medias();
    MasonryWindowModel grid;
    grid.setSourceModel(list);
    grid.setColumns(5);
    grid.setOverscan(240);
    // Takes the lowest bottom edge of the loaded cells. In a masonry layout columns end at
    // different heights, so the last cell need not be the lowest.
    const auto loadedEnd = [&] {
        double end = 0;
        for (int i = 0; i < list->count(); ++i)
            end = std::max(end, grid.cellRect(i).bottom());
        return end;
    };
    std::vector<double> leftBelow;
    // The queued connection lets the grid finish its own update before the list grows. The
    // distance is therefore measured when the request is served, not when it is sent, which is the
    // stricter moment.
    QObject::connect(
        &grid, &MasonryWindowModel::moreWanted, l.p.get(),
        [&] {
            leftBelow.push_back(loadedEnd() - (grid.viewportY() + viewport));
            l.p->loadNextMedia();
        },
        Qt::QueuedConnection);
    // Closes the loop between the two models: the cells the grid shows decide which works the list
    // holds on to.
    QObject::connect(&grid, &MasonryWindowModel::shownCellsChanged, l.p.get(),
                     [&] { list->keepAround(grid.firstShownCell(), grid.lastShownCell()); });
    // The viewport is set after the connections, so that the requests it triggers are heard.
    grid.setViewportHeight(viewport);
    // Three viewports, or 2400, below the visible part.
    grid.setReadAhead(3 * viewport);

    int mostHeld = 0;
    // Goes on until the view has reached the end and all works are loaded; either condition alone
    // could stop the scroll between two pages.
    for (double y = 0; y + viewport < loadedEnd() || list->count() < works; y += 120) {
        // Stops a scroll that would otherwise run for ever if pages ceased to arrive.
        ASSERT_LT(y, 1e6) << "the scroll reached every work";
        grid.setViewportY(y);
        // Page requests are queued, so they are served here and at no other point of the loop.
        QCoreApplication::processEvents(); // one frame between two wheel steps
        // Checked while works are still to come; once the last page is in, the view may meet the
        // end.
        if (list->count() < works) {
            EXPECT_LT(y + viewport, loadedEnd()) << "the view met the loaded end at " << y;
        }
        mostHeld = std::max(mostHeld, list->heldCount());
    }
    EXPECT_EQ(list->count(), works);
    // Without a recorded request the loop below would check nothing and pass.
    ASSERT_FALSE(leftBelow.empty());
    for (const double below : leftBelow)
        EXPECT_GT(below, 0) << "a page asked for only once the view reached the end";
    // The largest number held at any step is compared, not the last one, so a peak in the middle
    // of the scroll counts too.
    EXPECT_LE(mostHeld, 15 * MediaListModel::pageRows) << "the works far from the view were let go";
}
