/*
 * Runs the paged list of works against a temporary database and checks what is shown, stored and
 * signalled after each call. A fixture pairs the list with a spy per signal, and a test clears
 * those spies just before the step whose signals it counts. Loads finish before they return, so
 * results are read straight after the call. The cases go through paging, filters, order and failed
 * loads, on both the library and the wishlist. The last one leaves the fixture aside, because it
 * needs a file that cannot be opened at first.
 */
#include "fixtures.h"

#include "context/error_channel.h"
#include "providers/work_list_state.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace talvo;
using talvo::test::TempDatabase;

namespace {

// Keeps the order of the list, so comparing the result with expected titles checks the sorting as
// well as the selection.
QStringList names(const WorkListState &list)
{
    QStringList out;
    for (const auto &m : list.items()->items())
        out << m->name();
    return out;
}

// A list over its own file, with a spy on each of its signals.
struct Listed : TempDatabase {
    // Declared before the list, so it is destroyed after the list that was given its address.
    ErrorChannel errors{nullptr};
    std::unique_ptr<WorkListState> list;
    std::unique_ptr<QSignalSpy> changed, criteria, page, loading, error;
    // The loading flag as each of its signals found it.
    QList<bool> flags;

    explicit Listed(WorkList::Kind kind = WorkList::Kind::Library) { make(kind); }
    // Can be called again in mid-test to switch kind over the same stored works. The new list
    // starts with its own page and criteria, and the spies and flags start from zero with it.
    void make(WorkList::Kind kind)
    {
        list = std::make_unique<WorkListState>(*db, kind, covers, &errors);
        changed = std::make_unique<QSignalSpy>(list.get(), &WorkListState::changed);
        criteria = std::make_unique<QSignalSpy>(list.get(), &WorkListState::criteriaChanged);
        page = std::make_unique<QSignalSpy>(list.get(), &WorkListState::pageChanged);
        loading = std::make_unique<QSignalSpy>(list.get(), &WorkListState::loadingChanged);
        error = std::make_unique<QSignalSpy>(list.get(), &WorkListState::errorChanged);
        flags.clear();
        // A spy's count cannot tell raising from lowering, so the value is read while the signal
        // is being delivered. The list is also the context object, which ends this connection when
        // the list is replaced.
        QObject::connect(list.get(), &WorkListState::loadingChanged, list.get(), [this] { flags << list->loading(); });
    }
    void clearSpies()
    {
        for (QSignalSpy *spy : {changed.get(), criteria.get(), page.get(), loading.get(), error.get()})
            spy->clear();
        flags.clear();
    }
    // Makes queries on the works fail while the connection stays open and the rows are kept, so
    // showWorks() can bring them back unchanged.
    void hideWorks() { db->connection().exec("ALTER TABLE media RENAME TO media_away"); }
    void showWorks() { db->connection().exec("ALTER TABLE media_away RENAME TO media"); }
};

} // namespace

TEST(WorkListState, PagesFollowOneAnotherEachPropertyTellingItsOwnChange)
{
    Listed l;
    // 25 works make one full page of 20 and a second of 5. Times rise with the number, so "Oeuvre
    // 24" comes first and "Oeuvre 00" last. The statuses run from 0 to 2, leaving out 3, the
    // desired status, so none of these belongs to the wishlist.
    for (int i = 0; i < 25; ++i)
        l.addWork(QString("Oeuvre %1").arg(i, 2, 10, QChar('0')), i % 3, 1700000000 + i);

    EXPECT_TRUE(l.list->load());
    EXPECT_EQ(l.list->items()->count(), 20);
    EXPECT_EQ(l.list->items()->get(0)->name(), "Oeuvre 24") << "the most recent first";
    EXPECT_EQ(l.flags, QList<bool>({true, false}));
    EXPECT_EQ(l.changed->count(), 3) << "raised, lowered, then the works";
    EXPECT_EQ(l.page->count(), 0) << "still page 1";
    EXPECT_EQ(l.error->count(), 0);

    l.clearSpies();
    EXPECT_TRUE(l.list->loadNext());
    EXPECT_EQ(l.list->page(), 2);
    EXPECT_EQ(l.page->count(), 1);
    EXPECT_EQ(l.list->items()->count(), 25) << "appended";
    EXPECT_EQ(l.list->items()->get(24)->name(), "Oeuvre 00");

    // Past the end nothing comes, yet the page advances.
    EXPECT_TRUE(l.list->loadNext());
    EXPECT_EQ(l.list->page(), 3);
    EXPECT_EQ(l.list->items()->count(), 25);

    l.clearSpies();
    EXPECT_TRUE(l.list->load());
    EXPECT_EQ(l.list->page(), 1);
    EXPECT_EQ(l.page->count(), 1);
    EXPECT_EQ(l.list->items()->count(), 20) << "started over";

    // The wishlist shows its first page of desired works only, whatever
    // was stored in its criteria or asked for.
    for (int i = 0; i < 22; ++i)
        l.addWork(QString("Envie %1").arg(i, 2, 10, QChar('0')), 3, 1600000000 + i);
    // The file now holds 47 works, 22 of them desired. That is more than a page, so a wishlist
    // that did move on to page 2 would show 2 works instead of 20.
    l.make(WorkList::Kind::Wishlist);
    l.list->setCriteria(l.list->criteria().copyWith({.status = StatusEnum::Finished}));
    EXPECT_EQ(l.criteria->count(), 1);
    EXPECT_EQ(l.list->items()->count(), 0) << "a setter reads nothing";
    EXPECT_TRUE(l.list->loadNext());
    EXPECT_EQ(l.list->page(), 1);
    // The load has replaced the Finished status set above with the wishlist's own.
    EXPECT_EQ(l.list->criteria().status(), StatusEnum::Desired);
    const QStringList wished = names(*l.list);
    EXPECT_EQ(wished.size(), 20);
    EXPECT_EQ(wished.filter("Envie").size(), 20) << wished.join(", ").toStdString();
}

TEST(WorkListState, FiltersAndClearsChangeTheirOwnCriterion)
{
    Listed l;
    // The arguments after the title are status, time, rating, genres and type. Times rise from A
    // to "Envie 2", so expected lists read backwards through the letters.
    l.addWork("A", 0, 1, 3, {1}, 1);
    l.addWork("B", 1, 2, 3, {2}, 2);
    l.addWork("C", 2, 3, 3, {1}, 2);
    l.addWork("D", 0, 4, 3, {2}, 2);
    l.addWork("Envie 1", 3, 5, 3, {1}, 1);
    l.addWork("Envie 2", 3, 6, 3, {2}, 2);

    // Applied one after another: each keeps the criteria before it.
    struct Step {
        const char *label;
        // Gives the result of the load. The steps built on loadPage() return true themselves and
        // are judged by the titles and the signal count.
        std::function<bool(WorkListState &)> apply;
        QStringList expected;
    };
    // Example of the carry-over: once type and status are cleared, genre 1 is still set and leaves
    // C and A. "Envie 1" has that genre too, but the library leaves out desired works.
    const std::vector<Step> library = {
        {"type", [](WorkListState &s) { return s.filterByType(2); }, {"D", "C", "B"}},
        {"status", [](WorkListState &s) { return s.filterByStatus(StatusEnum::Finished); }, {"D"}},
        {"genres", [](WorkListState &s) { return s.filterByGenres({1}); }, {}},
        {"type cleared", [](WorkListState &s) { return s.clearType(); }, {"A"}},
        {"status cleared", [](WorkListState &s) { return s.clearStatus(); }, {"C", "A"}},
        {"genres cleared", [](WorkListState &s) { return s.clearGenres(); }, {"D", "C", "B", "A"}},
        {"three at once",
         [](WorkListState &s) {
             // Three criteria change in one call, yet criteriaChanged is expected once, as for a
             // single filter.
             s.loadPage({.mediaTypeId = 2, .status = StatusEnum::InProgress, .categoryIds = QList<qint64>{2}});
             return true;
         },
         {"B"}},
        {"all cleared", [](WorkListState &s) { return s.clearFilters(); }, {"D", "C", "B", "A"}},
        {"a clear wins over a value",
         [](WorkListState &s) {
             // C has type 2, so it can appear only if the clear flag beats the type 1 given beside
             // it.
             s.loadPage({.mediaTypeId = 1, .status = StatusEnum::Abandoned, .clearMediaType = true});
             return true;
         },
         {"C"}},
    };
    for (const Step &step : library) {
        l.clearSpies();
        EXPECT_TRUE(step.apply(*l.list)) << step.label;
        EXPECT_EQ(names(*l.list), step.expected) << step.label;
        EXPECT_EQ(l.criteria->count(), 1) << step.label;
    }
    EXPECT_FALSE(l.list->criteria().hasMediaType());
    EXPECT_EQ(l.list->criteria().status(), StatusEnum::Abandoned);
    EXPECT_TRUE(l.list->criteria().categoryIds().isEmpty());

    l.make(WorkList::Kind::Wishlist);
    EXPECT_TRUE(l.list->filterByType(1));
    EXPECT_EQ(names(*l.list), QStringList({"Envie 1"}));
    EXPECT_TRUE(l.list->clearFilters());
    EXPECT_EQ(names(*l.list), QStringList({"Envie 2", "Envie 1"}));
    EXPECT_EQ(l.list->criteria().status(), StatusEnum::Desired) << "clearing the filters keeps the wishlist's own";
}

TEST(WorkListState, OrderIsStoredThenReadByTheNextLoad)
{
    Listed l;
    // Times 1, 2, 3 and ratings 5, 1, 3 give each order tested here a different sequence, so a
    // load that kept the previous order would be noticed.
    l.addWork("Beta", 0, 1, 5);
    l.addWork("Alpha", 0, 2, 1);
    l.addWork("Gamma", 0, 3, 3);
    ASSERT_TRUE(l.list->load());
    EXPECT_EQ(names(*l.list), QStringList({"Gamma", "Alpha", "Beta"}));

    l.clearSpies();
    l.list->setOrder(OrderEnum::Alphabetical, true);
    EXPECT_EQ(l.list->criteria().order(), OrderEnum::Alphabetical);
    EXPECT_TRUE(l.list->criteria().isAscending());
    EXPECT_EQ(l.criteria->count(), 1);
    EXPECT_EQ(l.changed->count(), 1);
    EXPECT_EQ(names(*l.list), QStringList({"Gamma", "Alpha", "Beta"})) << "stored, not read";

    const struct {
        OrderEnum order;
        bool ascending;
        QStringList expected;
    } orders[] = {
        {OrderEnum::Alphabetical, true, {"Alpha", "Beta", "Gamma"}},
        {OrderEnum::Alphabetical, false, {"Gamma", "Beta", "Alpha"}},
        {OrderEnum::Rating, false, {"Beta", "Gamma", "Alpha"}},
        {OrderEnum::Recent, true, {"Beta", "Alpha", "Gamma"}},
    };
    for (const auto &o : orders) {
        l.list->setOrder(o.order, o.ascending);
        ASSERT_TRUE(l.list->load());
        EXPECT_EQ(names(*l.list), o.expected) << int(o.order) << o.ascending;
    }
}

TEST(WorkListState, AFailedLoadHoldsItsErrorUntilALoadSucceeds)
{
    Listed l;
    for (int i = 0; i < 25; ++i)
        l.addWork(QString("Oeuvre %1").arg(i, 2, 10, QChar('0')), i % 3, 1700000000 + i);
    ASSERT_TRUE(l.list->load());

    l.hideWorks();
    l.clearSpies();
    EXPECT_FALSE(l.list->loadNext());
    EXPECT_FALSE(l.list->loading());
    EXPECT_EQ(l.flags, QList<bool>({true, false}));
    // Only the end of the message is fixed; the reason in front of the colon is left open.
    EXPECT_TRUE(l.list->error().endsWith(" : la liste des oeuvres n'a pas pu être chargée."))
        << l.list->error().toStdString();
    EXPECT_EQ(l.error->count(), 1);
    EXPECT_FALSE(l.errors.pending()) << "the list shows it: no bubble";
    EXPECT_EQ(l.list->page(), 1) << "the page that failed is asked for again";
    EXPECT_EQ(l.list->items()->count(), 20) << "a failed next page keeps what was shown";

    // A failed first page shows no works chosen by the criteria before it;
    // the new criteria stay.
    EXPECT_FALSE(l.list->filterByStatus(StatusEnum::Finished));
    EXPECT_EQ(l.list->items()->count(), 0);
    EXPECT_EQ(l.list->criteria().status(), StatusEnum::Finished);
    // The spies were not cleared between the two failures, so this count covers both.
    EXPECT_EQ(l.error->count(), 1) << "the same reason is not told twice";
    EXPECT_FALSE(l.list->error().isEmpty());

    l.showWorks();
    l.clearSpies();
    EXPECT_TRUE(l.list->load());
    EXPECT_EQ(l.list->error(), "");
    // This one signal is the message going back to empty.
    EXPECT_EQ(l.error->count(), 1);
    // The Finished filter set during the failure is still in force: status 0 went to numbers 0, 3,
    // 6 up to 24, which makes 9.
    EXPECT_EQ(l.list->items()->count(), 9) << "the finished works";

    // The wishlist says which list failed.
    l.make(WorkList::Kind::Wishlist);
    l.hideWorks();
    EXPECT_FALSE(l.list->load());
    EXPECT_TRUE(l.list->error().endsWith(" : la liste des envies n'a pas pu être chargée."))
        << l.list->error().toStdString();
}

TEST(WorkListState, RetryOpensTheFileAgainAfterItsHolderStarted)
{
    // A file that is no database cannot be opened; once it is gone a new
    // one can.
    QTemporaryDir root;
    const QString path = root.path() + "/library.db";
    QFile junk(path);
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(8192, 'x'));
    // Closing writes out the buffered bytes, so the database finds the junk on disk when it opens
    // the path.
    junk.close();
    AppDatabase db([path] { return path; });
    ErrorChannel errors(nullptr);
    WorkListState list(db, WorkList::Kind::Library, nullptr, &errors);

    EXPECT_FALSE(list.load());
    EXPECT_FALSE(list.error().isEmpty());
    ASSERT_TRUE(QFile::remove(path));
    // The junk is already gone here, so this failure comes from the remembered opening and not
    // from the file.
    EXPECT_FALSE(list.load()) << "a failed opening holds until a retry";

    // While the holder's start has not succeeded, a retry is that start.
    int starts = 0;
    // Holds three states: false is a start that ran and failed, which ends the retry there. An
    // empty value lets the retry go on to the list's own load.
    std::optional<bool> started = false;
    list.setStart([&] {
        ++starts;
        return started;
    });
    const QString before = list.error();
    EXPECT_FALSE(list.retry());
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(list.error(), before) << "the list's own load did not run";

    started.reset();
    EXPECT_TRUE(list.retry());
    // The start was asked again on this retry too; its empty answer is what let the file be
    // reopened.
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(list.error(), "");
    EXPECT_EQ(list.page(), 1);
    EXPECT_EQ(list.items()->count(), 0) << "a new file holds no work";
}
