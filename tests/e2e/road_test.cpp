// A user's first run and the road of one work, through the real window.
// Each test starts its own root on folders of its own; several run in one
// process.

#include "fixtures.h"
#include "platform/platform.h"
#include "window_driver.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace talvo;
using talvo::test::UiDriver;
using talvo::test::waitFor;

namespace {

class PickedFiles : public FileDialogService {
public:
    std::optional<QString> next;
    void openFile(const QString &, const QStringList &, std::function<void(std::optional<QString>)> done) override
    {
        const auto answer = next;
        QMetaObject::invokeMethod(
            qApp, [done, answer] { done(answer); }, Qt::QueuedConnection);
    }
};

// No test may start a real browser.
class NoBrowser : public BrowserService {
public:
    bool openUrl(const QUrl &) override { return true; }
};

class Road : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        QDir().mkpath(documents());
        QDir().mkpath(downloads());
        // The real services but the dialog and the browser, on this test's
        // own folders.
        platform.registerDefaults();
        platform.documentsDir = [dir = documents()] { return dir; };
        platform.downloadsDir = [dir = downloads()]() -> std::optional<QString> {
            if (!QDir(dir).exists())
                return std::nullopt;
            return dir;
        };
        dialog = std::make_shared<PickedFiles>();
        platform.fileDialog = dialog;
        platform.browser = std::make_shared<NoBrowser>();
        ui = std::make_unique<UiDriver>(platform);
        ASSERT_TRUE(ui->window());
    }

    QString documents() const { return home.filePath("Documents"); }
    QString downloads() const { return home.filePath("Downloads"); }
    QString databasePath() const { return QDir(documents()).filePath("library.db"); }
    QVariant scalar(const std::string &sql) const { return test::fileScalar(databasePath(), sql); }

    QString writeCover(const QString &name, const QColor &colour = QColor("#7a3b2e"))
    {
        QImage img(120, 180, QImage::Format_RGB32);
        img.fill(colour);
        const QString path = QDir(documents()).filePath("../" + name);
        img.save(path, "PNG");
        return QFileInfo(path).absoluteFilePath();
    }

    // Random pixels do not compress: a 3200 × 3200 PNG of them is 30 MB.
    QString writeNoiseCover(const QString &name)
    {
        QImage img(3200, 3200, QImage::Format_RGB32);
        auto *rng = QRandomGenerator::global();
        for (int y = 0; y < img.height(); ++y)
            rng->fillRange(reinterpret_cast<quint32 *>(img.scanLine(y)), img.width());
        const QString path = QDir(documents()).filePath("../" + name);
        img.save(path, "PNG", 100);
        return QFileInfo(path).absoluteFilePath();
    }

    // Distinct colours inside an item as drawn: a placeholder or an empty box
    // has a few, a drawn photo of noise has many.
    int coloursDrawn(QQuickItem *item)
    {
        const QImage shot = ui->window()->grabWindow();
        const QRect box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).toRect();
        QSet<QRgb> colours;
        for (int y = box.top(); y <= box.bottom(); y += 3)
            for (int x = box.left(); x <= box.right(); x += 3)
                colours.insert(shot.pixel(x, y));
        return int(colours.size());
    }

    // Whether the middle of an item, as drawn, has about that colour.
    bool drawsColour(QQuickItem *item, const QColor &colour)
    {
        if (!item || !item->isVisible())
            return false;
        const QImage shot = ui->window()->grabWindow();
        const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        const QColor drawn = shot.pixelColor(centre);
        return qAbs(drawn.red() - colour.red()) + qAbs(drawn.green() - colour.green()) +
                   qAbs(drawn.blue() - colour.blue()) <
               12;
    }

    // From the welcome screen to the wizard that the empty home opens.
    void passIntroduction()
    {
        const QStringList headlines = {
            QString::fromUtf8("Son propre noyeau d'évaluation d'oeuvres"),
            QString::fromUtf8("L’ajouter à la liste d’envies pour ne pas l’oublier."),
            QString::fromUtf8("Données stockées localement."),
        };
        for (const QString &headline : headlines) {
            ASSERT_TRUE(ui->waitText(headline, 30000)) << headline.toStdString();
            ASSERT_TRUE(ui->clickText("Commencer"));
        }
        ASSERT_TRUE(ui->waitName("addMedia1", 30000)) << "the empty home opens the wizard by itself";
    }

    void next() { ASSERT_TRUE(ui->clickName("mainButton")); }

    // Closes the window and starts the root again on the same file.
    void restart()
    {
        ui.reset();
        ui = std::make_unique<UiDriver>(platform);
        ASSERT_TRUE(ui->window());
    }

    // Opens an action of the detail screen's sheet.
    void openAction(const QString &label)
    {
        ASSERT_TRUE(ui->clickName("moreButton"));
        ASSERT_TRUE(ui->waitName("sheetTitle"));
        ASSERT_TRUE(ui->clickText(label));
    }

    // Confirms an edit screen and comes back to the detail screen.
    void confirmEdit()
    {
        ASSERT_TRUE(ui->clickName("confirmButton"));
        ASSERT_TRUE(ui->waitText("Modifications enregistrée"));
        ASSERT_TRUE(ui->waitName("MediaView"));
    }

    // The wizard's genre, photo and review pages, from the title page on,
    // up to the "Terminer" tap.
    void fillWizard(const QStringList &genres, const QString &cover, const QString &review, int starsUp)
    {
        next();
        ASSERT_TRUE(ui->waitName("addMedia2"));
        for (const QString &genre : genres)
            ASSERT_TRUE(ui->clickText(genre));
        next();
        ASSERT_TRUE(ui->waitName("addMedia3"));
        dialog->next = cover;
        ASSERT_TRUE(ui->clickName("imagePicker"));
        ASSERT_TRUE(ui->waitText("Modifier la photo"));
        next();
        ASSERT_TRUE(ui->waitName("addMedia4"));
        fill("reviewField", review);
        for (int i = 0; i < starsUp; ++i)
            ASSERT_TRUE(ui->clickName("ratePlus"));
        ASSERT_TRUE(ui->waitText("Terminer"));
        next();
    }

    // Types into a field after a click on it, replacing what it held.
    void fill(const QString &field, const QString &text)
    {
        ASSERT_TRUE(ui->clickName(field));
        ui->key(Qt::Key_A, Qt::ControlModifier);
        ui->type(text);
    }

    QTemporaryDir home;
    Platform platform;
    std::shared_ptr<PickedFiles> dialog;
    std::unique_ptr<UiDriver> ui;
};

} // namespace

TEST_F(Road, TwoRootsOpenAtOnceEachKeepToTheirOwnFile)
{
    QTemporaryDir otherHome;
    Platform other = platform;
    other.documentsDir = [dir = otherHome.path()] { return dir; };
    UiDriver second(other);
    ASSERT_TRUE(second.window());
    const QString otherFile = QDir(otherHome.path()).filePath("library.db");
    const auto seeded = [&] {
        try {
            return test::fileScalar(otherFile, "SELECT COUNT(*) FROM media_types").toInt() == 7;
        } catch (const std::exception &) {
            return false; // not created yet
        }
    };
    ASSERT_TRUE(waitFor(seeded)) << "the second root seeds its own file";
    // The introduction ends by itself after its three pages' time; held
    // still, the second window can only leave it if the first one's
    // actions reach it.
    ASSERT_TRUE(second.waitName("WelcomeView", 30000));
    QObject *welcome = nullptr;
    for (QObject *o : second.window()->findChildren<QObject *>(QStringLiteral("WelcomeView")))
        if (o->metaObject()->indexOfMethod("pauseProgress()") >= 0)
            welcome = o;
    ASSERT_TRUE(welcome && QMetaObject::invokeMethod(welcome, "pauseProgress"));

    passIntroduction(); // in the first window only
    EXPECT_EQ(scalar("SELECT intro FROM users").toInt(), 1);
    EXPECT_EQ(test::fileScalar(otherFile, "SELECT intro FROM users").toInt(), 0);
    EXPECT_TRUE(second.waitText("Commencer")) << "the second window still shows its introduction";
    EXPECT_FALSE(second.byName("addMedia1"));
}

TEST_F(Road, FirstRunAddsAFirstWorkAndTheNextStartGoesHome)
{
    passIntroduction();
    EXPECT_EQ(scalar("SELECT intro FROM users").toInt(), 1);
    EXPECT_EQ(ui->byName("closeButton"), nullptr) << "a first work has to be added";
    EXPECT_TRUE(ui->byText("Type")) << "the first-run form asks for the type";

    // 101 UTF-16 units (99 letters and an emoji) are refused under the
    // field, with the reason a person who counted 100 characters needs.
    const QString tooLong = QString(99, 'a') + QString::fromUtf8("🎬");
    fill("titleField", tooLong);
    next();
    EXPECT_TRUE(ui->waitText(QString::fromUtf8(
        "Le titre ne peut pas dépasser 100 caractères (un emoji ou certains signes en comptent deux)")));
    EXPECT_TRUE(ui->byName("addMedia1"));

    // Quotes, wildcards and an emoji go through as typed.
    const QString title = QString::fromUtf8("L'Été \"100%\" _Ω_ 🎬");
    fill("titleField", title);
    ASSERT_TRUE(ui->clickText("Films"));
    const QString cover = writeCover("affiche.png");
    fillWizard({"Drame", "Action"}, cover, "Un huis clos parfait.", 2);

    ASSERT_TRUE(ui->waitText("Ajouté à la liste des oeuvres"));
    EXPECT_TRUE(ui->waitName("snackbarThumbnail"));
    EXPECT_EQ(scalar("SELECT name FROM media").toString(), title);
    EXPECT_EQ(scalar("SELECT rating FROM media").toDouble(), 3.0);
    EXPECT_EQ(scalar("SELECT status FROM media").toInt(), 0);
    EXPECT_EQ(scalar("SELECT media_type_id FROM media").toInt(), 2);
    EXPECT_EQ(scalar("SELECT review FROM media").toString(), "Un huis clos parfait.");
    EXPECT_EQ(scalar("SELECT image FROM media").toByteArray(), test::readFile(cover));
    EXPECT_EQ(
        scalar("SELECT group_concat(category_id) FROM (SELECT category_id FROM media_category ORDER BY 1)").toString(),
        "1,2");

    // The bubble opens the new work.
    ASSERT_TRUE(ui->clickName("snackbarBubble"));
    ASSERT_TRUE(ui->waitName("MediaView"));
    EXPECT_TRUE(ui->waitText(title));
    EXPECT_TRUE(ui->waitText(QString::fromUtf8("Terminée")));
    EXPECT_TRUE(ui->scrollToText("Action, Drame")) << "genres are listed in the order of their ids";
    EXPECT_TRUE(ui->scrollToText("Un huis clos parfait."));
    ASSERT_TRUE(ui->clickName("backButton"));
    ASSERT_TRUE(ui->waitName("mediaTile"));
    EXPECT_TRUE(ui->byNameAndText("mediaTile", title));

    // The next start skips the introduction and the wizard.
    restart();
    ASSERT_TRUE(ui->waitName("HomeView", 30000));
    ASSERT_TRUE(ui->waitName("mediaTile"));
    EXPECT_TRUE(ui->byNameAndText("mediaTile", title));
    EXPECT_FALSE(ui->byText("Commencer"));
    EXPECT_FALSE(ui->byName("addMedia1"));
}

TEST_F(Road, OneWorkFromTheAddSheetToItsDeletionThenExport)
{
    passIntroduction();
    fill("titleField", "Dune");
    next();
    next();
    next();
    ASSERT_TRUE(ui->waitText("Terminer"));
    next();
    ASSERT_TRUE(ui->waitText("Ajouté à la liste des oeuvres"));
    ASSERT_TRUE(ui->waitName("mediaTile"));

    // The road of one work: add sheet, "Films", every page filled.
    ASSERT_TRUE(ui->clickName("homeAddButton"));
    ASSERT_TRUE(ui->clickText("Films"));
    ASSERT_TRUE(ui->waitName("addMedia1"));
    EXPECT_TRUE(ui->waitName("closeButton")) << "later works can be given up";
    fill("titleField", "Le Samouraï");
    fillWizard({"Thriller"}, writeCover("samourai.png"), "Froid et précis.", 4);
    // The first work's message may still be up: wait for this one's row.
    ASSERT_TRUE(
        waitFor([&] { return scalar("SELECT COUNT(*) FROM media WHERE name = 'Le Samouraï'").toInt() == 1; }, 15000));
    ASSERT_TRUE(ui->waitText("Ajouté à la liste des oeuvres"));
    EXPECT_EQ(scalar("SELECT media_type_id FROM media WHERE name = 'Le Samouraï'").toInt(), 2);
    EXPECT_EQ(scalar("SELECT rating FROM media WHERE name = 'Le Samouraï'").toDouble(), 5.0);
    ASSERT_TRUE(ui->clickName("snackbarBubble"));
    ASSERT_TRUE(ui->waitName("MediaView"));
    ASSERT_TRUE(ui->waitText("Le Samouraï"));
    ASSERT_TRUE(ui->clickName("backButton"));

    // The newest work is the first tile of the grid.
    ASSERT_TRUE(waitFor([&] { return ui->allByName("mediaTile").size() == 2; }));
    const auto tiles = ui->allByName("mediaTile");
    EXPECT_TRUE(ui->byNameAndText("mediaTile", "Le Samouraï") == tiles.first());

    // Each aspect changed from the detail screen.
    ui->click(tiles.first());
    ASSERT_TRUE(ui->waitName("MediaView"));

    openAction("Modifier le titre");
    ASSERT_TRUE(ui->waitName("UpdateTitleView"));
    fill("titleField", QString(101, 'z'));
    ASSERT_TRUE(ui->clickName("confirmButton"));
    EXPECT_TRUE(ui->waitText("Le titre ne peut pas dépasser 100 caractères"));
    fill("titleField", "Dune");
    ASSERT_TRUE(ui->clickName("confirmButton"));
    EXPECT_TRUE(ui->waitText("Une autre oeuvre porte déjà ce titre"));
    EXPECT_TRUE(ui->byName("UpdateTitleView")) << "a taken title keeps the screen open";
    fill("titleField", "Le Samouraï (1967)");
    confirmEdit();
    EXPECT_TRUE(ui->waitText("Le Samouraï (1967)"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM media WHERE name = 'Le Samouraï (1967)'").toInt(), 1);

    openAction("Modifier le statut");
    ASSERT_TRUE(ui->waitName("UpdateStatusView"));
    ASSERT_TRUE(ui->clickText("Abandonnee"));
    confirmEdit();
    EXPECT_TRUE(ui->waitText("Abandonnee"));
    EXPECT_EQ(scalar("SELECT status FROM media WHERE name = 'Le Samouraï (1967)'").toInt(), 2);

    openAction("Modifier le/les genre(s)");
    ASSERT_TRUE(ui->waitName("UpdateCategoryView"));
    ASSERT_TRUE(ui->clickText("Thriller"));
    ASSERT_TRUE(ui->clickText("Historique"));
    confirmEdit();
    EXPECT_TRUE(ui->scrollToText("Historique"));
    EXPECT_EQ(scalar("SELECT categories.name FROM categories JOIN media_category ON category_id = categories.id "
                     "JOIN media ON media.id = media_id WHERE media.name = 'Le Samouraï (1967)'")
                  .toString(),
              "Historique");

    openAction("Modifier l'image");
    ASSERT_TRUE(ui->waitName("UpdateImage"));
    const QString other = writeCover("samourai2.png", QColor("#1d4f7a"));
    dialog->next = other;
    ASSERT_TRUE(ui->clickName("imagePicker"));
    ASSERT_TRUE(waitFor([&] { return ui->byName("imagePickerImage"); }));
    confirmEdit();
    EXPECT_EQ(scalar("SELECT image FROM media WHERE name = 'Le Samouraï (1967)'").toByteArray(), test::readFile(other));
    ASSERT_TRUE(ui->waitName("MediaView"));
    EXPECT_TRUE(waitFor([&] { return drawsColour(ui->byName("detailCover"), QColor("#1d4f7a")); }, 10000))
        << "the detail screen draws the new cover, not the old one";

    openAction("Modifier l'évaluation");
    ASSERT_TRUE(ui->waitName("UpdateReview"));
    ASSERT_TRUE(ui->clickName("rateMinus"));
    fill("reviewField", "Sans un mot.");
    confirmEdit();
    EXPECT_TRUE(ui->scrollToText("Sans un mot."));
    EXPECT_EQ(scalar("SELECT rating FROM media WHERE name = 'Le Samouraï (1967)'").toDouble(), 4.0);

    // A wished-for work, then reviewed into the library from the wishlist.
    ASSERT_TRUE(ui->clickName("backButton"));
    ASSERT_TRUE(ui->clickName("homeAddButton"));
    ASSERT_TRUE(ui->clickText("Livres"));
    ASSERT_TRUE(ui->waitName("addMedia1"));
    ASSERT_TRUE(ui->clickText("Envie"));
    fill("titleField", "Les Misérables");
    next();
    next();
    ASSERT_TRUE(ui->waitText("Terminer"));
    next();
    ASSERT_TRUE(ui->waitText("Ajouté à la liste des envies"));
    EXPECT_EQ(scalar("SELECT status FROM media WHERE name = 'Les Misérables'").toInt(), 3);
    ASSERT_TRUE(ui->clickName("menuWishlist"));
    ASSERT_TRUE(ui->waitText("Les Misérables"));
    ASSERT_TRUE(ui->clickName("wishlistItemReview"));
    ASSERT_TRUE(ui->waitName("UpdateWishlist"));
    ASSERT_TRUE(ui->clickText("En cours"));
    fill("reviewField", "Tome 1 fini.");
    ASSERT_TRUE(ui->clickText("Confirmer l'avis"));
    ASSERT_TRUE(ui->waitGone("UpdateWishlist"));
    EXPECT_TRUE(
        waitFor([this] { return scalar("SELECT status FROM media WHERE name = 'Les Misérables'").toInt() == 1; }));
    EXPECT_TRUE(ui->waitGone("wishlistItem")) << "it left the wishlist";
    ASSERT_TRUE(ui->clickName("menuLibrary"));
    EXPECT_TRUE(waitFor([&] { return ui->byNameAndText("mediaTile", "Les Misérables"); }));

    // Found by search (case of ASCII letters ignored), opened, deleted.
    ASSERT_TRUE(ui->clickName("homeSearchButton"));
    ASSERT_TRUE(ui->waitName("SearchView"));
    ASSERT_TRUE(ui->clickName("searchField"));
    ui->type("SAMOURA");
    ASSERT_TRUE(ui->waitName("searchTitle"));
    ASSERT_TRUE(ui->clickText("Le Samouraï (1967)"));
    ASSERT_TRUE(ui->waitName("MediaView"));
    openAction("Supprimer cette évaluation");
    ASSERT_TRUE(ui->clickName("deleteDialogConfirm"));
    ASSERT_TRUE(ui->waitName("SearchView")) << "the detail screen closes";
    EXPECT_TRUE(waitFor([&] { return !ui->byText("Le Samouraï (1967)"); })) << "and the results forget it";
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM media WHERE name LIKE 'Le Samoura%'").toInt(), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM media").toInt(), 2);
    ASSERT_TRUE(ui->clickName("searchBackButton"));
    ASSERT_TRUE(ui->waitName("HomeView"));
    EXPECT_TRUE(waitFor([&] { return ui->allByName("mediaTile").size() == 2; }));
    EXPECT_FALSE(ui->byNameAndText("mediaTile", "Le Samouraï (1967)"));

    // Export: a tap on the product name copies the file to the downloads.
    const QDateTime before = QDateTime::currentDateTime();
    ASSERT_TRUE(ui->clickName("homeTitle"));
    ASSERT_TRUE(waitFor([&] {
        auto *bar = ui->byName("messageBarText");
        return bar && bar->property("text").toString().startsWith(QString::fromUtf8("Export réussi : "));
    }));
    const QString message = ui->byName("messageBarText")->property("text").toString();
    const QString copy = message.mid(QString::fromUtf8("Export réussi : ").size());
    EXPECT_EQ(QFileInfo(copy).absolutePath(), QFileInfo(downloads()).absoluteFilePath());
    // Named after the local time of the tap, numbers without leading zeros.
    QStringList names;
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);
    for (QDateTime t = before.addSecs(-1); t <= after; t = t.addSecs(1))
        names << QStringLiteral("library_export_%1%2%3_%4%5%6.db")
                     .arg(t.date().year())
                     .arg(t.date().month())
                     .arg(t.date().day())
                     .arg(t.time().hour())
                     .arg(t.time().minute())
                     .arg(t.time().second());
    EXPECT_TRUE(names.contains(QFileInfo(copy).fileName())) << copy.toStdString();
    EXPECT_EQ(test::readFile(copy), test::readFile(databasePath()));
}

TEST_F(Road, AThirtyMegabyteCoverIsStoredWholeAndDrawn)
{
    const QString cover = writeNoiseCover("panorama.png");
    ASSERT_GE(QFileInfo(cover).size(), 30'000'000);
    passIntroduction();
    fill("titleField", "Panorama");
    fillWizard({}, cover, "Immense.", 0);
    // A second tap while the cover is read lands on a busy button (or on no
    // wizard at all once it is done): the work is stored once.
    ui->clickName("mainButton");
    ASSERT_TRUE(ui->waitText("Ajouté à la liste des oeuvres"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM media").toInt(), 1);
    EXPECT_EQ(scalar("SELECT image FROM media").toByteArray(), test::readFile(cover)) << "stored whole";
    // The confirmation shows the cover, decoded small.
    EXPECT_TRUE(waitFor([&] { return coloursDrawn(ui->byName("snackbarThumbnail")) > 20; }, 30000));

    // The window goes on answering while the cover is decoded for the
    // detail screen, and the photo shows there.
    ASSERT_TRUE(ui->clickName("snackbarBubble"));
    ASSERT_TRUE(ui->waitName("detailCover"));
    EXPECT_TRUE(waitFor([&] { return coloursDrawn(ui->byName("detailCover")) > 100; }, 30000));
    ASSERT_TRUE(ui->clickName("backButton"));
    ASSERT_TRUE(ui->waitName("mediaTile"));
    EXPECT_TRUE(waitFor([&] { return coloursDrawn(ui->byName("mediaTile")) > 100; }, 30000));
}

TEST_F(Road, CoversThatDoNotDecodeAreStoredAndTheAppGoesOn)
{
    const QByteArray jpeg = test::encodedImage(QSize(60, 90), Qt::darkGreen, "JPEG");
    struct Case {
        const char *title;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"Pas une image", QByteArray("Ceci n'est pas une image.\n").repeated(40)},
        {"JPEG tronqué", jpeg.left(jpeg.size() / 2)},
    };

    passIntroduction();
    bool first = true;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        const QString title = QString::fromUtf8(c.title);
        const QString path = QDir(documents()).filePath(QStringLiteral("../cover.jpg"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.bytes);
        f.close();
        if (!first) {
            ASSERT_TRUE(ui->clickName("homeAddButton"));
            ASSERT_TRUE(ui->clickText("Films"));
            ASSERT_TRUE(ui->waitName("addMedia1"));
        }
        first = false;
        fill("titleField", title);
        fillWizard({}, QFileInfo(path).absoluteFilePath(), "", 0);
        // The previous work's message may still be up: wait for this one's row.
        ASSERT_TRUE(waitFor(
            [&] {
                return scalar(QStringLiteral("SELECT COUNT(*) FROM media WHERE name = '%1'").arg(title).toStdString())
                           .toInt() == 1;
            },
            15000));
        ASSERT_TRUE(ui->waitText("Ajouté à la liste des oeuvres"));
        EXPECT_EQ(
            scalar(QStringLiteral("SELECT image FROM media WHERE name = '%1'").arg(title).toStdString()).toByteArray(),
            c.bytes);
        // The detail screen opens and closes as for any work.
        ASSERT_TRUE(ui->clickName("snackbarBubble"));
        ASSERT_TRUE(ui->waitName("MediaView"));
        EXPECT_TRUE(ui->waitText(title));
        ASSERT_TRUE(ui->clickName("backButton"));
        ASSERT_TRUE(ui->waitName("HomeView"));
    }
    EXPECT_TRUE(waitFor([&] { return ui->allByName("mediaTile").size() == 2; }));

    // A picked file removed before "Terminer": nothing is stored and the
    // wizard stays on its last page with what was entered.
    ASSERT_TRUE(ui->clickName("homeAddButton"));
    ASSERT_TRUE(ui->clickText("Films"));
    ASSERT_TRUE(ui->waitName("addMedia1"));
    fill("titleField", "Perdu");
    const QString gone = writeCover("perdu.png");
    next();
    next();
    dialog->next = gone;
    ASSERT_TRUE(ui->clickName("imagePicker"));
    ASSERT_TRUE(ui->waitText("Modifier la photo"));
    next();
    ASSERT_TRUE(ui->waitName("addMedia4"));
    fill("reviewField", "Toujours là");
    ASSERT_TRUE(QFile::remove(gone));
    next();
    EXPECT_TRUE(ui->waitText("Toujours là"));
    EXPECT_TRUE(ui->byName("addMedia4"));
    EXPECT_TRUE(ui->byText("Terminer"));
    EXPECT_FALSE(ui->byText("Ajouté à la liste des oeuvres"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM media WHERE name = 'Perdu'").toInt(), 0);
}
