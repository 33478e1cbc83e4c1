// The Bilan's state holder over the small library of bilan_library.h: the
// periods and the one shown first, the French words of its figures and of
// each bar and cell for assistive tools, and the picture saved in Downloads.

#include "bilan_library.h"
#include "fixtures.h"

#include "models/media_model.h"
#include "providers/bilan_provider.h"
#include "providers/bilan_texts.h"

#include <QDir>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace talvo;
using talvo::test::waitFor;

namespace {

// The provider is declared last, so it is destroyed first, while the database and the folder it
// was given still exist. One of its callbacks keeps the address of this struct, so a Bilan must
// stay where it was built.
struct Bilan {
    test::TempDatabase db;
    QTemporaryDir downloads;
    // Read anew on each call of the callback below: a test can take the folder away after the
    // provider is built.
    bool hasDownloads = true;
    std::unique_ptr<BilanProvider> provider;

    Bilan()
    {
        test::fillBilanLibrary(db);
        Platform platform;
        // This path is copied into the callback, while the next callback goes through `this` to
        // see the flag as it stands when a picture is saved.
        platform.documentsDir = [dir = db.dir.path()] { return dir; };
        platform.downloadsDir = [this]() -> std::optional<QString> {
            if (!hasDownloads)
                return std::nullopt;
            return downloads.path();
        };
        provider = std::make_unique<BilanProvider>(*db, db.covers, platform);
    }

    bool open()
    {
        provider->open();
        // Both flags are needed: on a second open() the first may still be true from the earlier
        // read, and only the other tells that the new one is over.
        return waitFor([&] { return provider->loaded() && !provider->loading(); });
    }

    QString saved(const QImage &image)
    {
        // The spy exists before the save starts, so a message sent during the call itself is
        // counted too.
        QSignalSpy said(provider.get(), &BilanProvider::messageRequested);
        provider->saveImage(image);
        // With no message in time, or with more than one, the empty text returned matches none of
        // the sentences the tests expect.
        if (!waitFor([&] { return said.count() == 1; }))
            return {};
        return said.first().first().toString();
    }
};

// An item without the key gives an empty string, so the list keeps its length and a comparison
// shows which item lacks its words.
QStringList names(const QVariantList &items)
{
    QStringList out;
    for (const QVariant &i : items)
        out << i.toMap().value("accessibleName").toString();
    return out;
}

// It looks like a plain space in the source and in a failure's output, yet the two compare
// unequal.
const QString nbsp = QString(QChar(0x00A0));

} // namespace

TEST(BilanTexts, FrenchNumbersMonthsAndDays)
{
    EXPECT_EQ(bilan::works(1234), "1" + nbsp + "234 oeuvres");
    // French keeps the singular for zero as for one.
    EXPECT_EQ(bilan::works(0), "0 oeuvre");
    EXPECT_EQ(bilan::works(1), "1 oeuvre");
    // One decimal is kept, after a comma: 3.84 gives 3,8. The plural starts at two, so 1.5 just
    // below stays singular.
    EXPECT_EQ(bilan::stars(3.84), "3,8 étoiles");
    EXPECT_EQ(bilan::stars(1.5), "1,5 étoile");
    EXPECT_EQ(bilan::wholeStars(1), "1 étoile");
    EXPECT_EQ(bilan::columnName(2024, 3, 12), "2024, mars : 12 oeuvres");
    // Without a year the second argument is itself a year; with one, as just above, it is a month
    // from 1 to 12.
    EXPECT_EQ(bilan::columnName(std::nullopt, 2024, 1), "2024 : 1 oeuvre");
    EXPECT_EQ(bilan::dayName(QDate(2024, 8, 1), 2), "1 août 2024 : 2 oeuvres");
    EXPECT_EQ(bilan::busiestDayText(QDate(2024, 3, 5), 2), "Jour le plus rempli : mardi 5 mars, 2 oeuvres");
    // The last day is the first plus the length less one: 5 + 3 - 1 = 7. The month is written once
    // when both ends share it.
    EXPECT_EQ(bilan::longestRunText(QDate(2024, 3, 5), 3), "Plus longue série : 3 jours de suite, du 5 au 7 mars");
    // Four days from 30 January end on 2 February, so each end carries its own month.
    EXPECT_EQ(bilan::longestRunText(QDate(2024, 1, 30), 4),
              "Plus longue série : 4 jours de suite, du 30 janvier au 2 février");
    // A run of a single day has no range and drops "de suite".
    EXPECT_EQ(bilan::longestRunText(QDate(2024, 3, 9), 1), "Plus longue série : 1 jour, le 9 mars");
    EXPECT_EQ(bilan::imageFileName(2024), "bilan_2024.png");
    EXPECT_EQ(bilan::imageFileName(std::nullopt), "bilan_tout.png");
}

TEST(BilanProvider, ShowsTheLatestYearAndWordsEveryFigure)
{
    Bilan b;
    ASSERT_TRUE(b.open());
    // The current year holds no work here: the latest one comes first.
    QStringList periods;
    for (const QVariant &p : b.provider->periods())
        periods << p.toMap().value("label").toString();
    // The chip for all years comes first, then the years from the latest down; stepPeriod() below
    // follows this order.
    EXPECT_EQ(periods, (QStringList{"Tout", "2024", "2023"}));
    EXPECT_EQ(b.provider->year(), 2024);
    EXPECT_EQ(b.provider->title(), "Bilan 2024");

    const QVariantMap counts = b.provider->counts();
    // Wishes are counted apart: the 6 works here and the 1 wish below make the 7 works of the
    // year.
    EXPECT_EQ(counts.value("libraryText").toString(), "6 oeuvres");
    EXPECT_EQ(counts.value("desiredText").toString(), "1 envie");
    // The ratings listed further down are 5, 5, 4 and 3: 17 / 4 = 4.25, shown as 4,3. The two
    // works without a rating are left out of the divisor.
    EXPECT_EQ(counts.value("ratingText").toString(), "Note moyenne : 4,3 étoiles (4 oeuvres notées)");
    EXPECT_EQ(counts.value("reviewsText").toString(), "2 critiques · 5 mots");
    // Finished, in progress, abandoned, wished for: the first three add up to the 6 works of the
    // library, the last is the wish.
    EXPECT_EQ(b.provider->figuresByStatus(), (QList<int>{4, 1, 1, 1}));
    EXPECT_EQ(names(b.provider->types()), (QStringList{"Livres : 3 oeuvres", "Films : 3 oeuvres · 1 envie"}));

    const QVariantList columns = b.provider->columns();
    // Months without works keep their column, so the index is the month less one and March is
    // columns[2].
    ASSERT_EQ(columns.size(), 12);
    EXPECT_EQ(columns[2].toMap().value("accessibleName").toString(), "2024, mars : 5 oeuvres");
    EXPECT_EQ(columns[2].toMap().value("description").toString(), "2 Livres, 3 Films");
    EXPECT_EQ(columns[0].toMap().value("accessibleName").toString(), "2024, janvier : 0 oeuvre");
    EXPECT_EQ(b.provider->columnMax(), 5);

    // 2024 is a leap year. The index counts from 1 January as 0: 31 + 29 days come before March,
    // so 5 March is 60 + 4 = 64.
    ASSERT_EQ(b.provider->calendarNames().size(), 366);
    EXPECT_EQ(b.provider->calendarNames()[64], "5 mars 2024 : 2 oeuvres");
    EXPECT_EQ(b.provider->calendarNames()[0], "1 janvier 2024 : 0 oeuvre");
    EXPECT_EQ(b.provider->calendarLevels()[64], 4);
    // In equal steps, one work out of two would only reach level 2 of 4.
    EXPECT_EQ(b.provider->calendarLevels()[65], 3) << "one work of a busiest day of two, on a log scale";
    EXPECT_EQ(b.provider->calendarLevels()[1], 0);
    EXPECT_EQ(b.provider->calendarOffset(), 0) << "the 1st of January 2024 is a Monday";
    EXPECT_EQ(b.provider->busiestDayText(), "Jour le plus rempli : mardi 5 mars, 2 oeuvres");
    EXPECT_EQ(b.provider->longestRunText(), "Plus longue série : 3 jours de suite, du 5 au 7 mars");

    // Each rating has its row even at zero, and the unrated works close the list: 2 + 1 + 1 + 0 +
    // 0 + 2 is again the 6 works of the library.
    EXPECT_EQ(names(b.provider->ratings()),
              (QStringList{"5 étoiles : 2 oeuvres", "4 étoiles : 1 oeuvre", "3 étoiles : 1 oeuvre",
                           "2 étoiles : 0 oeuvre", "1 étoile : 0 oeuvre", "Sans note : 2 oeuvres"}));
    // Three ratings averaging 4,7 here are 5, 5 and 4: 14 / 3 = 4.67. A round average keeps its
    // decimal, as 5,0 shows.
    EXPECT_EQ(names(b.provider->genres()), (QStringList{"Action : 3 oeuvres, note moyenne 4,7 étoiles",
                                                        "Drame : 2 oeuvres, note moyenne 5,0 étoiles"}));
    QStringList favourites;
    for (const QVariant &f : b.provider->favourites())
        favourites << qobject_cast<MediaModel *>(f.value<QObject *>())->name();
    EXPECT_EQ(favourites, (QStringList{"F", "D", "B", "A"}));

    const QVariantList statuses = b.provider->statuses();
    ASSERT_EQ(statuses.size(), 2);
    // The second row is the films. Their three works and one wish match the line of types() above,
    // so the whole of the year's single finished-in-progress-abandoned split differs from it only
    // by the books, all three finished.
    EXPECT_EQ(names(statuses[1].toMap().value("cells").toList()),
              (QStringList{"Films, Terminée : 1 oeuvre", "Films, En cours : 1 oeuvre", "Films, Abandonnee : 1 oeuvre",
                           "Films, Envie : 1 oeuvre"}));
}

TEST(BilanProvider, PeriodsChangeWithoutReadingTheFileAgain)
{
    Bilan b;
    ASSERT_TRUE(b.open());
    QSignalSpy changed(b.provider.get(), &BilanProvider::changed);
    // A year that is not among the chips is refused and the period shown stays.
    EXPECT_FALSE(b.provider->setYear(2019)) << "a year without works";
    EXPECT_EQ(b.provider->year(), 2024);
    // A step of +1 goes one chip to the right, from 2024 to 2023, thus back in time.
    EXPECT_TRUE(b.provider->stepPeriod(1));
    EXPECT_EQ(b.provider->year(), 2023);
    // Checked with no wait in between: changing the period must not have started a read.
    EXPECT_FALSE(b.provider->loading());
    EXPECT_FALSE(b.provider->stepPeriod(1)) << "2023 is the last chip";
    // Zero stands for all years together; the columns are then years instead of months, and the
    // calendar, drawn for one year, is empty.
    EXPECT_TRUE(b.provider->setYear(0));
    EXPECT_EQ(b.provider->title(), "Bilan de toutes les années");
    EXPECT_EQ(names(b.provider->columns()), (QStringList{"2023 : 1 oeuvre", "2024 : 6 oeuvres"}));
    EXPECT_TRUE(b.provider->calendarNames().isEmpty());
    // Two calls above changed the period. Only a lower bound is checked, so more signals than that
    // are accepted.
    EXPECT_GE(changed.count(), 2);

    // Read again (back from a work's screen), the period chosen stays.
    b.provider->load();
    ASSERT_TRUE(waitFor([&] { return !b.provider->loading(); }));
    EXPECT_EQ(b.provider->year(), 0);
    // A year whose works are all wished for has counts but no chart.
    b.db.addWork("Souhait", 3, test::localSeconds(2021, 5, 1));
    // The work was added behind the provider's back: 2021 becomes a period it accepts only once
    // the file is read again.
    ASSERT_TRUE(b.open());
    ASSERT_TRUE(b.provider->setYear(2021));
    // The wish alone keeps the period from being empty, while the library, which leaves wishes
    // out, has nothing to draw.
    EXPECT_FALSE(b.provider->isEmpty());
    EXPECT_TRUE(b.provider->libraryEmpty());
    EXPECT_EQ(b.provider->emptyText(),
              "Aucune oeuvre terminée, en cours ou abandonnée en 2021 : seulement des envies.");
}

TEST(BilanProvider, AnEmptyLibraryShowsASentence)
{
    test::TempDatabase db;
    // A Platform with no callback set is enough here, since no picture is saved.
    BilanProvider p(*db, db.covers, Platform{});
    p.open();
    ASSERT_TRUE(waitFor([&] { return p.loaded() && !p.loading(); }));
    // Only the chip for all years is left, so the period falls back to 0.
    EXPECT_EQ(p.periods().size(), 1);
    EXPECT_EQ(p.year(), 0);
    EXPECT_TRUE(p.isEmpty());
    EXPECT_EQ(p.emptyText(), "Aucune oeuvre pour l'instant : le bilan se remplira avec les oeuvres ajoutées.");
}

TEST(BilanProvider, SavesThePictureInDownloadsAsTheExportsSay)
{
    Bilan b;
    ASSERT_TRUE(b.open());
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QString target = QDir(b.downloads.path()).filePath("bilan_2024.png");
    EXPECT_EQ(b.saved(image), "Export réussi : " + target);
    // Reading the file back shows that it decodes as a picture and kept its size, which its mere
    // presence would not.
    EXPECT_EQ(QImage(target).size(), QSize(40, 30));

    // The change of period changes the file's name too, so the refused save is looked for under a
    // name that the first one did not use.
    b.provider->setYear(0);
    EXPECT_EQ(b.saved(QImage()), "Erreur lors de l'export : l'image du bilan n'a pas pu être dessinée");
    EXPECT_FALSE(QFile::exists(QDir(b.downloads.path()).filePath("bilan_tout.png")));

    // The picture is valid again, so the missing folder is the only reason left for the refusal.
    b.hasDownloads = false;
    EXPECT_EQ(b.saved(image), "Impossible de trouver le dossier de téléchargements");
    // The flag must come down after a failure as well, or the screen would go on showing a save
    // under way.
    EXPECT_FALSE(b.provider->savingImage());
}

// A Bilan that cannot be read says why in its own place, once: the failure is
// told through the channel with its kind, and taken there, so no bubble
// repeats it; once the file is free again the figures come.
TEST(BilanProvider, AFigureReadThatFailsIsToldOnceInItsOwnPlace)
{
    // Bilan only lends its filled database here. The provider under test is built apart because it
    // needs an error channel.
    Bilan b;
    ErrorChannel errors(nullptr);
    Platform platform;
    platform.documentsDir = [dir = b.db.dir.path()] { return dir; };
    BilanProvider provider(*b.db, b.db.covers, platform, &errors);
    QSignalSpy raised(&errors, &ErrorChannel::raised);
    {
        // The inner block sets how long the file stays locked: the holder lets go at its closing
        // brace, before the second open().
        test::ExclusiveHolder holder(b.db.path);
        ASSERT_TRUE(holder.held());
        provider.open();
        // The limit is raised because a held lock may be waited for before the read gives up.
        ASSERT_TRUE(waitFor([&] { return !provider.loading() && !provider.loadError().isEmpty(); }, 30000));
    }
    EXPECT_TRUE(provider.loadError().contains("le bilan n'a pas pu être lu")) << provider.loadError().toStdString();
    ASSERT_EQ(raised.count(), 1);
    EXPECT_EQ(raised.first().first().value<ErrorKind>(), ErrorKind::Busy);
    // One signal was raised, yet nothing is left queued: the provider took the message back to
    // show it itself.
    EXPECT_FALSE(errors.pending()) << "taken by the screen: no bubble repeats it";

    // The same provider is opened again, so this also checks that the former error is cleared by a
    // read that succeeds.
    provider.open();
    ASSERT_TRUE(waitFor([&] { return provider.loaded() && !provider.loading(); }, 30000));
    EXPECT_TRUE(provider.loadError().isEmpty());
}
