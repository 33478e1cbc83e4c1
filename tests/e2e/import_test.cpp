// Another service's export dropped on the home screen of the real window:
// the preview, the import, the works in the grid.

#include "filled_library.h"

#include <QMimeData>

#include <gtest/gtest.h>

using namespace talvo;
using talvo::test::waitFor;

using Import = talvo::test::FilledLibrary;

// The row count is the thread through the test: start() leaves 3 rows, the preview must not change
// that, and the confirmed import must bring it to 6.
TEST_F(Import, AFileDroppedOnHomeIsPreviewedThenImportedIntoTheGrid)
{
    start();
    // "Oeuvre 01" is a film of the library: the book gets another title.
    const QString file = writeFile("goodreads_library_export.csv",
                                   "Book Id,Title,Author,My Rating,Exclusive Shelf,Original Publication Year\n"
                                   "1,Solaris,Stanislaw Lem,4,read,1961\n"
                                   "2,Ubik,Philip K. Dick,0,to-read,1969\n"
                                   "3,Oeuvre 01,Quelqu'un,3,read,1990\n"
                                   "4,,Personne,2,read,2000\n");
    // The add sheet offers the import after the media types.
    ASSERT_TRUE(ui->clickName("homeAddButton"));
    ASSERT_TRUE(waitFor([&] { return ui->onScreen(ui->byName("addMediaSheetImport")); }));
    EXPECT_TRUE(ui->byText(QString::fromUtf8("Importer depuis un fichier…")));
    // The entry can be on screen before the sheet reports itself opened, so Escape waits for that
    // property.
    ASSERT_TRUE(waitFor([&] {
        QObject *sheet = ui->window()->findChild<QObject *>("addMediaSheet");
        return sheet && sheet->property("opened").toBool();
    }));
    shot("import-add-sheet");
    ui->key(Qt::Key_Escape);
    // The drop below is aimed at the home view, so the sheet over it has to be gone first.
    ASSERT_TRUE(ui->waitGone("addMediaSheetImport"));

    QQuickItem *homeView = ui->byName("HomeView");
    ASSERT_TRUE(homeView);

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file)});
    ui->drop(homeView, data);
    ASSERT_TRUE(ui->waitName("ImportView"));
    ASSERT_TRUE(ui->waitText(QString::fromUtf8("Format reconnu : Goodreads (bibliothèque)")));
    // Four data rows: the last has no title and is refused, which leaves 3, the unrated to-read
    // one included.
    EXPECT_TRUE(ui->byText(QString::fromUtf8("3 oeuvres à ajouter")));
    EXPECT_TRUE(ui->byText("Livres : 3"));
    // The title is already taken by a film, so the book's author is appended to tell them apart.
    EXPECT_TRUE(ui->byText(QString::fromUtf8("Oeuvre 01 → Oeuvre 01 (Quelqu'un)")));
    EXPECT_TRUE(ui->byNameAndText("importSectionHeading", QString::fromUtf8("Lignes refusées (1)")));
    settle();
    shot("import-preview");
    // Two library works plus the wished-for one that start() adds.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM media").toInt(), 3) << "nothing written before the confirmation";

    // The keyboard starts on "Importer".
    ASSERT_TRUE(waitFor([&] { return focusIn("importButton"); }));
    ui->key(Qt::Key_Return);
    ASSERT_TRUE(ui->waitGone("ImportView"));
    ASSERT_TRUE(ui->waitText(QString::fromUtf8("3 oeuvres importées, 1 ligne refusée.")));
    // 3 rows before plus 3 imported; the refused line adds none.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM media").toInt(), 6);
    // Both works titled "Oeuvre 01" must show, the film under its old title. Ubik, on the to-read
    // shelf, is checked only through the count.
    for (const char *title : {"Solaris", "Oeuvre 01 (Quelqu'un)", "Oeuvre 01"})
        EXPECT_TRUE(waitFor([&] { return ui->byNameAndText("mediaTile", QString::fromUtf8(title)) != nullptr; }))
            << title;
    shot("import-done");
}
