// The library and the wishlist are the same kind of list: pages read one
// after another from a cursor, under criteria of their own.

#include "data_fixtures.h"

#include "work_list.h"

#include <gtest/gtest.h>

using namespace talvo;
using talvo::test::names;
using talvo::test::TempDatabaseFile;

namespace {

// 45 library works, newest last, and three wished ones.
struct Shelf : TempDatabaseFile {
    Shelf()
    {
        // Dates rise with i, so "Oeuvre 44" is the newest. i % 3 gives the statuses 0, 1 and 2 in
        // turn, 15 works each, and the genre alternates between 1 and 2.
        for (int i = 0; i < 45; ++i)
            addWork(QString("Oeuvre %1").arg(i, 2, 10, QChar('0')), i % 3, 1700000000 + i, 3, {1 + i % 2});
        // Status 3 is what puts these on the wishlist rather than in the library.
        for (int i = 0; i < 3; ++i)
            addWork(QString("Envie %1").arg(i), 3, 1600000000 + i, 3, {1});
    }
};

} // namespace

TEST(WorkList, PagesFollowEachOtherWithoutGapOrRepeat)
{
    Shelf s;
    WorkList library(*s, WorkList::Kind::Library);
    QStringList seen = names(library.firstPage());
    EXPECT_EQ(library.page(), 1);
    ASSERT_EQ(seen.size(), MediaRepository::pageSize);
    EXPECT_EQ(seen.first(), "Oeuvre 44") << "the most recent first";
    seen << names(library.nextPage()) << names(library.nextPage());
    EXPECT_EQ(library.page(), 3);
    EXPECT_EQ(seen.size(), 45);
    // The set drops duplicates, so 45 in both the list and the set means that no work came twice
    // and none is missing.
    EXPECT_EQ(QSet<QString>(seen.begin(), seen.end()).size(), 45);
    EXPECT_FALSE(seen.contains("Envie 0")) << "wished works stay out of the library";

    EXPECT_TRUE(library.nextPage().isEmpty());
    EXPECT_EQ(library.page(), 4) << "past the end the counter still advances";
    EXPECT_EQ(names(library.firstPage()), seen.mid(0, MediaRepository::pageSize));
    EXPECT_EQ(library.page(), 1);
}

TEST(WorkList, TheWishlistHoldsWishedWorksUnderItsOwnCriteria)
{
    Shelf s;
    WorkList wishlist(*s, WorkList::Kind::Wishlist);
    WorkList library(*s, WorkList::Kind::Library);
    EXPECT_EQ(names(wishlist.firstPage()), QStringList({"Envie 2", "Envie 1", "Envie 0"}));

    library.setCriteria(library.criteria().copyWith({.status = StatusEnum::Abandoned}));
    wishlist.setCriteria(wishlist.criteria().copyWith({.isAscending = true}));
    EXPECT_EQ(names(wishlist.firstPage()), QStringList({"Envie 0", "Envie 1", "Envie 2"}))
        << "the library's criteria do not reach the wishlist";
    const QList<Work> abandoned = library.firstPage();
    // 45 library works spread evenly over three statuses leave 15 abandoned ones.
    ASSERT_EQ(abandoned.size(), 15);
    for (const Work &w : abandoned)
        EXPECT_EQ(w.status, StatusEnum::Abandoned);
}

TEST(WorkList, AFailedPageIsAskedForAgain)
{
    Shelf s;
    WorkList library(*s, WorkList::Kind::Library);
    const QStringList first = names(library.firstPage());
    // Without its table the page query throws. Renaming it back brings the same rows back, so the
    // second try runs on unchanged data.
    s->connection().exec("ALTER TABLE media RENAME TO media_away");
    EXPECT_ANY_THROW(library.nextPage());
    EXPECT_EQ(library.page(), 1);
    s->connection().exec("ALTER TABLE media_away RENAME TO media");
    const QStringList second = names(library.nextPage());
    EXPECT_EQ(library.page(), 2);
    ASSERT_EQ(second.size(), MediaRepository::pageSize);
    // The first page holds "Oeuvre 44" down to "Oeuvre 25", 20 works, so the next starts at 24. A
    // cursor moved by the failed call would have started at 04.
    EXPECT_EQ(second.first(), "Oeuvre 24") << "the page after the first, not the one after it";
    EXPECT_FALSE(first.contains(second.first()));
}
