// The keyboard, cover drops and pastes, through the real window: each test
// starts a root of its own on a library already filled.

#include "filled_library.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QRegularExpression>

#include <SQLiteCpp/SQLiteCpp.h>

#include <gtest/gtest.h>

using namespace talvo;
using talvo::test::oneTurnAndFrame;
using talvo::test::UiDriver;
using talvo::test::waitFor;

namespace {

using Keys = talvo::test::FilledLibrary;

} // namespace

// Each case opens something from the home screen, presses one key, then checks that the top item
// went away and that what lay under it is still there. The cases run one after another in the same
// window, so each must end on a clear home screen.
TEST_F(Keys, EscapeClosesWhatIsOnTopAndAltLeftGoesBack)
{
    start();
    struct Case {
        const char *what;
        // An ASSERT inside one of these functions leaves that function and not the test. The wait
        // for `gone` right after the call is what stops the test when the opening failed.
        std::function<void()> open; // from the home screen
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char *gone;  // shown before the key, not after
        const char *stays; // still shown after the key
    };
    const Case cases[] = {
        {"the add sheet", [&] { ASSERT_TRUE(ui->clickName("homeAddButton")); }, Qt::Key_Escape, Qt::NoModifier,
         "addMediaSheetHeading", "HomeView"},
        {"a pushed screen", [&] { ASSERT_TRUE(ui->clickName("homeSearchButton")); }, Qt::Key_Escape, Qt::NoModifier,
         "SearchView", "HomeView"},
        {"a pushed screen, Alt+Left", [&] { openDetail("Oeuvre 02"); }, Qt::Key_Left, Qt::AltModifier, "MediaView",
         "HomeView"},
        {"a choice page", [&] { ASSERT_TRUE(ui->clickName("statusChip")); }, Qt::Key_Escape, Qt::NoModifier,
         "filterPage", "HomeView"},
        {"the delete dialog",
         [&] {
             // The dialog is two steps above the detail screen: the action sheet opens first, then
             // the dialog over it. One Escape must take away the dialog alone and leave MediaView.
             openDetail("Oeuvre 02");
             ASSERT_TRUE(ui->clickName("moreButton"));
             ASSERT_TRUE(ui->clickText(QString::fromUtf8("Supprimer cette évaluation")));
         },
         Qt::Key_Escape, Qt::NoModifier, "deleteDialogConfirm", "MediaView"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.open();
        ASSERT_TRUE(ui->waitName(c.gone));
        ui->key(c.key, c.modifiers);
        EXPECT_TRUE(ui->waitGone(c.gone));
        EXPECT_TRUE(ui->waitName(c.stays));
        // Back to the home screen for the next case (the action sheet
        // stays open under the dialog).
        for (int i = 0; i < 3 && !ui->waitName("HomeView", 1000); ++i)
            ui->key(Qt::Key_Escape);
        ASSERT_TRUE(ui->waitName("HomeView"));
        // A detail or search screen still closing would take the clicks and keys meant for the
        // next case.
        ASSERT_TRUE(waitFor([&] { return !ui->byName("MediaView") && !ui->byName("SearchView"); }));
    }
    // The last case pressed Escape on the delete dialog, possibly followed by more Escapes on the
    // way home. The row still being there shows that none of them counted as a confirmation.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM media WHERE name = 'Oeuvre 02'").toInt(), 1) << "nothing deleted";
}

TEST_F(Keys, EscapeOnTheWizardAsksFirst)
{
    start();
    openWizard();
    ui->type("Brouillon");
    ui->key(Qt::Key_Escape);
    ASSERT_TRUE(ui->waitName("closeDialogConfirm")) << "the close confirmation, as the close button opens it";
    EXPECT_TRUE(ui->byName("AddMediaView"));
    ui->key(Qt::Key_Escape);
    EXPECT_TRUE(ui->waitGone("closeDialogConfirm"));
    ASSERT_TRUE(waitFor([&] { return !sheetOpen("closeDialog"); }));
    EXPECT_TRUE(ui->byName("AddMediaView")) << "Escape on the dialog only closes it";
    EXPECT_TRUE(ui->byText("Brouillon"));

    // Enter at once keeps the entry: the focus starts on "Retour".
    ui->key(Qt::Key_Escape);
    ASSERT_TRUE(ui->waitName("closeDialogConfirm"));
    ASSERT_TRUE(waitFor([&] { return focused() == ui->byName("closeDialogBack"); }));
    ui->key(Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return !sheetOpen("closeDialog"); }));
    EXPECT_TRUE(ui->byName("AddMediaView"));
    EXPECT_TRUE(ui->byText("Brouillon"));

    // Chosen by Tab, "Annuler l'ajout" closes the wizard without saving.
    ui->key(Qt::Key_Escape);
    ASSERT_TRUE(ui->waitName("closeDialogConfirm"));
    ui->key(Qt::Key_Tab);
    ASSERT_TRUE(waitFor([&] { return focused() == ui->byName("closeDialogConfirm"); }));
    ui->key(Qt::Key_Return);
    EXPECT_TRUE(ui->waitGone("AddMediaView"));
    EXPECT_TRUE(ui->waitName("HomeView"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM media WHERE name = 'Brouillon'").toInt(), 0);
}

TEST_F(Keys, FindAndNewActOnTheHomeScreenOnly)
{
    start();
    // On the home screen.
    ui->key(Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(ui->waitName("SearchView"));
    EXPECT_TRUE(waitFor([&] { return focusIn("searchField"); })) << "ready to type";
    // The home screen lies below the search screen: Ctrl+N there does nothing.
    ui->key(Qt::Key_N, Qt::ControlModifier);
    oneTurnAndFrame(ui->window());
    EXPECT_FALSE(ui->byName("addMediaSheetHeading"));
    ui->key(Qt::Key_Escape);
    ASSERT_TRUE(ui->waitName("HomeView"));
    ASSERT_TRUE(ui->waitGone("SearchView"));

    ui->key(Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(ui->waitName("addMediaSheetHeading"));
    // A sheet holds the window's keys back: no search opens under it.
    ui->key(Qt::Key_F, Qt::ControlModifier);
    oneTurnAndFrame(ui->window());
    EXPECT_FALSE(ui->byName("SearchView"));
    ASSERT_TRUE(ui->clickText("Films"));
    ASSERT_TRUE(ui->waitName("addMedia1"));
    ASSERT_TRUE(waitFor([&] { return !sheetOpen("addMediaSheet"); }));
    // Nor on the wizard, over the home screen.
    ui->key(Qt::Key_F, Qt::ControlModifier);
    ui->key(Qt::Key_N, Qt::ControlModifier);
    oneTurnAndFrame(ui->window());
    EXPECT_FALSE(ui->byName("SearchView") || ui->byName("addMediaSheetHeading"));
}

TEST_F(Keys, EnterSubmitsTheFocusedFormAndCtrlEnterTheReview)
{
    start();
    // A sheet's field: the add-genre sheet from the wizard's genre page.
    openWizard();
    ui->type("Au clavier");
    ui->key(Qt::Key_Enter); // the keypad's Enter too
    ASSERT_TRUE(ui->waitName("addMedia2")) << "Enter on the title page is Continuer";
    ASSERT_TRUE(ui->clickName("addGenreButton"));
    ASSERT_TRUE(waitFor([&] { return focusIn("addCategorySheetField"); }));
    ui->type("Polar nordique");
    ui->key(Qt::Key_Return);
    EXPECT_TRUE(ui->waitText("Le genre a bien été ajouté"));
    EXPECT_TRUE(ui->waitGone("addCategorySheetField"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM categories WHERE name = 'Polar nordique'").toInt(), 1);

    // The review page: Enter makes a new line, Ctrl+Enter finishes. (The
    // clicked button kept the focus: Enter would press it again.)
    ASSERT_TRUE(ui->clickName("mainButton"));
    ASSERT_TRUE(ui->waitName("addMedia3"));
    ui->key(Qt::Key_Return);
    ASSERT_TRUE(ui->waitName("addMedia4"));
    ASSERT_TRUE(waitFor([&] { return focusIn("reviewField"); }));
    ui->type("Premier jour.");
    ui->key(Qt::Key_Return);
    ui->type("Second jour.");
    EXPECT_TRUE(ui->byName("addMedia4")) << "Enter in the review stays on the page";
    ui->key(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(ui->waitText("Ajouté à la liste des oeuvres"));
    const QString review = scalar("SELECT review FROM media WHERE name = 'Au clavier'").toString();
    EXPECT_EQ(review.split(QRegularExpression("[\\n\\x{2029}]")), QStringList({"Premier jour.", "Second jour."}));

    // An edit screen's single-line field: Enter confirms.
    openDetail("Oeuvre 01");
    ASSERT_TRUE(ui->clickName("moreButton"));
    ASSERT_TRUE(ui->clickText("Modifier le titre"));
    ASSERT_TRUE(ui->waitName("UpdateTitleView"));
    ASSERT_TRUE(ui->clickName("titleField"));
    ui->key(Qt::Key_A, Qt::ControlModifier);
    ui->type("Oeuvre 01 (revue)");
    ui->key(Qt::Key_Return);
    EXPECT_TRUE(ui->waitText("Modifications enregistrée"));
    EXPECT_TRUE(
        waitFor([&] { return scalar("SELECT COUNT(*) FROM media WHERE name = 'Oeuvre 01 (revue)'").toInt() == 1; }));

    // A dialog: Enter presses its focused button, "Supprimer" once Tab
    // reached it.
    ASSERT_TRUE(ui->waitName("MediaView"));
    openDeleteDialog();
    ASSERT_TRUE(waitFor([&] { return focused() == ui->byName("deleteDialogCancel"); }));
    ui->key(Qt::Key_Tab);
    ASSERT_TRUE(waitFor([&] { return focused() == ui->byName("deleteDialogConfirm"); }));
    ui->key(Qt::Key_Return);
    EXPECT_TRUE(ui->waitGone("MediaView"));
    EXPECT_TRUE(
        waitFor([&] { return scalar("SELECT COUNT(*) FROM media WHERE name LIKE 'Oeuvre 01%'").toInt() == 0; }));
}

// Each sheet and dialog on the road is worked by keys alone: the focus
// starts, ringed, on the first entry; Up, Down, Tab and Shift+Tab move it
// round the entries; Space and Enter choose.
TEST_F(Keys, AWorkIsAddedEditedAndDeletedWithTheKeyboardAlone)
{
    start();
    const auto focusedRinged = [&](QQuickItem *item) {
        return waitFor([&] { return focused() == item && ringShown(item); }, 3000);
    };

    ui->key(Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(ui->waitName("addMediaSheetHeading"));
    ASSERT_TRUE(waitFor([&] { return ui->allByName("addMediaSheetEntry").size() == 7; }));
    const QList<QQuickItem *> types = ui->allByName("addMediaSheetEntry");
    EXPECT_TRUE(focusedRinged(types[0])) << "the first type";
    // The sheet's stops: the seven types, then the import entry.
    const QList<QQuickItem *> stops = types + ui->allByName("addMediaSheetImport");
    ASSERT_EQ(stops.size(), 8);
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int to;
    } moves[] = {
        {Qt::Key_Down, Qt::NoModifier, 1},       {Qt::Key_Tab, Qt::NoModifier, 2},  {Qt::Key_Up, Qt::NoModifier, 1},
        {Qt::Key_Backtab, Qt::ShiftModifier, 0}, {Qt::Key_Up, Qt::NoModifier, 7},   {Qt::Key_Up, Qt::NoModifier, 6},
        {Qt::Key_Down, Qt::NoModifier, 7},       {Qt::Key_Down, Qt::NoModifier, 0}, {Qt::Key_Down, Qt::NoModifier, 1},
    };
    for (const auto &m : moves) {
        ui->key(m.key, m.modifiers);
        EXPECT_TRUE(focusedRinged(stops[m.to])) << "key " << m.key << " to entry " << m.to;
    }
    const qint64 type = types[1]->property("mediaTypeId").toLongLong();
    ui->key(Qt::Key_Space);
    ASSERT_TRUE(ui->waitName("addMedia1"));
    ASSERT_TRUE(waitFor([&] { return focusIn("titleField"); }));
    settle();
    finishWizardByKeyboard("Au clavier seul");
    EXPECT_EQ(scalar("SELECT media_type_id FROM media WHERE name = 'Au clavier seul'").toLongLong(), type);

    // Its tile, the newest, is the grid's first when Tab reaches it; then
    // the action sheet, by Tab and Enter.
    ASSERT_TRUE(ui->waitGone("AddMediaView"));
    settle();
    for (int i = 0; i < 40 && !focusIn("mediasGrid"); ++i)
        ui->key(Qt::Key_Tab);
    ASSERT_TRUE(focusIn("mediasGrid"));
    EXPECT_TRUE(waitFor([&] { return ringWhole(ui->byNameAndText("mediaTile", "Au clavier seul")); }));
    ui->key(Qt::Key_Return);
    ASSERT_TRUE(ui->waitName("MediaView"));
    settle();
    const auto openActions = [&] {
        for (int i = 0; i < 10 && !focusIn("moreButton"); ++i)
            ui->key(Qt::Key_Tab);
        ui->key(Qt::Key_Return);
        ASSERT_TRUE(ui->waitName("sheetAction"));
        ASSERT_TRUE(waitFor([&] { return ui->allByName("sheetAction").size() == 6; }));
    };
    openActions();
    QList<QQuickItem *> actions = ui->allByName("sheetAction");
    EXPECT_TRUE(focusedRinged(actions[0])) << "Modifier le titre";
    ui->key(Qt::Key_Down);
    ASSERT_TRUE(focusedRinged(actions[1]));
    ui->key(Qt::Key_Return);
    ASSERT_TRUE(ui->waitName("UpdateStatusView"));
    settle();
    for (int i = 0; i < 10 && !(focused() && focused()->property("text").toString() == "En cours"); ++i)
        ui->key(Qt::Key_Tab);
    ui->key(Qt::Key_Space);
    ui->key(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(ui->waitText("Modifications enregistrée"));
    EXPECT_TRUE(
        waitFor([&] { return scalar("SELECT status FROM media WHERE name = 'Au clavier seul'").toInt() == 1; }));

    ASSERT_TRUE(ui->waitGone("UpdateStatusView"));
    settle();
    openActions();
    actions = ui->allByName("sheetAction");
    ASSERT_TRUE(focusedRinged(actions[0])) << "the first action again, not the one chosen last time";
    ui->key(Qt::Key_Up);
    ASSERT_TRUE(focusedRinged(actions.last())) << "Up from the first goes round to the last";
    ui->key(Qt::Key_Return);
    ASSERT_TRUE(ui->waitName("deleteDialogConfirm"));
    QQuickItem *confirm = ui->byName("deleteDialogConfirm");
    EXPECT_TRUE(focusedRinged(ui->byName("deleteDialogCancel"))) << "the safe button first";
    ui->key(Qt::Key_Tab);
    EXPECT_TRUE(focusedRinged(confirm));
    ui->key(Qt::Key_Left);
    EXPECT_TRUE(focusedRinged(ui->byName("deleteDialogCancel")));
    ui->key(Qt::Key_Right);
    EXPECT_TRUE(focusedRinged(confirm));
    ui->key(Qt::Key_Return);
    EXPECT_TRUE(ui->waitGone("MediaView"));
    EXPECT_TRUE(
        waitFor([&] { return scalar("SELECT COUNT(*) FROM media WHERE name = 'Au clavier seul'").toInt() == 0; }));
}

// The sort sheet and a filter page are worked the same way.
TEST_F(Keys, TheSortSheetAndAFilterPageAnswerTheKeyboard)
{
    start();
    ASSERT_TRUE(ui->clickName("sortControl"));
    ASSERT_TRUE(waitFor([&] { return ui->allByName("orderByEntry").size() == 3; }));
    const QList<QQuickItem *> orders = ui->allByName("orderByEntry");
    // Opened by a click: the focus waits on the first entry, unringed.
    EXPECT_TRUE(waitFor([&] { return focused() == orders[0]; }));
    EXPECT_FALSE(ringShown(orders[0])) << "no ring after a click";
    ui->key(Qt::Key_Down);
    EXPECT_TRUE(waitFor([&] { return focused() == orders[1] && ringShown(orders[1]); })) << "a key shows it";
    ui->key(Qt::Key_Down);
    EXPECT_TRUE(waitFor([&] { return focused() == orders[2]; }));
    ui->key(Qt::Key_Return);
    EXPECT_TRUE(waitFor([&] { return orders[2]->property("current").toBool(); })) << "Alphabétique chosen";
    ui->key(Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] { return !sheetOpen("orderBySheet"); }));

    ASSERT_TRUE(ui->clickName("statusChip"));
    ASSERT_TRUE(ui->waitName("filterPage"));
    ASSERT_TRUE(waitFor([&] { return focusIn("filterChoice"); })) << "the first choice";
    const QList<QQuickItem *> choices = ui->allByName("filterChoice");
    ui->key(Qt::Key_Right);
    EXPECT_TRUE(waitFor([&] { return focused() == choices[1] && ringShown(choices[1]); }));
    ui->key(Qt::Key_Space);
    EXPECT_TRUE(waitFor([&] { return choices[1]->property("selected").toBool(); }));
}

// A refusal raised while the delete dialog is open over the action sheet
// is drawn above both, in the window, off the dialog's buttons.
TEST_F(Keys, ARefusalRaisedUnderADialogIsSeenAtOnce)
{
    start();
    openDetail("Oeuvre 02");
    openDeleteDialog();
    settle();

    // Another program holds the write lock.
    SQLite::Database other(databasePath().toStdString(), SQLite::OPEN_READWRITE);
    other.exec("BEGIN IMMEDIATE");
    ui->key(Qt::Key_Tab); // from "Annuler" to "Supprimer"
    ui->key(Qt::Key_Return);
    const QString refusal =
        QString::fromUtf8("La base de données est occupée par un autre programme : l'oeuvre n'a pas été supprimée.");
    ASSERT_TRUE(waitFor([&] {
        return ui->byName("snackbarBubble") && ui->byName("snackbarBubble")->property("message").toString() == refusal;
    }));

    QQuickItem *bubble = ui->byName("snackbarBubble");
    EXPECT_TRUE(waitFor([&] {
        return bubble->opacity() == 1 && ui->onTop(bubble) &&
               ui->onScreen(bubble->findChild<QQuickItem *>("snackbarMessage"));
    })) << "seen while the dialog is open";
    shot("refusal-over-dialog");
    EXPECT_TRUE(ui->byName("deleteDialogConfirm")) << "the dialog stays open";
    const QRectF box = bubble->mapRectToScene(QRectF(0, 0, bubble->width(), bubble->height()));
    for (const char *button : {"deleteDialogConfirm", "deleteDialogCancel"}) {
        QQuickItem *b = ui->byName(button);
        ASSERT_TRUE(b);
        EXPECT_FALSE(box.intersects(b->mapRectToScene(QRectF(0, 0, b->width(), b->height())))) << button;
    }

    // Once the other program lets go, the same dialog deletes.
    other.exec("ROLLBACK");
    ui->key(Qt::Key_Return);
    EXPECT_TRUE(ui->waitGone("MediaView"));
    EXPECT_TRUE(waitFor([&] { return scalar("SELECT COUNT(*) FROM media WHERE name = 'Oeuvre 02'").toInt() == 0; }));
}

// First a hover that ends without a drop, then three drops that must be refused, then one that is
// taken and followed into the database. The order matters: the refusals are checked on an empty
// box, where anything taken would show.
TEST_F(Keys, ADroppedCoverIsTakenAndOtherDropsAreRefused)
{
    start();
    // The encoded bytes are kept because the stored cover is compared with them at the end.
    const QByteArray png = test::encodedImage(QSize(60, 90), QColor("#2e7a3b"), "PNG");
    const QString image = writeFile("affiche.png", png);
    const QString text = writeFile("notes.txt", "Pas une image.\n");
    const QString otherImage = writeFile("autre.jpg", test::encodedImage(QSize(30, 30), Qt::red, "JPEG"));

    wizardToPhotoPage("Déposée");
    QQuickItem *box = ui->byName("imagePicker");
    ASSERT_TRUE(box);

    // While files hover, the box shows it takes them.
    QMimeData hovering;
    hovering.setUrls({QUrl::fromLocalFile(image)});
    // Checked before the drag too, so that the highlight seen next is known to come from it.
    EXPECT_FALSE(ui->byName("coverDropHighlight"));
    ui->dragEnter(box, hovering);
    EXPECT_TRUE(ui->waitName("coverDropHighlight", 2000));
    shot("drop-highlight");
    // Leaving without a drop must remove the highlight and take nothing.
    ui->dragLeave();
    EXPECT_TRUE(ui->waitGone("coverDropHighlight", 2000));

    struct Refused {
        const char *what;
        QList<QUrl> urls;
        const char *message;
    };
    // The two images are both valid, so their number alone is the reason for that refusal. The
    // missing file has an image's extension but was not written, so it gets past the name and
    // fails on its absence.
    const Refused refused[] = {
        {"a text file", {QUrl::fromLocalFile(text)}, "Ce fichier n'est pas une image (bmp, gif, jpeg, jpg ou png)"},
        {"two images", {QUrl::fromLocalFile(image), QUrl::fromLocalFile(otherImage)}, "Une seule image à la fois"},
        {"a missing file", {QUrl::fromLocalFile(home.filePath("parti.png"))}, "Ce fichier est introuvable"},
    };
    for (const Refused &r : refused) {
        SCOPED_TRACE(r.what);
        QMimeData data;
        data.setUrls(r.urls);
        ui->drop(box, data);
        EXPECT_TRUE(ui->waitText(QString::fromUtf8(r.message)));
        // The label changes to "Modifier la photo" once a cover is taken, so the old label and the
        // absent picture both say that the box is still empty.
        EXPECT_TRUE(ui->byText("Ajouter une photo")) << "nothing taken";
        EXPECT_FALSE(ui->byName("imagePickerImage"));
    }

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(image)});
    ui->drop(box, data);
    ASSERT_TRUE(ui->waitText("Modifier la photo"));
    EXPECT_TRUE(ui->waitName("imagePickerImage"));
    ui->key(Qt::Key_Return);
    ASSERT_TRUE(ui->waitName("addMedia4"));
    ui->key(Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(ui->waitText("Ajouté à la liste des oeuvres"));
    EXPECT_TRUE(ui->waitName("snackbarThumbnail")) << "the same thumbnail as a picked file";
    // The file's bytes are stored as they are. A cover decoded and encoded again could look the
    // same and still fail this comparison.
    EXPECT_EQ(scalar("SELECT image FROM media WHERE name = 'Déposée'").toByteArray(), png);
}

// The clipboard can hold a bare picture or the URL of an image file. Both are pasted in the
// wizard, each after a text that must be refused, and the picture is then pasted on the edit
// screen.
TEST_F(Keys, CtrlVPastesACoverOnThePhotoPageAndTheImageScreen)
{
    start();
    const QByteArray jpeg = test::encodedImage(QSize(40, 60), QColor("#1d4f7a"), "JPEG");
    const QString file = writeFile("copie.jpg", jpeg);
    // This picture has no file and so no bytes to compare with. Its plain colour and its size are
    // what the checks can recognise.
    QImage picture(50, 70, QImage::Format_RGB32);
    picture.fill(QColor("#7a3b2e"));

    struct Case {
        const char *what;
        std::function<void()> fill;                    // puts something on the clipboard
        std::function<void(const QByteArray &)> check; // the stored cover
    };
    const Case cases[] = {
        {"an image", [&] { QGuiApplication::clipboard()->setImage(picture); },
         [&](const QByteArray &stored) {
             // A bare picture has to be encoded before it can be stored, so it is decoded again
             // and compared by size and by its middle pixel: 25, 35 in a picture of 50 by 70.
             const QImage back = QImage::fromData(stored);
             ASSERT_EQ(back.size(), picture.size());
             EXPECT_EQ(back.pixelColor(25, 35), QColor("#7a3b2e"));
         }},
        {"an image file's URL",
         [&] {
             // Allocated with new and not deleted here, because the clipboard takes ownership of
             // the data it is given.
             auto *data = new QMimeData;
             data->setUrls({QUrl::fromLocalFile(file)});
             QGuiApplication::clipboard()->setMimeData(data);
         },
         [&](const QByteArray &stored) { EXPECT_EQ(stored, jpeg) << "the file's bytes, unchanged"; }},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The titles become "Collée 1" and "Collée 2", so each query below finds the work of its
        // own case.
        const QString title = QStringLiteral("Collée %1").arg(++n);

        // Text only: refused, nothing taken.
        QGuiApplication::clipboard()->setText("du texte");
        wizardToPhotoPage(title);
        ui->key(Qt::Key_V, Qt::ControlModifier);
        EXPECT_TRUE(ui->waitText("Le presse-papiers ne contient pas d'image"));
        EXPECT_TRUE(ui->waitText("Ajouter une photo"));
        EXPECT_FALSE(ui->byText("Modifier la photo")) << "nothing taken";

        // The same page gets the second paste, which shows that the refusal did not block it.
        c.fill();
        ui->key(Qt::Key_V, Qt::ControlModifier);
        ASSERT_TRUE(ui->waitText("Modifier la photo"));
        ui->key(Qt::Key_Return);
        ASSERT_TRUE(ui->waitName("addMedia4"));
        ui->key(Qt::Key_Return, Qt::ControlModifier);
        ASSERT_TRUE(ui->waitText("Ajouté à la liste des oeuvres"));
        // The check needs the cover, so it waits until the row exists with an image; a missing row
        // and an empty column both keep it waiting. The title contains no quote, so it can be put
        // in the SQL text directly.
        ASSERT_TRUE(waitFor(
            [&] { return !scalar(("SELECT image FROM media WHERE name = '" + title + "'").toStdString()).isNull(); }));
        c.check(scalar(("SELECT image FROM media WHERE name = '" + title + "'").toStdString()).toByteArray());
        ASSERT_TRUE(ui->waitName("HomeView"));
    }

    // The image edit screen takes a paste the same way.
    QGuiApplication::clipboard()->setImage(picture);
    openDetail("Oeuvre 02");
    ASSERT_TRUE(ui->clickName("moreButton"));
    ASSERT_TRUE(ui->clickText("Modifier l'image"));
    ASSERT_TRUE(ui->waitName("UpdateImage"));
    ASSERT_TRUE(ui->waitText("Ajouter une photo"));
    // An open sheet holds the window's keys back, so Ctrl+V would not reach the screen while the
    // action sheet is closing.
    ASSERT_TRUE(waitFor([&] { return !sheetOpen("mediaSheet"); }));
    settle();
    ui->key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(ui->waitText("Modifier la photo"));
    ui->key(Qt::Key_Return);
    ASSERT_TRUE(ui->waitText("Modifications enregistrée"));
    // A size of 50 by 70 tells the pasted picture from any cover of another size; no row or no
    // image decodes to an empty size, which does not match.
    EXPECT_TRUE(waitFor([&] {
        return QImage::fromData(scalar("SELECT image FROM media WHERE name = 'Oeuvre 02'").toByteArray()).size() ==
               picture.size();
    }));
}

// The grid is one stop of Tab: the arrows go from tile to tile, the view
// following, Page Down and End further; End on the last work loaded reads
// the next page; Enter opens the current work; Tab goes on out.
TEST_F(Keys, TheGridIsOneStopWalkedByTheArrows)
{
    start(30); // a page holds 20 works: the second is read at the end
    for (int i = 0; i < 40 && !focusIn("mediasGrid"); ++i)
        ui->key(Qt::Key_Tab);
    ASSERT_TRUE(focusIn("mediasGrid"));
    QQuickItem *grid = ui->byName("mediasGrid");
    const auto current = [&] {
        for (QQuickItem *tile : ui->allByName("mediaTile"))
            if (ringShown(tile))
                return tile;
        return static_cast<QQuickItem *>(nullptr);
    };
    const auto currentTitle = [&] { return current() ? current()->property("title").toString() : QString(); };
    EXPECT_TRUE(waitFor([&] { return ringWhole(ui->byNameAndText("mediaTile", "Oeuvre 30")); })) << "the first tile";

    struct Step {
        Qt::Key key;
        const char *title; // the current tile after the key, or any
    };
    // Recent first: 30 and 29 side by side, 28 under 29 (the left column
    // took 30's shorter tile), and so on.
    const Step steps[] = {
        {Qt::Key_Right, "Oeuvre 29"}, {Qt::Key_Left, "Oeuvre 30"}, {Qt::Key_Down, nullptr},
        {Qt::Key_Up, "Oeuvre 30"},    {Qt::Key_PageDown, nullptr}, {Qt::Key_PageDown, nullptr},
        {Qt::Key_Home, "Oeuvre 30"},  {Qt::Key_End, nullptr},
    };
    QString before = currentTitle();
    for (const Step &s : steps) {
        SCOPED_TRACE(s.key);
        ui->key(s.key);
        EXPECT_TRUE(waitFor([&] {
            const QString now = currentTitle();
            return (s.title ? now == QString::fromLatin1(s.title) : !now.isEmpty() && now != before) &&
                   ringWhole(current());
        })) << "now on "
            << currentTitle().toStdString();
        before = currentTitle();
        EXPECT_TRUE(focusIn("mediasGrid")) << "the arrows stay in the grid";
    }
    EXPECT_GT(grid->property("contentY").toDouble(), 0) << "the view followed";

    // At the last work loaded, End again reads the next page, down to the
    // oldest work.
    for (int i = 0; i < 10 && currentTitle() != "Oeuvre 01"; ++i) {
        ui->key(Qt::Key_End);
        waitFor([&] { return currentTitle() == "Oeuvre 01"; }, 1000);
    }
    EXPECT_TRUE(waitFor([&] { return currentTitle() == "Oeuvre 01" && ringWhole(current()); }));
    ui->key(Qt::Key_Return);
    ASSERT_TRUE(ui->waitName("MediaView"));
    EXPECT_TRUE(ui->waitText("Oeuvre 01"));
    ui->key(Qt::Key_Escape);
    ASSERT_TRUE(ui->waitGone("MediaView"));
    settle();

    // Tab leaves the grid at once, whichever tile is current.
    for (int i = 0; i < 40 && !focusIn("mediasGrid"); ++i)
        ui->key(Qt::Key_Tab);
    ASSERT_TRUE(focusIn("mediasGrid"));
    ui->key(Qt::Key_Tab);
    EXPECT_TRUE(waitFor([&] { return !focusIn("mediasGrid") && focused() && ui->onScreen(focused()); }));
    ui->key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(waitFor([&] { return focusIn("mediasGrid"); })) << "Shift+Tab comes back to it";
}

// The wizard's save brings the focus back to a control in full view: the
// add button it was opened from, or by Ctrl+N.
TEST_F(Keys, AfterTheWizardSavesTheFocusIsOnTheAddButton)
{
    start(30);
    for (const bool byShortcut : {true, false}) {
        SCOPED_TRACE(byShortcut ? "Ctrl+N" : "the add button");
        if (byShortcut) {
            ui->key(Qt::Key_N, Qt::ControlModifier);
        } else {
            for (int i = 0; i < 40 && !focusIn("homeAddButton"); ++i)
                ui->key(Qt::Key_Tab);
            ASSERT_TRUE(focusIn("homeAddButton"));
            ui->key(Qt::Key_Return);
        }
        ASSERT_TRUE(waitFor([&] { return focusIn("addMediaSheetEntry"); }));
        ui->key(Qt::Key_Return);
        ASSERT_TRUE(ui->waitName("addMedia1"));
        ASSERT_TRUE(waitFor([&] { return focusIn("titleField"); }));
        settle();
        finishWizardByKeyboard(byShortcut ? "Par le raccourci" : "Par le bouton");
        ASSERT_TRUE(ui->waitGone("AddMediaView"));
        settle();
        QQuickItem *add = ui->byName("homeAddButton");
        EXPECT_TRUE(waitFor([&] { return focused() == add && ringWhole(add); }))
            << "focus on " << (focused() ? focused()->objectName().toStdString() : "nothing");
    }
}

namespace {

// Answers the file dialog with one file, as a person choosing it would.
class ChosenFile : public FileDialogService {
public:
    explicit ChosenFile(QString path) : m_path(std::move(path)) {}
    void openFile(const QString &, const QStringList &, std::function<void(std::optional<QString>)> done) override
    {
        ++asked;
        QMetaObject::invokeMethod(
            qApp, [done, path = m_path] { done(path); }, Qt::QueuedConnection);
    }
    int asked = 0;

private:
    QString m_path;
};

} // namespace

// On an empty library the wizard opens by itself; Ctrl+I there is still
// the import of a file, as everywhere: its preview comes over the wizard.
TEST_F(Keys, CtrlIImportsAFileOnAnEmptyLibraryToo)
{
    const QString file = writeFile("goodreads_library_export.csv",
                                   "Book Id,Title,Author,My Rating,Exclusive Shelf\n1,Solaris,Stanislaw Lem,4,read\n");
    auto dialog = std::make_shared<ChosenFile>(file);
    platform.fileDialog = dialog;
    {
        AppDatabase db([path = databasePath()] { return path; });
        db.insertDefaultUser();
        db.insertDefaultCategories();
        db.insertDefaultMediaTypes();
        db.connection().exec("UPDATE users SET intro = 1");
    }
    ui = std::make_unique<UiDriver>(platform);
    ASSERT_TRUE(ui->waitName("addMedia1", 30000)) << "the first work is asked for";
    settle();
    ui->key(Qt::Key_I, Qt::ControlModifier);
    ASSERT_TRUE(ui->waitName("ImportView"));
    EXPECT_EQ(dialog->asked, 1);
    settle();
    auto *top = ui->window()->findChild<QQuickItem *>("navigator")->property("currentItem").value<QQuickItem *>();
    ASSERT_TRUE(top);
    EXPECT_EQ(top->objectName(), "ImportView") << "the preview is on top";
    ASSERT_TRUE(ui->waitText("1 oeuvre à ajouter"));
}

// The import preview by keys alone: one page, reached by Tab from its
// buttons, whose rows the keys walk whole into view down to the refused
// rows at its end; its top bar's close button drops the plan.
TEST_F(Keys, TheImportPreviewIsOnePageWalkedByKeys)
{
    QByteArray csv = "Book Id,Title,Author,My Rating,Exclusive Shelf\n";
    for (int i = 1; i <= 120; ++i)
        csv += QByteArray::number(i) + ",Nouveau " + QByteArray::number(i) + ",A,3,read\n";
    csv += "121,,Personne,2,read\n";
    auto dialog = std::make_shared<ChosenFile>(writeFile("goodreads_library_export.csv", csv));
    platform.fileDialog = dialog;
    start();
    ui->key(Qt::Key_I, Qt::ControlModifier);
    ASSERT_TRUE(ui->waitName("ImportView"));
    ASSERT_TRUE(ui->waitText("120 oeuvres à ajouter"));
    settle();
    ASSERT_TRUE(waitFor([&] { return focusIn("importButton"); }));
    for (int i = 0; i < 6 && !focusIn("importScroll"); ++i)
        ui->key(Qt::Key_Tab);
    ASSERT_TRUE(focusIn("importScroll")) << "the page is a stop of Tab";
    QQuickItem *page = ui->byName("importScroll");
    const auto currentRow = [&] { return page->property("currentItem").value<QQuickItem *>(); };
    const auto currentText = [&] { return currentRow() ? currentRow()->property("text").toString() : QString(); };
    EXPECT_TRUE(waitFor([&] { return currentText() == "Livres à ajouter (120)" && ringWhole(currentRow()); }));

    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char *text; // of the row then current
    } moves[] = {
        {Qt::Key_Down, Qt::NoModifier, "Nouveau 1"},
        {Qt::Key_Down, Qt::ControlModifier, "Lignes refusées (1)"},
        {Qt::Key_Up, Qt::ControlModifier, "Livres à ajouter (120)"},
        {Qt::Key_End, Qt::NoModifier, nullptr},
    };
    for (const auto &m : moves) {
        ui->key(m.key, m.modifiers);
        const QString want = m.text ? QString::fromUtf8(m.text) : QString();
        EXPECT_TRUE(waitFor([&] {
            return (m.text ? currentText() == want : currentText().startsWith("Ligne 122 : ")) &&
                   ringWhole(currentRow());
        })) << "on "
            << currentText().toStdString();
    }
    shot("import-preview-end");
    ui->key(Qt::Key_PageUp);
    EXPECT_TRUE(waitFor([&] { return currentText().startsWith("Nouveau ") && ringWhole(currentRow()); }))
        << "a screen up: " << currentText().toStdString();

    for (int i = 0; i < 6 && !focusIn("importCloseButton"); ++i)
        ui->key(Qt::Key_Tab);
    ASSERT_TRUE(focusIn("importCloseButton"));
    EXPECT_TRUE(ringShown(focused()) && ui->onTop(ui->byName("importCloseButton")));
    ui->key(Qt::Key_Return);
    EXPECT_TRUE(ui->waitGone("ImportView"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM media WHERE name LIKE 'Nouveau %'").toInt(), 0);
}

// A review field reached by the keyboard shows its ring whole around its
// box, the wizard's borderless one too; after a click in it, none.
TEST_F(Keys, AReviewFieldReachedByTheKeyboardIsRingedWhole)
{
    start();
    struct Case {
        const char *what;
        std::function<void()> open;  // from the home screen
        std::function<void()> close; // back to it
        bool byKeys;                 // the screen opened by a key: its field ringed at once
    };
    // Escape, and the edit left unsaved.
    const auto leave = [&](const char *screen) {
        ui->key(Qt::Key_Escape);
        ASSERT_TRUE(ui->clickName("closeDialogConfirm"));
        ASSERT_TRUE(ui->waitGone(screen));
        settle();
    };
    // From the review edit screen, its edit left.
    const auto backToHome = [&] {
        leave("UpdateReview");
        ui->key(Qt::Key_Escape);
        ASSERT_TRUE(ui->waitGone("MediaView"));
        settle();
    };
    const Case cases[] = {
        {"the wizard's review page", [&] { wizardToReviewPage("Au clavier"); }, [&] { leave("AddMediaView"); }, true},
        {"the review edit screen", [&] { openReviewEdit("Oeuvre 01"); }, backToHome, false},
        {"the review edit screen, from the action sheet by keys",
         [&] {
             openDetail("Oeuvre 02");
             ASSERT_TRUE(ui->clickName("moreButton"));
             ASSERT_TRUE(ui->waitName("sheetAction"));
             const QString entry = QString::fromUtf8("Modifier l'évaluation");
             QQuickItem *row = ui->byNameAndText("sheetAction", entry);
             ASSERT_TRUE(row);
             for (int i = 0; i < 12 && focused() != row; ++i)
                 ui->key(Qt::Key_Down);
             ASSERT_EQ(focused(), row);
             ui->key(Qt::Key_Return);
             ASSERT_TRUE(ui->waitName("UpdateReview"));
             settle();
         },
         backToHome, true},
        {"the wishlist review",
         [&] {
             ASSERT_TRUE(ui->clickName("menuWishlist"));
             ASSERT_TRUE(ui->clickName("wishlistItemReview"));
             ASSERT_TRUE(ui->waitName("UpdateWishlist"));
             settle();
         },
         [] {}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.open();
        if (c.byKeys) {
            EXPECT_TRUE(waitFor([&] { return focusIn("reviewField") && focusRingWhole(); })) << "ringed as it opens";
        }
        for (int i = 0; i < 20 && !focusIn("reviewField"); ++i)
            ui->key(Qt::Key_Tab);
        ASSERT_TRUE(focusIn("reviewField"));
        ui->key(Qt::Key_Tab);
        ASSERT_TRUE(waitFor([&] { return !focusIn("reviewField"); }));
        ui->key(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_TRUE(waitFor([&] { return focusIn("reviewField") && focusRingWhole(); }))
            << "Shift+Tab back to the field: its ring";
        shot(QStringLiteral("review-field-ring-%1").arg(&c - cases));
        // A click elsewhere and one in the field: no ring.
        QQuickItem *field = nullptr;
        for (QQuickItem *f : ui->allByName("reviewField"))
            if (ui->onTop(f))
                field = f;
        ASSERT_TRUE(field);
        ui->key(Qt::Key_Tab);
        ui->click(field);
        EXPECT_TRUE(waitFor([&] { return focusIn("reviewField"); }));
        EXPECT_FALSE(focusRingWhole()) << "a click shows no ring";
        c.close();
    }
}

// The home screen's menu walked by the keys: opened by Return or Space, its
// first entry is ringed whole, and each key rings the next; opened by a
// click, none is ringed until a key moves into it.
TEST_F(Keys, TheMenuWalkedByTheKeysRingsItsEntry)
{
    start();
    QObject *menu = ui->window()->findChild<QObject *>("homeActionsMenu");
    ASSERT_TRUE(menu);
    struct Case {
        const char *what;
        std::function<void()> open;
        const char *first; // the entry ringed at once, or none
    };
    const Case cases[] = {
        {"Return", [&] { ui->key(Qt::Key_Return); }, "homeBilan"},
        {"Space", [&] { ui->key(Qt::Key_Space); }, "homeBilan"},
        {"a click", [&] { ASSERT_TRUE(ui->clickName("homeMoreButton")); }, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i < 40 && !focusIn("homeMoreButton"); ++i)
            ui->key(Qt::Key_Tab);
        ASSERT_TRUE(focusIn("homeMoreButton"));
        c.open();
        ASSERT_TRUE(waitFor([&] { return menu->property("opened").toBool(); }));
        if (c.first) {
            EXPECT_TRUE(waitFor([&] { return focusIn(c.first) && focusRingWhole(); })) << "the first entry, ringed";
        } else {
            EXPECT_FALSE(focusRingWhole()) << "a click rings nothing";
        }
        const char *const walk[] = {c.first ? "homeImport" : "homeBilan", c.first ? "homeExportCsv" : "homeImport"};
        for (const char *entry : walk) {
            ui->key(Qt::Key_Down);
            EXPECT_TRUE(waitFor([&] { return focusIn(entry) && focusRingWhole(); })) << entry << " ringed";
        }
        if (c.first)
            shot("home-menu-walked");
        ui->key(Qt::Key_Escape);
        ASSERT_TRUE(waitFor([&] { return !menu->property("visible").toBool(); }));
        EXPECT_TRUE(waitFor([&] { return focusIn("homeMoreButton"); })) << "back on the button";
    }
}
