/*
 * Exercises the rules that rows must meet before they reach the database, and the conversions that
 * carry stored rows to the screens. The Records tests fill companions field by field, validate
 * them for insert, replace or update, and read columns back with plain SQL. The Domain tests cover
 * what is shown from that data: status words, filters, genre and date texts, cover addresses and
 * picked files. Each test builds its own data, and those that need a database open a temporary
 * one, so no test depends on another having run first.
 */
#include "fixtures.h"

#include "covers/cover_image_provider.h"
#include "database/records.h"
#include "forms/media_filter.h"
#include "models/french_dates.h"
#include "models/media_model.h"

#include <gtest/gtest.h>

using namespace talvo;

namespace {
QString repeat(const QString &s, int n)
{
    QString out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}
} // namespace

TEST(Records, TitleLengthIsCountedInUtf16Units)
{
    struct Case {
        QString name;
        bool ok;
    };
    const QString emoji = QString::fromUtf8("😀"); // two UTF-16 units
    // The limit is 100 units, not 100 visible characters. Fifty emoji make 50 x 2 = 100 and pass;
    // one more letter makes 101 and is refused. "é" counts as one unit here although it takes two
    // bytes in UTF-8, so counting bytes would wrongly refuse the row of 100.
    const std::vector<Case> cases = {
        {repeat("a", 100), true},         {repeat("a", 101), false}, {repeat(emoji, 50), true},
        {repeat(emoji, 50) + "a", false}, {repeat("é", 100), true},  {"", false},
    };
    for (const auto &c : cases) {
        const auto row = MediaCompanion::insert(c.name, 0, 1, 1);
        if (c.ok)
            EXPECT_NO_THROW(row.validate(Companion::Mode::Insert)) << c.name.size();
        else
            EXPECT_THROW(row.validate(Companion::Mode::Insert), ValidationError) << c.name.size();
    }
    test::TempDatabase t;
    // insert() has to validate by itself: validate() is not called first here, and the count that
    // follows shows the row was stopped before anything was stored.
    EXPECT_THROW(t->insert(MediaCompanion::insert(repeat("b", 101), 0, 1, 1)), ValidationError);
    EXPECT_EQ(t.scalar("SELECT COUNT(*) FROM media"), 0) << "a refused row writes nothing";
    EXPECT_NO_THROW(t->insert(MediaCompanion::insert(repeat("b", 100), 0, 1, 1)));
}

TEST(Records, OneErrorListsEveryFailingField)
{
    Companion row = MediaCompanion::empty();
    // Three fields are set to bad values: a name of 101 units, a null status and a text rating.
    // mediaTypeId and userId are left unset, so the error must report wrong and missing fields
    // together, five in all.
    row.set("name", repeat("x", 101)).set("status", QVariant()).set("rating", QString("bad"));
    try {
        row.validate(Companion::Mode::Insert);
        // Reached only if validate() did not throw. FAIL() records the failure and returns from
        // the test, so the handler below is not involved.
        FAIL();
    } catch (const ValidationError &e) {
        const QString all = e.problems.join("|");
        for (const char *field : {"name", "status", "rating", "mediaTypeId", "userId"})
            EXPECT_TRUE(all.contains(field)) << field << " in " << all.toStdString();
    }
}

TEST(Records, RequiredColumnsOnReplacementButNotOnUpdate)
{
    Companion row = MediaCompanion::empty();
    // userId is the one required field left out. A replacement needs it and throws, while an
    // update may carry just the columns it changes.
    row.set("id", qint64(1)).set("name", "Titre").set("status", 0).set("mediaTypeId", qint64(1));
    EXPECT_THROW(row.validate(Companion::Mode::Replace), ValidationError);
    EXPECT_NO_THROW(row.validate(Companion::Mode::Update));
    // The limit differs by table: a media type name is refused at 51 units, while a category name
    // of 500 is accepted.
    EXPECT_THROW(MediaTypesCompanion::insert(repeat("t", 51), 1).validate(Companion::Mode::Insert), ValidationError);
    EXPECT_NO_THROW(CategoriesCompanion::insert(repeat("c", 500), 1).validate(Companion::Mode::Insert));
}

TEST(Records, ReplacementResetsDefaultsAndKeepsOtherColumns)
{
    test::TempDatabase t;
    const qint64 id = t.addWork("Avant", 0, 1000);
    // Gives both columns values that differ from a new row's, so the checks below can tell a reset
    // from a column left alone.
    t->connection().exec("UPDATE media SET search_count = 7, review = 'gardé'");
    Companion row = MediaCompanion::empty();
    row.set("id", id).set("name", "Après").set("status", 1).set("mediaTypeId", qint64(3)).set("userId", qint64(1));
    // The row sets neither search_count, review nor created_at. search_count goes from 7 back to
    // its default 0, while the other two keep their stored values. SQLite's own REPLACE would
    // delete the old row and lose them.
    t->replace(row);
    EXPECT_EQ(t.scalar("SELECT search_count FROM media"), 0);
    EXPECT_EQ(t.scalar("SELECT created_at FROM media"), 1000);
    EXPECT_EQ(t.scalar("SELECT review = 'gardé' FROM media"), 1);
    EXPECT_EQ(t.scalar("SELECT status FROM media"), 1);
}

TEST(Records, EqualityAndHashCompareBytesByContent)
{
    MediaData a;
    a.name = "X";
    a.image = QByteArray("\x01\x02\x03", 3);
    a.createdAt = QDateTime::fromSecsSinceEpoch(10);
    MediaData b = a;
    // Fills a separate buffer byte by byte, so that a and b hold equal bytes without sharing
    // storage. A comparison by address would fail here.
    b.image = QByteArray(3, '\0');
    (*b.image)[0] = 1, (*b.image)[1] = 2, (*b.image)[2] = 3;
    EXPECT_TRUE(a == b);
    EXPECT_EQ(a.hash(), b.hash());
    b.image = QByteArray("\x01\x02\x04", 3);
    EXPECT_FALSE(a == b);
    EXPECT_NE(a.hash(), b.hash());
}

TEST(Records, MappingWithAndWithoutPrefix)
{
    // The unprefixed "name" is a decoy: with the prefix "categories", the mapping must take
    // "Romance" and not "autre", as happens in a joined row with several name columns.
    QVariantMap prefixed{{"categories.id", qint64(4)},
                         {"categories.name", "Romance"},
                         {"categories.user_id", qint64(1)},
                         {"name", "autre"}};
    EXPECT_EQ(Category::fromRow(prefixed, "categories").name, "Romance");
    QVariantMap bare{{"id", qint64(4)}, {"name", "Romance"}, {"user_id", qint64(1)}};
    EXPECT_EQ(Category::fromRow(bare).name, "Romance");
    bare.remove("name");
    // A missing column is an error, not an empty name.
    EXPECT_THROW(Category::fromRow(bare), std::runtime_error);
    // Stored reals are truncated for integers; texts are parsed.
    QVariantMap odd{{"id", 2.9}, {"name", "x"}, {"user_id", QString("1")}};
    const Category c = Category::fromRow(odd);
    EXPECT_EQ(c.id, 2);
    EXPECT_EQ(c.userId, 1);
}

TEST(Records, KeyValueAndTextForms)
{
    User u;
    u.id = 1;
    u.intro = true;
    u.createdAt = QDateTime::fromSecsSinceEpoch(2);
    const QVariantMap json = u.toJson();
    // Dates are written in milliseconds: 2 seconds after the epoch becomes 2000.
    EXPECT_EQ(json.value("createdAt").toLongLong(), 2000);
    // value() also returns an invalid QVariant for a key that is not there, so this holds whether
    // the unset date is written as null or left out.
    EXPECT_FALSE(json.value("updatedAt").isValid());
    EXPECT_EQ(json.value("intro").toBool(), true);
    EXPECT_TRUE(u.toString().startsWith("User(id: 1, intro: true, createdAt: "));
    EXPECT_TRUE(u.toString().endsWith(", updatedAt: null)"));

    Companion link = MediaCategoryCompanion::empty();
    link.set("mediaId", qint64(1)).set("categoryId", qint64(2));
    EXPECT_TRUE(link.toString().contains("rowid: Value.absent()"));
    QStringList columns;
    // toColumns() gives pairs whose first part is the database spelling, media_id for mediaId. The
    // unset rowid must not appear among them.
    for (const auto &c : link.toColumns())
        columns << c.first;
    EXPECT_EQ(columns, QStringList({"media_id", "category_id"})) << "rowid is never written";
}

TEST(Domain, StatusIndicesAndWords)
{
    EXPECT_EQ(statusFromIndex(3), StatusEnum::Desired);
    EXPECT_EQ(statusFromIndex(0), StatusEnum::Finished);
    // The position in this list is the stored index, from 0 for Finished to 3 for Desired, so
    // reordering the enum would change the meaning of stored rows.
    const QStringList words = {"Terminée", "En cours", "Abandonnee", "Envie"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(statusLabel(statusFromIndex(i)), words[i]);
    EXPECT_EQ(statusText(StatusEnum::Desired), "StatusEnum.desired");
    EXPECT_EQ(orderText(OrderEnum::Alphabetical), "OrderEnum.alphabetical");
}

TEST(Domain, FilterCopyTellsAbsentFromEmpty)
{
    const qint64 films = 2;
    QList<qint64> genres{1};
    const MediaFilter f(films, genres, StatusEnum::InProgress, OrderEnum::Rating, true);

    // Members not named in the braces stay absent, and copyWith() keeps the current value for
    // them.
    const MediaFilter statusOnly = f.copyWith({.status = StatusEnum::Abandoned});
    EXPECT_EQ(statusOnly.mediaTypeId(), films);
    EXPECT_EQ(statusOnly.status(), StatusEnum::Abandoned);
    EXPECT_EQ(statusOnly.order(), OrderEnum::Rating);

    // An absent type already means "keep the current one", so removing it needs a flag of its own.
    const MediaFilter noType = f.copyWith({.clearMediaType = true});
    EXPECT_FALSE(noType.mediaTypeId().has_value());
    EXPECT_EQ(noType.categoryIds().size(), 1);

    const MediaFilter noStatus = f.copyWith({.clearStatus = true});
    EXPECT_FALSE(noStatus.status().has_value());

    const MediaFilter copied = f.copyWith({.categoryIds = genres});
    genres.clear();
    EXPECT_EQ(copied.categoryIds().size(), 1) << "the caller's list is not shared";
    // An empty list is a given value, unlike an absent one, so it replaces the genres instead of
    // keeping them.
    EXPECT_TRUE(f.copyWith({.categoryIds = QList<qint64>()}).categoryIds().isEmpty());
}

TEST(Domain, GenreChipLabel)
{
    EXPECT_EQ(shortenGenreLabel({}), "Genres");
    EXPECT_EQ(shortenGenreLabel({"Action"}), "Action");
    // The joined text is cut to its first 10 characters and then gets the dots: "Action, Drame"
    // has 13 and keeps "Action, Dr". Exactly 10 characters stay whole, as the last case shows.
    EXPECT_EQ(shortenGenreLabel({"Action", "Drame"}), "Action, Dr...");
    EXPECT_EQ(shortenGenreLabel({"Biographiqu"}), "Biographiq...");
    EXPECT_EQ(shortenGenreLabel({"Biographiq"}), "Biographiq");
}

TEST(Domain, FrenchDates)
{
    struct Case {
        QDate date;
        const char *text;
    };
    const Case cases[] = {
        {{2024, 2, 5}, "Le 5 Fév, 2024"},    {{2023, 12, 1}, "Le 1 Déc, 2023"}, {{1999, 8, 31}, "Le 31 Aoû, 1999"},
        {{2025, 7, 14}, "Le 14 Juil, 2025"}, {{2026, 6, 9}, "Le 9 Juin, 2026"},
    };
    // One minute before midnight, a shift between time zones could move the date to the next day;
    // the text must keep the day given.
    for (const auto &c : cases)
        EXPECT_EQ(toFrenchDate(QDateTime(c.date, QTime(23, 59))).toStdString(), c.text);
    EXPECT_EQ(toFrenchShortDate(QDateTime(QDate(2024, 1, 5), QTime(1, 0))).toStdString(), "05 janv. 2024");
}

TEST(Domain, WorkGenresText)
{
    MediaModel m(1, "X", {}, 0, StatusEnum::Finished, QDateTime::currentDateTime(), 1, "Livres", "", nullptr);
    EXPECT_EQ(m.categoriesToString(), "");
    // Genres are added with ids 2 then 1, so the expected text shows that they keep the order of
    // adding, sorted neither by id nor by name.
    m.appendCategory(2, "Drame");
    m.appendCategory(1, "Action");
    EXPECT_EQ(m.categoriesToString(), "Drame, Action");
}

// A work read from the file becomes the screens' record with every field,
// its genres in the file's order and its cover registered; a later read
// replaces the values and forgets the edits.
TEST(Domain, WorkBecomesTheScreensRecord)
{
    const auto covers = std::make_shared<CoverStore>();
    Work work{7,
              "Dune",
              StoredCover{1234, 1700000500, {}},
              4.5,
              StatusEnum::InProgress,
              QDateTime::fromSecsSinceEpoch(1700000000),
              2,
              "Films",
              "Grand",
              {{3, "Aventure"}, {1, "Action"}}};
    const MediaPtr m = MediaModel::fromWork(work, covers);
    EXPECT_EQ(m->id(), 7);
    EXPECT_EQ(m->name(), "Dune");
    EXPECT_EQ(m->rating(), 4.5);
    EXPECT_EQ(m->status(), StatusEnum::InProgress);
    EXPECT_EQ(m->createdAt(), QDateTime::fromSecsSinceEpoch(1700000000));
    EXPECT_EQ(m->mediaTypeId(), 2);
    EXPECT_EQ(m->mediaTypeName(), "Films");
    EXPECT_EQ(m->review(), "Grand");
    EXPECT_EQ(m->categoriesToString(), "Aventure, Action");
    EXPECT_EQ(m->categories().value(0)->idOrZero(), 3);
    // The address is built from the work's id, the cover's size and its version: 7, 1234 and
    // 1700000500.
    EXPECT_EQ(m->coverSource(), "image://cover/7-1234-v1700000500");

    struct Case {
        const char *label;
        qint64 coverSize;
        std::shared_ptr<CoverStore> store;
    };
    // A cover is shown only when there are stored bytes and a store to register them in; either
    // one missing gives no image and an empty address.
    const Case noCover[] = {{"no stored cover", 0, covers}, {"no cover store", 1234, nullptr}};
    for (const Case &c : noCover) {
        Work bare = work;
        bare.cover.size = c.coverSize;
        const MediaPtr b = MediaModel::fromWork(bare, c.store);
        EXPECT_FALSE(b->hasImage()) << c.label;
        EXPECT_EQ(b->coverSource(), "") << c.label;
    }

    m->setName("Brouillon");
    Work stored = work;
    stored.name = "Dune II";
    // The size stays 1234, so only the version tells the new cover from the old one. The address
    // must change with it, or an image cached under the old address could still be shown.
    stored.cover.version = 1700000900;
    stored.genres = {{1, "Action"}, {3, "Aventure"}};
    m->assignFrom(stored);
    EXPECT_EQ(m->name(), "Dune II");
    EXPECT_EQ(m->categoriesToString(), "Aventure, Action") << "the same genres keep the order shown";
    EXPECT_EQ(m->coverSource(), "image://cover/7-1234-v1700000900");
}

TEST(Domain, PickedFileBytes)
{
    test::TempDatabase t(false);
    MediaForm form;
    EXPECT_FALSE(form.getImageBytes().has_value());
    form.image = t.writeFile("cover.png", QByteArray(3000, 'p'));
    EXPECT_EQ(form.getImageBytes()->size(), 3000);
    // A picked file that cannot be read throws, which keeps it distinct from no file picked, where
    // the result is simply empty.
    form.image = PickedFile{t.dir.filePath("missing.png")};
    EXPECT_THROW(form.getImageBytes(), std::runtime_error);
}

TEST(Domain, DatesAnotherProgramStoredOutOfRangeShowNoDate)
{
    struct Case {
        const char *stored;
        bool shown;
    };
    // The first two values are at the ends of the signed 64-bit range and would overflow when
    // turned from seconds into milliseconds. Text that is not a number gives no date either, while
    // digits held as text are parsed.
    const Case cases[] = {
        {"9223372036854775807", false}, {"-9223372036854775807", false}, {"'hier'", false}, {"''", false},
        {"1700000000", true},           {"'1700000000'", true},
    };
    for (const auto &c : cases) {
        test::TempDatabase t;
        const qint64 id = t.addWork("Oeuvre");
        // The value is spliced into the SQL instead of bound, so the quotes inside a case decide
        // whether SQLite receives a text or a number.
        t->connection().exec(std::string("UPDATE media SET created_at = ") + c.stored);
        SQLite::Statement s(t->connection(), "SELECT * FROM media WHERE id = ?");
        s.bind(1, static_cast<int64_t>(id));
        // The statement must stand on a row before readRow() can read its columns, so the test
        // stops here if the work is not found.
        ASSERT_TRUE(s.executeStep());
        const MediaData d = MediaData::fromRow(readRow(s));
        MediaModel m(id, d.name, {}, 0, StatusEnum::Finished, d.createdAt, 1, "Livres", "", nullptr);
        EXPECT_EQ(!m.createdAtText().isEmpty(), c.shown) << c.stored << " -> " << m.createdAtText().toStdString();
        EXPECT_EQ(!m.lastChangeText().isEmpty(), c.shown) << c.stored;
        if (c.shown) {
            EXPECT_EQ(m.createdAtText(), toFrenchDate(QDateTime::fromSecsSinceEpoch(1700000000)));
        }
    }
    EXPECT_EQ(toFrenchDate(QDateTime()), "");
}
