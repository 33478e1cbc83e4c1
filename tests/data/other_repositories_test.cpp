/*
 * Runs the category, media type, user and history repositories against a temporary database that
 * each test creates for itself, so no test depends on rows left by another. Each repository works
 * on the database held by the fixture. Results are read back through the repositories, or with raw
 * SQL where the test needs to see stored rows directly.
 */
#include "data_fixtures.h"

#include "database/category_repository.h"
#include "database/history_repository.h"
#include "database/media_repository.h"
#include "database/media_types_repository.h"
#include "database/user_repository.h"

#include <QThread>

#include <gtest/gtest.h>

using namespace talvo;
using talvo::test::TempDatabaseFile;

namespace {

QString genresText(const Work &w)
{
    QStringList names;
    for (const auto &g : w.genres)
        names << g.name;
    return names.join(", ");
}

} // namespace

TEST(CategoryRepository, ListAddRenameDelete)
{
    TempDatabaseFile t;
    CategoryRepository repo(*t);
    const auto all = repo.getAllCategories();
    ASSERT_EQ(all.size(), 14);
    EXPECT_EQ(all.first(), (Genre{1, "Action"}));

    // Removing the highest id by raw SQL makes reuse visible: taking the largest remaining id plus
    // one would give 14 again, while the test demands 15.
    t->connection().exec("DELETE FROM categories WHERE id = 14");
    const Genre added = repo.addCategory("Western");
    EXPECT_EQ(added, (Genre{15, "Western"})) << "ids of deleted genres are never reused";
    EXPECT_THROW(repo.addCategory("Drame"), SQLite::Exception);
    EXPECT_THROW(repo.updateCategory(1, "Drame"), SQLite::Exception);
    // 14 seeded rows, less the deleted one, plus "Western" make 14, so the refused insert left no
    // row behind.
    EXPECT_EQ(t.scalar("SELECT COUNT(*) FROM categories"), 14);

    const qint64 a = t.addWork("A", 0, 1, 3, {2});
    const qint64 b = t.addWork("B", 0, 2, 3, {2});
    repo.updateCategory(2, "Tragédie");
    // Renaming an id that has no row must pass without an exception.
    repo.updateCategory(999, "Rien");
    MediaRepository media(*t);
    EXPECT_EQ(genresText(media.getMediaWithCategoriesById(a).value()), "Tragédie");
    EXPECT_EQ(genresText(media.getMediaWithCategoriesById(b).value()), "Tragédie");

    repo.deleteCategory(2);
    EXPECT_TRUE(media.getMediaWithCategoriesById(a).value().genres.isEmpty());
    // Both link rows outlive the category, one for each work, yet the genre list read above is
    // already empty.
    EXPECT_EQ(t.scalar("SELECT COUNT(*) FROM media_category"), 2);
}

TEST(MediaTypesRepository, SeededTypesInOrder)
{
    TempDatabaseFile t;
    MediaTypesRepository repo(*t);
    const auto types = repo.getAllMediaTypes();
    QStringList names;
    for (const auto &m : types)
        names << m.name;
    EXPECT_EQ(names, AppDatabase::defaultMediaTypes());
    EXPECT_EQ(types.first().id, 1);
}

TEST(UserRepository, MissingUserThenIntro)
{
    TempDatabaseFile t(false);
    UserRepository repo(*t);
    EXPECT_FALSE(repo.getUser().has_value());
    repo.updateUserIntro();
    EXPECT_FALSE(repo.getUser().has_value()) << "no row, nothing changes";
    t->insertDefaultUser();
    // Taken before the update and compared in whole seconds with >=, so an update within the same
    // second still passes.
    const auto before = QDateTime::currentSecsSinceEpoch();
    repo.updateUserIntro();
    const auto u = repo.getUser();
    ASSERT_TRUE(u);
    EXPECT_TRUE(u->intro);
    ASSERT_TRUE(u->updatedAt);
    EXPECT_GE(u->updatedAt->toSecsSinceEpoch(), before);
}

TEST(HistoryRepository, KeepsTheThreeNewest)
{
    TempDatabaseFile t;
    HistoryRepository repo(*t);
    // Repeated text counts as a separate entry: five additions leave the last three, with "quatre"
    // twice.
    for (const char *text : {"un", "deux", "trois", "quatre", "quatre"})
        repo.addHistory(text);
    SQLite::Statement s(t->connection(), "SELECT name FROM history ORDER BY id");
    QStringList left;
    while (s.executeStep())
        left << QString::fromUtf8(s.getColumn(0).getText());
    EXPECT_EQ(left, QStringList({"trois", "quatre", "quatre"}));
}

TEST(HistoryRepository, RefusedTextDeletesNothing)
{
    TempDatabaseFile t;
    HistoryRepository repo(*t);
    // Three entries fill the history, so trimming before validation would lose "un" when a text is
    // refused.
    for (const char *text : {"un", "deux", "trois"})
        repo.addHistory(text);
    EXPECT_THROW(repo.addHistory(QString(101, 'x')), ValidationError);
    EXPECT_THROW(repo.addHistory(""), ValidationError);
    EXPECT_EQ(t.scalar("SELECT COUNT(*) FROM history"), 3);
    EXPECT_EQ(t.scalar("SELECT COUNT(*) FROM history WHERE name = 'un'"), 1);
    EXPECT_EQ(repo.addHistory(QString(100, 'y')).name.size(), 100);
}
