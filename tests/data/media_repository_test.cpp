/*
 * Tests how works are written, listed, searched and paged through MediaRepository on a real SQLite
 * file. Small libraries with chosen ties, accents and missing values are filled first, then lists
 * are compared by title, by id or by a text of their visible fields. Two independent checks back
 * the larger cases: the same list read from a differently stored library, and pages worked out in
 * C++ from the raw rows. Shared helpers give works rising dates, so "newest first" means the
 * reverse of the order of insertion unless a test sets the dates itself.
 */
#include "data_fixtures.h"

#include "database/media_repository.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace talvo;
using talvo::test::TempDatabaseFile;

namespace {

using talvo::test::names;

QStringList genreNames(const Work &w)
{
    QStringList out;
    for (const auto &g : w.genres)
        out << g.name;
    return out;
}

// The stored cover, read as a view reads it when it draws it.
QByteArray coverBytes(const Work &w)
{
    // The work does not keep its reader alive: once the owner has let go of it, lock() gives
    // nothing and the cover reads as empty. The bytes are fetched by id only here, so listing a
    // work does not load its picture.
    const auto reader = w.cover.reader.lock();
    return reader && w.cover.size > 0 ? reader->read(w.id) : QByteArray();
}

// Genre and media type ids of the seeded file.
constexpr qint64 kAction = 1, kDrame = 2, kAventure = 3, kRomance = 5;
// These numbers hold only while the default lists keep their order, because seeding numbers the
// rows from 1.
constexpr qint64 kLivres = 1, kFilms = 2;

// A small library: works in creation order (created_at grows with the id).
struct Library : TempDatabaseFile {
    // The base class is built before this member, so db already exists here.
    MediaRepository repo{*db};
    qint64 add(const QString &name, int status = 0, double rating = 3, QList<qint64> genres = {}, qint64 type = 2)
    {
        // The counter goes up before use, so the first work is dated 1700000001 and each later one
        // a second more; no two works of this fixture tie on their date.
        return addWork(name, status, 1700000000 + (++clock), rating, genres, type);
    }
    int clock = 0;
};

} // namespace

TEST(MediaRepository, FiltersAndSortKeys)
{
    Library l;
    l.add("alpha", 0, 5, {kAction}, 1);
    l.add("Zulu", 1, 2, {kDrame}, 2);
    l.add("bravo", 2, 4, {kAction, kDrame}, 2);
    l.add("Envie", 3, 1, {kAction}, 2);
    l.add("élan", 0, 2, {}, 1);

    struct Case {
        const char *label;
        MediaFilter filter;
        bool wishlist;
        QStringList expected;
    };
    // Titles are ordered by their UTF-8 bytes: Z (0x5A) comes before a (0x61), and é starts with
    // 0xC3, after all plain letters. Equal ratings are settled by age in the direction of the
    // sort, so élan and Zulu, both rated 2, swap places between descending and ascending. A genre
    // filter takes works that have at least one of the chosen genres, and bravo, which has both,
    // is listed once.
    const std::vector<Case> cases = {
        {"default: newest first, no wished work", {}, false, {"élan", "bravo", "Zulu", "alpha"}},
        {"oldest first", MediaFilter({}, {}, {}, OrderEnum::Recent, true), false, {"alpha", "Zulu", "bravo", "élan"}},
        {"title ascending: capitals first, accents last",
         MediaFilter({}, {}, {}, OrderEnum::Alphabetical, true),
         false,
         {"Zulu", "alpha", "bravo", "élan"}},
        {"title descending",
         MediaFilter({}, {}, {}, OrderEnum::Alphabetical, false),
         false,
         {"élan", "bravo", "alpha", "Zulu"}},
        {"rating descending, newest first among equals",
         MediaFilter({}, {}, {}, OrderEnum::Rating, false),
         false,
         {"alpha", "bravo", "élan", "Zulu"}},
        {"rating ascending",
         MediaFilter({}, {}, {}, OrderEnum::Rating, true),
         false,
         {"Zulu", "élan", "bravo", "alpha"}},
        {"media type", MediaFilter(kLivres, {}, {}, OrderEnum::Recent, false), false, {"élan", "alpha"}},
        {"status", MediaFilter({}, {}, StatusEnum::Abandoned, OrderEnum::Recent, false), false, {"bravo"}},
        {"desired status in the library gives nothing",
         MediaFilter({}, {}, StatusEnum::Desired, OrderEnum::Recent, false),
         false,
         {}},
        {"genre", MediaFilter({}, {kDrame}, {}, OrderEnum::Recent, false), false, {"bravo", "Zulu"}},
        {"genre without works", MediaFilter({}, {kAventure}, {}, OrderEnum::Recent, false), false, {}},
        {"genre and type and status",
         MediaFilter({}, {kAction, kDrame}, StatusEnum::Abandoned, OrderEnum::Recent, false),
         false,
         {"bravo"}},
        {"wishlist", MediaFilter({}, {}, StatusEnum::Desired, OrderEnum::Recent, false), true, {"Envie"}},
        {"wishlist by type", MediaFilter(kLivres, {}, StatusEnum::Desired, OrderEnum::Recent, false), true, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(names(l.repo.getMediaWithCategoriesChunk(c.filter, c.wishlist)), c.expected) << c.label;
}

TEST(MediaRepository, NullRatingsSortFirstAscendingAndLastDescending)
{
    Library l;
    l.add("noté", 0, 2);
    const qint64 none = l.add("sans note");
    // The helper stores a number, so the NULL has to be set by SQL. A NULL must sort apart from a
    // real 0 even though both read as 0.
    l->connection().exec("UPDATE media SET rating = NULL WHERE id = " + std::to_string(none));
    EXPECT_EQ(names(l.repo.getMediaWithCategoriesChunk(MediaFilter({}, {}, {}, OrderEnum::Rating, true))),
              QStringList({"sans note", "noté"}));
    const auto desc = l.repo.getMediaWithCategoriesChunk(MediaFilter({}, {}, {}, OrderEnum::Rating, false));
    EXPECT_EQ(names(desc), QStringList({"noté", "sans note"}));
    EXPECT_EQ(desc[1].rating, 0.0) << "a NULL rating reads as 0";
}

TEST(MediaRepository, GenreFilterKeepsOnlyChosenGenres)
{
    Library l;
    l.add("Les deux", 0, 3, {kAction, kDrame});
    // The filter narrows the genres loaded with a work as well as the works: Drame is missing from
    // the result though it is still stored. A caller that needs all genres has to load the work
    // without a genre filter.
    const auto filtered = l.repo.getMediaWithCategoriesChunk(MediaFilter({}, {kAction}, {}, OrderEnum::Recent, false));
    ASSERT_EQ(filtered.size(), 1);
    EXPECT_EQ(genreNames(filtered[0]), QStringList({"Action"}));
    const auto all = l.repo.getMediaWithCategoriesChunk({});
    EXPECT_EQ(genreNames(all[0]).size(), 2);
}

TEST(MediaRepository, PagesHoldTwentyWorksAndNeverSplitAWork)
{
    Library l;
    // Nineteen works with one genre each make nineteen joined rows, so the three rows of Multi
    // would be rows 20 to 22. A limit of 20 on joined rows would cut it after its first genre; the
    // limit has to count works.
    for (int i = 0; i < 19; ++i)
        l.add(QString("Seul %1").arg(i), 0, 3, {kAction});
    // Next in the sort order (oldest first): a work with three genres.
    l.add("Multi", 0, 3, {kAction, kDrame, kAventure});
    for (int i = 0; i < 5; ++i)
        l.add(QString("Après %1").arg(i), 0, 3, {kDrame});
    const MediaFilter oldestFirst({}, {}, {}, OrderEnum::Recent, true);
    const auto p1 = l.repo.getMediaWithCategoriesChunk(oldestFirst, false, 1);
    const auto p2 = l.repo.getMediaWithCategoriesChunk(oldestFirst, false, 2);
    const auto p3 = l.repo.getMediaWithCategoriesChunk(oldestFirst, false, 3);
    ASSERT_EQ(p1.size(), 20);
    EXPECT_EQ(p1.last().name, "Multi");
    EXPECT_EQ(genreNames(p1.last()).size(), 3);
    // 19 + 1 + 5 = 25 works, so the second page holds the remaining 5 and the third is empty, not
    // an error.
    ASSERT_EQ(p2.size(), 5);
    EXPECT_FALSE(names(p2).contains("Multi"));
    EXPECT_TRUE(p3.isEmpty());
}

TEST(MediaRepository, EqualKeysKeepOneOrderAcrossPages)
{
    Library l;
    // All 45 share one rating, so only the tie-break by id decides their order. Without it SQLite
    // could order the ties differently from one page query to the next, and a work could show
    // twice or not at all.
    for (int i = 0; i < 45; ++i)
        l.add(QString("Même note %1").arg(i, 2, 10, QChar('0')), 0, 4, {kAction, kDrame});
    QStringList seen;
    for (int page = 1; page <= 3; ++page)
        seen << names(
            l.repo.getMediaWithCategoriesChunk(MediaFilter({}, {}, {}, OrderEnum::Rating, false), false, page));
    EXPECT_EQ(seen.size(), 45);
    EXPECT_EQ(QSet<QString>(seen.begin(), seen.end()).size(), 45) << "no work twice, none skipped";
}

TEST(MediaRepository, WorkWithoutGenresAndById)
{
    Library l;
    const qint64 id = l.add("Nu", 1, 4, {}, 3);
    const auto w = l.repo.getMediaWithCategoriesById(id);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->genres.isEmpty());
    EXPECT_EQ(w->mediaTypeName, "Séries");
    EXPECT_EQ(w->status, StatusEnum::InProgress);
    // No review was given; it reads as an empty text, so callers need no check for NULL.
    EXPECT_EQ(w->review, "");
    EXPECT_FALSE(l.repo.getMediaWithCategoriesById(id + 100));
}

TEST(MediaRepository, AddAndUpdateWriteWorkAndLinks)
{
    Library l;
    // Larger than a database page, so the cover is stored over many pages and must come back
    // whole.
    const QByteArray cover(300 * 1024, 'c');
    MediaForm form;
    form.name = "Dune";
    form.image = l.writeFile("dune.jpg", cover);
    form.statut = StatusEnum::Finished;
    form.categoryIds = {kDrame, kAction};
    form.mediaTypeId = 1;
    form.review = "Grand";
    const qint64 id = l.repo.addMediaWithCategories(form);
    auto w = l.repo.getMediaWithCategoriesById(id);
    ASSERT_TRUE(w);
    EXPECT_EQ(coverBytes(*w), cover);
    EXPECT_EQ(w->rating, 0.0) << "no rating is stored as 0";
    EXPECT_EQ(w->review, "Grand");
    EXPECT_EQ(l.scalar("SELECT search_count FROM media"), 0);

    // Update without a new picture keeps the cover; genres are replaced.
    l->connection().exec("UPDATE media SET search_count = 5");
    // Neither image nor review is set in this form, and they are treated differently: a missing
    // image keeps the stored cover, while a missing review empties the stored one. The search
    // count also goes back from 5 to 0.
    MediaForm change;
    change.name = "Dune II";
    change.statut = StatusEnum::Abandoned;
    change.rating = 2;
    change.categoryIds = {kAventure};
    change.mediaTypeId = 2;
    l.repo.updateMediaWithCategories(id, change);
    w = l.repo.getMediaWithCategoriesById(id);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->name, "Dune II");
    EXPECT_EQ(coverBytes(*w), cover);
    // The new list takes the place of the old links; Drame and Action must be gone, not joined by
    // Aventure.
    EXPECT_EQ(genreNames(*w), QStringList({"Aventure"}));
    EXPECT_EQ(l.scalar("SELECT search_count FROM media"), 0);
    EXPECT_EQ(l.scalar("SELECT updated_at IS NOT NULL FROM media"), 1);
    EXPECT_EQ(w->review, "");

    // A new picture replaces the old one.
    change.image = l.writeFile("new.png", QByteArray("PNG!"));
    l.repo.updateMediaWithCategories(id, change);
    EXPECT_EQ(coverBytes(*l.repo.getMediaWithCategoriesById(id)), QByteArray("PNG!"));
}

TEST(MediaRepository, FailedWritesLeaveTheFileAsItWas)
{
    Library l;
    const qint64 taken = l.add("Pris", 0, 3, {kAction});
    const qint64 other = l.add("Autre", 0, 3, {kDrame});
    l->connection().exec("PRAGMA wal_checkpoint");
    // Gathers what a half-finished write would disturb: the number of works, the number of links,
    // the length of all titles and the exact pairs. The comparison inside the last query turns the
    // pairs into 1 or 0, as scalar returns a number. '1:1,2:2' reads as work 1 with genre 1 and
    // work 2 with genre 2.
    auto snapshot = [&] {
        return std::make_tuple(l.scalar("SELECT COUNT(*) FROM media"), l.scalar("SELECT COUNT(*) FROM media_category"),
                               l.scalar("SELECT total(length(name)) FROM media"),
                               l.scalar("SELECT group_concat(media_id || ':' || category_id) = '1:1,2:2' FROM "
                                        "(SELECT * FROM media_category ORDER BY media_id)"));
    };
    const auto before = snapshot();

    struct Case {
        const char *label;
        std::function<void()> write;
    };
    // Serves as the base of the other forms. The second link would break the primary key
    // (media_id, category_id), so a work row written before it has to be rolled back; if it
    // stayed, the count would be 3 instead of 2.
    MediaForm dupGenre;
    dupGenre.name = "Nouveau";
    dupGenre.mediaTypeId = 1;
    dupGenre.categoryIds = {kAction, kAction};
    MediaForm takenTitle = dupGenre;
    takenTitle.name = "Pris";
    takenTitle.categoryIds = {kAction};
    MediaForm unreadable = dupGenre;
    // The doubled genre is removed so that the missing picture is the only reason for this form to
    // fail.
    unreadable.categoryIds = {};
    unreadable.image = PickedFile{l.dir.filePath("gone.png")};
    MediaForm noType = dupGenre;
    noType.mediaTypeId.reset();
    MediaForm tooLong = dupGenre;
    tooLong.name = QString(101, 'x');
    // Here too the genres are cleared, leaving the length of the title as the only reason.
    tooLong.categoryIds = {};
    const std::vector<Case> cases = {
        {"add with a genre given twice", [&] { l.repo.addMediaWithCategories(dupGenre); }},
        {"add with a taken title", [&] { l.repo.addMediaWithCategories(takenTitle); }},
        {"add with an unreadable image", [&] { l.repo.addMediaWithCategories(unreadable); }},
        {"add without media type", [&] { l.repo.addMediaWithCategories(noType); }},
        {"add with a 101-unit title", [&] { l.repo.addMediaWithCategories(tooLong); }},
        {"update with a genre given twice", [&] { l.repo.updateMediaWithCategories(other, dupGenre); }},
        {"update to a taken title", [&] { l.repo.updateMediaWithCategories(other, takenTitle); }},
        {"update with an unreadable image", [&] { l.repo.updateMediaWithCategories(other, unreadable); }},
        {"update of a missing work", [&] { l.repo.updateMediaWithCategories(999, takenTitle); }},
    };
    // The cases run one after another on the same file, so each must leave it unchanged for the
    // next one to start from the same state.
    for (const auto &c : cases) {
        EXPECT_ANY_THROW(c.write()) << c.label;
        EXPECT_EQ(snapshot(), before) << c.label;
    }
    EXPECT_EQ(l.repo.getMediaWithCategoriesById(taken)->genres.size(), 1);
}

TEST(MediaRepository, NamesSearchAndCount)
{
    Library l;
    l.add("Le Seigneur des anneaux");
    l.add("100% Coton", 3);
    l.add("Mots_croisés");
    l.add("Zoé");
    // The check compares exact text: a different capital or a trailing space makes another title,
    // unlike the search below, which ignores case.
    EXPECT_FALSE(l.repo.isMediaNameUnique("100% Coton")) << "wished works count too";
    EXPECT_TRUE(l.repo.isMediaNameUnique("le Seigneur des anneaux"));
    EXPECT_TRUE(l.repo.isMediaNameUnique("Le Seigneur des anneaux "));

    struct Case {
        QString text;
        int count;
    };
    // % stands for any run of characters and _ for exactly one, as in SQL LIKE, so "%" and "_"
    // find all four titles. "% c" finds "100% Coton" through the " C" in it, and "Z_é" finds
    // "Zoé".
    const Case cases[] = {
        {"", 4},     {"%", 4},   {"seigneur", 1}, {"_", 4},   {"s_c", 1},         {"Z_é", 1},
        {"ts_c", 1}, {"% c", 1}, {"ZOÉ", 1},      {"zoé", 1}, {"introuvable", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(l.repo.searchMedia(c.text).size(), c.count) << c.text.toStdString();
    for (int i = 0; i < 12; ++i)
        l.add(QString("Série %1").arg(i), 0, 3, {kAction, kDrame});
    // There are now 4 + 12 = 16 titles that match, of which the search gives ten. The new works
    // have two genres each, so a limit on joined rows would have given fewer works.
    EXPECT_EQ(l.repo.searchMedia("").size(), 10) << "ten works, whatever their genre rows";
    EXPECT_EQ(l.repo.getLastSearches().size(), 3);
    EXPECT_TRUE(l.repo.getLastSearches()[0].genres.isEmpty());
    // The count takes in the wished work too: 4 + 12 = 16.
    EXPECT_EQ(l.repo.getMediaCount(), 16);
}

TEST(MediaRepository, SearchFoldsAccentsCaseLigaturesAndQuotes)
{
    struct Case {
        const char *title;
        const char *typed;
        bool found;
    };
    // Both the title and the typed text are folded, so accents may stand on either side. One
    // letter can become two, as in œ to oe and ß to ss, and curly quotes and guillemets match the
    // plain ones. The wildcard _ needs one character in its place: "s_f" finds "Mots fléchés bis"
    // but not "Motsfléchés".
    const Case cases[] = {
        {"Été indien", "ete ind", true},
        {"Ete sauvage", "été sauv", true},
        {"ÉCOLE DES FEMMES", "école des", true},
        {"école buissonnière", "ÉCOLE BUISSONNIÈRE", true},
        {"Ça", "CA", true},
        {"Noël blanc", "NOEL BL", true},
        {"Œdipe roi", "oedipe", true},
        {"Oedipe à Colone", "ŒDIPE À", true},
        {"Le Cœur cousu", "coeur cou", true},
        {"Ænéide", "aeneide", true},
        {"Straße nach Berlin", "strasse", true},
        {"L’Étranger", "l'etranger", true},
        {"L'Écume des jours", "l’écume", true},
        {"«Zazie»", "\"zazie\"", true},
        {"Rue Ω", "rue ω", true},
        {"ΣΟΦΙΑ", "σοφια", true},
        {"100% Coton", "100%", true},
        {"100 Laine", "100% l", true},
        {"Mots_fléchés", "s_f", true},
        {"Mots fléchés bis", "s_f", true},
        {"Motsfléchés", "s_f", false},
        {"Dune", "dune, un roman bien plus long que tous les titres de la bibliothèque réunie", false},
        {"🎬 Cinéma Paradiso", "🎬 cinema", true},
        {"Plan 🎞️ séquence", "🎞 seq", true},
        {"Caméra 🎥", "🎬", false},
        {"Amélie", "amelie s", false},
        {"Élise", "elize", false},
    };
    Library l;
    // All titles are stored before the first search, so each text is looked up among the others
    // and not alone.
    for (const auto &c : cases)
        l.add(QString::fromUtf8(c.title));
    for (const auto &c : cases) {
        // Checks only that the title is among the results, since one text may find several: "100%"
        // finds "100% Coton" and "100 Laine".
        const QStringList found = names(l.repo.searchMedia(QString::fromUtf8(c.typed)));
        EXPECT_EQ(found.contains(QString::fromUtf8(c.title)), c.found) << c.title << " / " << c.typed;
    }
}

TEST(MediaRepository, SearchPutsTitleStartsThenWordStartsFirst)
{
    Library l;
    // Stored from 12 down to 1, so a result in rising order cannot come from the order of
    // insertion.
    for (int i = 12; i >= 1; --i)
        l.add(QString("Tsunami %1").arg(i, 2, 10, QChar('0')));
    l.add("Zoo ami");
    l.add("Bel-Ami");
    l.add("L’amie prodigieuse");
    // After every other title in byte order, yet it starts with the text.
    l.add("Ämi");
    l.add("Amitié");
    // Three groups follow one another: titles that start with the text, titles with a word that
    // does, then titles that only contain it, each in byte order. A hyphen or an apostrophe starts
    // a new word. The 5 better matches leave room for 5 of the 12 Tsunamis among ten results.
    EXPECT_EQ(names(l.repo.searchMedia("ami")),
              QStringList({"Amitié", "Ämi", "Bel-Ami", "L’amie prodigieuse", "Zoo ami", "Tsunami 01", "Tsunami 02",
                           "Tsunami 03", "Tsunami 04", "Tsunami 05"}));
    // With the leading % all matches fall into the first group, so byte order alone decides, and
    // "Ämi" drops from second place to the end.
    EXPECT_EQ(names(l.repo.searchMedia("%ami")).mid(0, 3), QStringList({"Amitié", "Bel-Ami", "L’amie prodigieuse"}))
        << "a leading % lets every title start with the text";
}

TEST(MediaRepository, SearchFollowsEveryWriteToTheTitles)
{
    Library l;
    const qint64 foret = l.add("Forêt noire");
    const qint64 lac = l.add("Lac gelé");
    l.add("Plaine");
    auto found = [&](const char *typed) { return names(l.repo.searchMedia(QString::fromUtf8(typed))); };
    // Searching before any change matters: titles remembered from this search would turn up as
    // stale results in the checks below.
    ASSERT_EQ(found("foret"), QStringList{"Forêt noire"});

    // Only the name is set, so this form of update changes the title and leaves the other fields
    // to the stored row.
    MediaChanges rename;
    rename.name = QStringLiteral("Désert rouge");
    l.repo.updateMediaWithCategories(foret, rename);
    EXPECT_TRUE(found("foret").isEmpty());
    EXPECT_EQ(found("DESERT"), QStringList{"Désert rouge"});
    l.repo.deleteMedia(foret);
    EXPECT_TRUE(found("desert").isEmpty());

    // The writer's thread, as the edit screens and imports write.
    QObject context;
    bool written = false;
    // The job runs on another thread and builds its own repository, so it needs the database
    // itself and not the fixture's repository.
    AppDatabase &db = *l.db;
    rename.name = QStringLiteral("Lac de l’Été");
    db.writeInBackground(
        &context, [&db, lac, rename] { MediaRepository(db).updateMediaWithCategories(lac, rename); },
        [&](std::exception_ptr failure) { written = !failure; });
    ASSERT_TRUE(talvo::test::waitFor([&] { return written; }));
    EXPECT_EQ(found("lac de l'ete"), QStringList{"Lac de l’Été"});
    // Both sides are checked: the new title is found and the old one is not, so the search text
    // was replaced and not merely added to.
    EXPECT_TRUE(found("gele").isEmpty());

    // Statements of other code on the same connection, a whole-table
    // delete (which SQLite runs without telling the hook), then another
    // connection to the file.
    db.connection().exec("INSERT INTO media (name, status, media_type_id, created_at, user_id) "
                         "VALUES ('Œil de lynx', 0, 1, 0, 1)");
    EXPECT_EQ(found("oeil"), QStringList{"Œil de lynx"});
    db.connection().exec("DELETE FROM media");
    EXPECT_TRUE(found("").isEmpty());
    {
        // SQLite calls an update hook only for changes made on its own connection, so this insert
        // has to be noticed in another way. The plain connection does not go through AppDatabase,
        // whose lock would refuse a second holder.
        SQLite::Database other(l.path.toStdString(), SQLite::OPEN_READWRITE);
        other.exec("INSERT INTO media (name, status, media_type_id, created_at, user_id) "
                   "VALUES ('Désir', 0, 1, 0, 1)");
    }
    EXPECT_EQ(found("desir"), QStringList{"Désir"});
}

TEST(MediaRepository, DeleteKeepsLinkRows)
{
    Library l;
    const qint64 id = l.add("Parti", 0, 3, {kAction, kDrame});
    l.add("Reste");
    l.repo.deleteMedia(id);
    // Deleting an id that does not exist is quietly accepted and changes nothing.
    l.repo.deleteMedia(12345);
    EXPECT_EQ(l.repo.getMediaCount(), 1);
    // The links of the deleted work stay behind. They do not attach to a later work, because the
    // ids of media are AUTOINCREMENT and are not given out twice.
    EXPECT_EQ(l.scalar("SELECT COUNT(*) FROM media_category WHERE media_id = " + std::to_string(id)), 2);
}

namespace {

// The same library whatever its covers: ties in every sort key, works of
// every status and type, with zero to three genres, and a review each.
void fillMixedLibrary(TempDatabaseFile &t, const std::function<QByteArray(int)> &cover)
{
    const char *names[] = {"alpha",   "Bravo", "charlie", "Delta",  "écho",     "Foxtrot", "golf",   "Hôtel",  "india",
                           "Juliett", "kilo",  "Lima",    "mike",   "November", "oscar",   "Papa",   "québec", "Roméo",
                           "sierra",  "Tango", "uniform", "Victor", "whiskey",  "X-ray",   "yankee", "Zoulou"};
    int i = 0;
    for (const char *name : names) {
        QList<qint64> genres;
        // Gives i % 4 genres. Their numbers lie 5 apart modulo 14, so the up to three genres of a
        // work differ, as the primary key of the links requires: i = 3 gives 4, 9 and 14.
        for (qint64 g = 0; g < i % 4; ++g)
            genres << 1 + (i + g * 5) % 14;
        // Every seventh work from i = 3 is a wished one, which makes 4 of 26 and leaves 22 for the
        // library, just over one page of 20. Dates repeat every 9 works and ratings every 5, so
        // each of these keys has ties.
        const qint64 id = t.addWork(QString::fromUtf8(name), i % 7 == 3 ? 3 : i % 3, 1700000000 + (i % 9) * 60,
                                    double(i % 5), genres, 1 + i % 7, cover(i));
        t->connection().exec("UPDATE media SET review = 'Critique " + std::to_string(i) +
                             "', search_count = " + std::to_string(i % 4) + " WHERE id = " + std::to_string(id));
        ++i;
    }
}

// Writes a work as one line of text, so that two lists can be compared and a difference can be
// read in the failure message. The cover is left out on purpose, as it is the part that differs
// between the compared libraries.
QString describe(const Work &w)
{
    QStringList genres;
    for (const auto &g : w.genres)
        genres << QString::number(g.id) + g.name;
    // The last four values go in through a single arg call, so a % followed by a digit inside one
    // of them is not taken for a placeholder.
    return QStringLiteral("%1 %2 r%3 s%4 t%5 %6 %7 [%8] %9")
        .arg(w.id)
        .arg(w.name)
        .arg(w.rating)
        .arg(statusIndex(w.status))
        .arg(w.mediaTypeId)
        .arg(w.mediaTypeName, w.createdAt.toString(Qt::ISODate), genres.join(','), w.review);
}

// Every list the program shows, each work as its visible fields.
std::map<std::string, QStringList> everyList(AppDatabase &db)
{
    // Collects the lists under a label that names order, direction, filter and page, such as
    // "rating asc genres page 2". Two databases filled alike can then be compared entry by entry.
    MediaRepository repo(db);
    std::map<std::string, QStringList> out;
    auto keep = [&](const std::string &label, const QList<Work> &works) {
        QStringList lines;
        for (const auto &w : works)
            lines << describe(w);
        out[label] = lines;
    };
    const std::pair<const char *, OrderEnum> orders[] = {{"recent", OrderEnum::Recent},
                                                         {"rating", OrderEnum::Rating},
                                                         {"alphabetical", OrderEnum::Alphabetical}};
    for (const auto &[name, order] : orders) {
        for (bool asc : {false, true}) {
            const std::string key = std::string(name) + (asc ? " asc" : " desc");
            for (int page : {1, 2}) {
                const std::string p = " page " + std::to_string(page);
                keep(key + p, repo.getMediaWithCategoriesChunk(MediaFilter({}, {}, {}, order, asc), false, page));
                keep(key + " genres" + p,
                     repo.getMediaWithCategoriesChunk(MediaFilter({}, {kAction, kDrame, kRomance}, {}, order, asc),
                                                      false, page));
            }
            keep(key + " wishlist", repo.getMediaWithCategoriesChunk(MediaFilter({}, {}, {}, order, asc), true));
        }
    }
    keep("type", repo.getMediaWithCategoriesChunk(MediaFilter(kFilms, {}, {}, OrderEnum::Recent, false)));
    keep("status",
         repo.getMediaWithCategoriesChunk(MediaFilter({}, {}, StatusEnum::Abandoned, OrderEnum::Rating, true)));
    for (const char *text : {"", "o", "%é%", "Z"})
        keep(std::string("search ") + text, repo.searchMedia(QString::fromUtf8(text)));
    keep("last searches", repo.getLastSearches());
    // Ids 1 and 26 are the first and last works of the mixed library. value() throws if one is
    // missing, so an absent work cannot slip through as an empty entry.
    for (qint64 id : {1, 7, 26})
        keep("by id " + std::to_string(id), {repo.getMediaWithCategoriesById(id).value()});
    return out;
}

} // namespace

TEST(MediaRepository, ListsAreTheSameWhateverTheCovers)
{
    TempDatabaseFile bare;
    TempDatabaseFile covered;
    // Both files get the same works in the same order, so their ids agree and the lines can be
    // compared as they are.
    fillMixedLibrary(bare, [](int) { return QByteArray(); });
    // 2 MB each: every row's tail sits far down a chain of overflow pages.
    fillMixedLibrary(covered, [](int i) { return QByteArray(2 * 1024 * 1024, char('a' + i)); });
    const auto expected = everyList(*bare);
    const auto got = everyList(*covered);
    ASSERT_EQ(got.size(), expected.size());
    for (const auto &[label, lines] : expected) {
        EXPECT_EQ(got.at(label), lines) << label;
        // Two empty lists would be equal without proving anything, so each first page must show at
        // least one work.
        EXPECT_FALSE(lines.isEmpty() && label.find("page 1") != std::string::npos) << label << " shows something";
    }
    const auto work = MediaRepository(*covered).getMediaWithCategoriesById(5);
    ASSERT_TRUE(work);
    EXPECT_EQ(work->cover.size, 2 * 1024 * 1024);
    // Work 5 was made with i = 4, so its cover is filled with the letter 'e'; a cover read from a
    // neighbouring row would have another letter.
    EXPECT_EQ(coverBytes(*work), QByteArray(2 * 1024 * 1024, char('a' + 4)));
    EXPECT_EQ(MediaRepository(*bare).getMediaWithCategoriesById(5)->cover.size, 0);
}

TEST(MediaRepository, FileWrittenWithoutOurIndexesGetsThemAndListsTheSame)
{
    TempDatabaseFile t;
    fillMixedLibrary(t, [](int i) { return i % 2 ? QByteArray(64 * 1024, 'x') : QByteArray(); });
    // Taken while the indexes are still there, so the later comparison covers both the missing
    // indexes and the newly made ones.
    const auto expected = everyList(*t);
    // As another version writes the file: the tables alone.
    for (const auto &statement : AppDatabase::indexStatements())
        t->connection().exec("DROP INDEX \"" + AppDatabase::indexName(statement).toStdString() + "\"");
    // Opening the file is what makes the missing indexes; no other call is needed before the lists
    // are read.
    t.reopen();
    EXPECT_EQ(everyList(*t), expected);
    for (const auto &statement : AppDatabase::indexStatements()) {
        const QString name = AppDatabase::indexName(statement);
        EXPECT_TRUE(t->hasIndex(name)) << name.toStdString();
        // Looks in the schema itself as well, so that hasIndex is not the only witness and a
        // second copy would be noticed.
        EXPECT_EQ(t.scalar("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = '" + name.toStdString() +
                           "'"),
                  1);
    }
}

// The desired status is bound into the list query: the wishlist holds
// exactly the desired works, the library every other stored value, one
// this program does not know included.
TEST(MediaRepository, WishlistAndLibrarySplitOnTheDesiredStatus)
{
    TempDatabaseFile t;
    const QStringList statusNames = {"fini", "en cours", "abandon", "envie", "inconnu"};
    // Stores the raw numbers, 7 included, which has no value in the enum. qMin(7, 4) picks the
    // last title, "inconnu", and being the fifth insert this work has id 5.
    for (int status : {0, 1, 2, 3, 7})
        t.addWork(statusNames[qMin(status, 4)], status, 1700000000 + status);
    MediaRepository repo(*t);
    EXPECT_EQ(names(repo.getMediaWithCategoriesChunk({}, false)),
              QStringList({"inconnu", "abandon", "en cours", "fini"}));
    // The empty filter does not name a status; the wishlist argument alone selects the desired
    // works.
    EXPECT_EQ(names(repo.getMediaWithCategoriesChunk({}, true)), QStringList({"envie"}));
    const MediaFilter desired({}, {}, StatusEnum::Desired, OrderEnum::Recent, false);
    EXPECT_TRUE(repo.getMediaWithCategoriesChunk(desired, false).isEmpty());
    EXPECT_EQ(names(repo.getMediaWithCategoriesChunk(desired, true)), QStringList({"envie"}));

    // A value this program does not know shows as finished on the detail
    // screen: the finished filter keeps it, the other statuses do not.
    EXPECT_EQ(repo.getMediaWithCategoriesById(5)->status, StatusEnum::Finished);
    const auto only = [&](StatusEnum s) {
        return names(repo.getMediaWithCategoriesChunk(MediaFilter({}, {}, s, OrderEnum::Recent, false), false));
    };
    // The filter has to treat 7 as the detail screen does. A plain test for status = 0 would lose
    // "inconnu", which would then show under no status filter.
    EXPECT_EQ(only(StatusEnum::Finished), QStringList({"inconnu", "fini"}));
    EXPECT_EQ(only(StatusEnum::InProgress), QStringList({"en cours"}));
    EXPECT_EQ(only(StatusEnum::Abandoned), QStringList({"abandon"}));
}

namespace {

// One stored work as the list queries see it.
struct Row {
    qint64 id;
    // Holds a number or a text depending on the sort order, and may be NULL for a rating, so its
    // type is looked at when two keys are compared.
    QVariant key;
    int status;
    qint64 type;
    QList<qint64> genres;
};

// SQLite's order of two sort keys: NULL first, then numbers, then text
// byte by byte.
int compareKeys(const QVariant &a, const QVariant &b)
{
    // With only a NULL this gives 0 - 1 = -1, so a comes first; with only b NULL it gives 1, and
    // with both 0, leaving the decision to the id.
    if (a.isNull() || b.isNull())
        return int(b.isNull()) - int(a.isNull());
    // QString's own comparison works on UTF-16 units, whose order can differ from that of the
    // stored UTF-8 bytes, hence the conversion.
    if (a.typeId() == QMetaType::QString)
        return a.toString().toUtf8().compare(b.toString().toUtf8());
    return a.toDouble() < b.toDouble() ? -1 : a.toDouble() > b.toDouble() ? 1 : 0;
}

// The pages of a list worked out here: filter the rows, sort them by key
// then id, cut them in twenties.
QList<QList<qint64>> oraclePages(AppDatabase &db, const MediaFilter &f, bool wishlist)
{
    // The column name is joined into the SQL because a name cannot be bound as a parameter; it
    // comes from these three constants only.
    const char *column = f.order() == OrderEnum::Rating         ? "rating"
                         : f.order() == OrderEnum::Alphabetical ? "name"
                                                                : "created_at";
    // Reads all works with no filter, order or limit in the SQL, so the result shares none of the
    // conditions of the tested queries. The genres come as one text such as "1,4", which keeps one
    // row per work.
    SQLite::Statement s(db.connection(),
                        std::string("SELECT id, ") + column +
                            " AS k, status, media_type_id, "
                            "(SELECT group_concat(category_id) FROM media_category WHERE media_id = media.id) AS g "
                            "FROM media");
    QList<Row> rows;
    while (s.executeStep()) {
        const QVariantMap r = readRow(s);
        Row row{r.value("id").toLongLong(),
                r.value("k"),
                r.value("status").toInt(),
                r.value("media_type_id").toLongLong(),
                {}};
        // A work without genres gives NULL, which reads as an empty text; SkipEmptyParts then
        // yields no genre instead of a genre 0.
        for (const QString &g : r.value("g").toString().split(',', Qt::SkipEmptyParts))
            row.genres << g.toLongLong();
        rows << row;
    }
    QList<Row> kept;
    for (const Row &r : rows) {
        // No chosen genre lets all works pass; otherwise one genre in common is enough.
        bool genreOk = f.categoryIds().isEmpty();
        for (qint64 g : f.categoryIds())
            genreOk = genreOk || r.genres.contains(g);
        // The split between wishlist and library looks at the raw number, while the status filter
        // goes through statusFromIndex, so an unknown number is kept in the library and counts as
        // finished there.
        if ((wishlist ? r.status == 3 : r.status != 3) && genreOk && (!f.mediaTypeId() || *f.mediaTypeId() == r.type) &&
            (!f.status() || *f.status() == statusFromIndex(r.status)))
            kept << r;
    }
    // The direction turns the id around together with the key: among equal dates, descending order
    // puts the highest id first. Ids are unique, so no two rows compare as equal and the order is
    // fully fixed.
    std::sort(kept.begin(), kept.end(), [&](const Row &a, const Row &b) {
        int c = compareKeys(a.key, b.key);
        if (c == 0)
            c = a.id < b.id ? -1 : a.id > b.id ? 1 : 0;
        return f.isAscending() ? c < 0 : c > 0;
    });
    QList<QList<qint64>> pages;
    for (int i = 0; i < kept.size(); ++i) {
        // A new page opens at rows 0, 20, 40 and so on. When nothing was kept there are no pages
        // at all, not one empty page.
        if (i % MediaRepository::pageSize == 0)
            pages << QList<qint64>();
        pages.last() << kept[i].id;
    }
    return pages;
}

QList<qint64> ids(const QList<Work> &works)
{
    QList<qint64> out;
    for (const auto &w : works)
        out << w.id;
    return out;
}

} // namespace

// Each page after the first starts after the last work of the page before:
// the pages are those of counting from the start (and of the oracle), for
// every sort key, direction and filter, with ties on every key (NULL
// ratings, equal dates and ratings) and genre filters that keep only some
// works; the page past the end is empty, and so is the one after it.
TEST(MediaRepository, PagesThatFollowOneAnotherAreThoseCountedFromTheStart)
{
    Library l;
    const QStringList titles = {"Zèbre", "avion", "Avion", "élan", "Éclair", "zoo", "Bateau", "bateau", "éa", "Z"};
    // Titles must be unique: the seven works that share i / 7 are consecutive and so differ in i %
    // 10, which picks the word. i = 0 gives "Zèbre0" and i = 10 gives "Zèbre1".
    for (int i = 0; i < 93; ++i) {
        // The first genre lies in 1 to 3 and the second in 4 to 8, so a work does not get the same
        // one twice.
        const QList<qint64> genres = i % 4 == 0 ? QList<qint64>{} : QList<qint64>{1 + i % 3, 4 + i % 5};
        // Six works in a row share a date and ratings take four values, so ties run across the
        // ends of pages. Of the 93 works 11 are wished, which leaves 82 for the library: four full
        // pages and one of 2.
        const qint64 id = l.addWork(titles[i % titles.size()] + QString::number(i / 7), i % 9 == 0 ? 3 : i % 3,
                                    1700000000 + i / 6, double(i % 4), genres, 1 + i % 3);
        if (i % 5 == 0)
            l->connection().exec("UPDATE media SET rating = NULL WHERE id = " + std::to_string(id));
    }
    const qint64 action = 1, drame = 2, romance = 5, films = 2;
    struct Case {
        const char *label;
        std::optional<qint64> type;
        QList<qint64> genres;
        std::optional<StatusEnum> status;
        bool wishlist;
    };
    const Case cases[] = {
        {"everything", {}, {}, {}, false},
        {"genres", {}, {action, romance}, {}, false},
        {"type and genre", films, {drame}, {}, false},
        {"status", {}, {}, StatusEnum::InProgress, false},
        {"wishlist", {}, {}, {}, true},
    };
    for (const Case &c : cases) {
        for (OrderEnum order : {OrderEnum::Recent, OrderEnum::Rating, OrderEnum::Alphabetical}) {
            for (bool asc : {false, true}) {
                SCOPED_TRACE(std::string(c.label) + " order " + std::to_string(int(order)) + (asc ? " asc" : " desc"));
                const MediaFilter f(c.type, c.genres, c.status, order, asc);
                const QList<QList<qint64>> expected = oraclePages(*l, f, c.wishlist);
                // Without an expected page the comparison would prove nothing, so a case that
                // matches no work stops the test.
                ASSERT_FALSE(expected.isEmpty());
                // Empty for the first page, which therefore has to be counted from the start; each
                // page then hands its own end to the next.
                std::optional<ListCursor> end;
                // Goes two pages beyond the last. For those, expected.value gives an empty list
                // instead of failing on the index.
                for (int page = 1; page <= expected.size() + 2; ++page) {
                    const MediaPage got = l.repo.getMediaWithCategoriesPage(f, c.wishlist, page, end);
                    // Asks for the same page without a cursor, so the two ways to reach a page are
                    // compared with each other as well as with the oracle.
                    const QList<Work> counted = l.repo.getMediaWithCategoriesChunk(f, c.wishlist, page);
                    EXPECT_EQ(ids(got.works), expected.value(page - 1)) << "page " << page;
                    // The loop below uses one index for both lists, so they must have the same
                    // length before it runs.
                    ASSERT_EQ(ids(counted), ids(got.works)) << "page " << page;
                    for (int i = 0; i < counted.size(); ++i)
                        EXPECT_EQ(genreNames(got.works[i]), genreNames(counted[i])) << "page " << page;
                    // An empty page also has to return an end carrying its number, otherwise the
                    // page after it could not be asked for in the same way.
                    ASSERT_TRUE(got.end);
                    EXPECT_EQ(got.end->page, page);
                    end = got.end;
                }
            }
        }
    }
}

// A cursor of another list, or of a page other than the one before, is not
// followed: the page is counted from the start.
TEST(MediaRepository, ACursorOfAnotherListOrPageIsNotFollowed)
{
    Library l;
    for (int i = 0; i < 45; ++i)
        l.add(QStringLiteral("Oeuvre %1").arg(i, 2, 10, QChar('0')), 0, 1 + i % 5, {1 + i % 2});
    const MediaFilter recent;
    const MediaFilter byTitle({}, {}, {}, OrderEnum::Alphabetical, true);
    const MediaFilter genre({}, {1}, {}, OrderEnum::Recent, false);
    // Both cursors belong to the default list: one marks the end of page 1 and the other, obtained
    // by following it, the end of page 2.
    const std::optional<ListCursor> firstOfRecent = l.repo.getMediaWithCategoriesPage(recent, false, 1).end;
    const std::optional<ListCursor> secondOfRecent =
        l.repo.getMediaWithCategoriesPage(recent, false, 2, firstOfRecent).end;
    struct Case {
        const char *label;
        MediaFilter filter;
        bool wishlist;
        int page;
        std::optional<ListCursor> cursor;
    };
    // Each case pairs a request with a cursor that does not fit: another order, other genres, the
    // other list, or a page number that is not one more than the cursor's.
    const Case cases[] = {
        {"other order", byTitle, false, 2, firstOfRecent}, {"other genres", genre, false, 2, firstOfRecent},
        {"wishlist", recent, true, 2, firstOfRecent},      {"not the page before", recent, false, 2, secondOfRecent},
        {"a later page", recent, false, 3, firstOfRecent},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // Following the cursor would show here: page 3 asked with the end of page 1 would give the
        // works of page 2, and page 2 asked with the end of page 2 would give the last 5 of the
        // 45.
        EXPECT_EQ(ids(l.repo.getMediaWithCategoriesPage(c.filter, c.wishlist, c.page, c.cursor).works),
                  ids(l.repo.getMediaWithCategoriesChunk(c.filter, c.wishlist, c.page)));
    }
}
