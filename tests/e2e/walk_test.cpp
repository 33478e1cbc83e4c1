// A person who works by keyboard alone, through the real window: Tab always
// moves the focus and stays in the layer on top, the focus is always seen,
// and confirmations keep the work unless the person chose otherwise.

#include "filled_library.h"

#include <QQuickItem>

#include <gtest/gtest.h>

using namespace talvo;
using talvo::test::waitFor;

namespace {

class Walk : public talvo::test::FilledLibrary {
protected:
    // The focused item is seen: ringed, on screen and on top.
    bool focusSeen() const
    {
        QQuickItem *item = focused();
        return item && ringShown(item) && ui->onScreen(item);
    }

    // Whether the keyboard focus lies inside `scope`.
    bool focusInside(QQuickItem *scope) const
    {
        for (QQuickItem *i = focused(); i; i = i->parentItem())
            if (i == scope)
                return true;
        return false;
    }

    // Escape until the home screen is on top again.
    void backHome()
    {
        for (int i = 0; i < 4 && !ui->waitName("HomeView", 1500); ++i) {
            settle();
            ui->key(Qt::Key_Escape);
        }
        ASSERT_TRUE(ui->waitName("HomeView"));
        settle();
    }

    QString review(const QString &title) const
    {
        return scalar(("SELECT review FROM media WHERE name = '" + title + "'").toStdString()).toString();
    }
};

} // namespace

TEST_F(Walk, TabInAReviewFieldMovesOnAndTheReviewKeepsNoTab)
{
    start();
    struct Case {
        const char *what;
        QString title;
        std::function<void()> open; // from the home screen, to the review field
        const char *saved;          // the message of the save
    };
    const Case cases[] = {
        {"the wizard's review page", "Au clavier",
         [&] {
             openWizard();
             ui->type("Au clavier");
             for (const char *next : {"addMedia2", "addMedia3", "addMedia4"}) {
                 ui->key(Qt::Key_Return);
                 ASSERT_TRUE(ui->waitName(next));
                 settle();
             }
         },
         "Ajouté à la liste des oeuvres"},
        {"the review edit screen", "Oeuvre 01",
         [&] {
             openDetail("Oeuvre 01");
             ASSERT_TRUE(ui->clickName("moreButton"));
             ASSERT_TRUE(ui->clickText(QString::fromUtf8("Modifier l'évaluation")));
             ASSERT_TRUE(ui->waitName("UpdateReview"));
             settle();
             ASSERT_TRUE(ui->clickName("reviewField"));
         },
         "Modifications enregistrée"},
        {"the wishlist review", "Envie lointaine",
         [&] {
             ASSERT_TRUE(ui->clickName("menuWishlist"));
             ASSERT_TRUE(ui->clickName("wishlistItemReview"));
             ASSERT_TRUE(ui->waitName("UpdateWishlist"));
             settle();
             ASSERT_TRUE(ui->clickName("reviewField"));
         },
         "Modification enregistrée"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.open();
        ASSERT_TRUE(waitFor([&] { return focusIn("reviewField"); }));
        ui->type("Relu avec plaisir.");
        ui->key(Qt::Key_Tab);
        EXPECT_TRUE(waitFor([&] { return !focusIn("reviewField") && focusSeen(); })) << "Tab moved on, ringed";
        ui->key(Qt::Key_Backtab);
        ASSERT_TRUE(waitFor([&] { return focusIn("reviewField"); })) << "Shift+Tab came back";
        ui->key(Qt::Key_End, Qt::ControlModifier);
        ui->type(" Un classique !");
        ui->key(Qt::Key_Return, Qt::ControlModifier);
        EXPECT_TRUE(ui->waitText(QString::fromUtf8(c.saved)));
        EXPECT_TRUE(waitFor([&] { return review(c.title) == "Relu avec plaisir. Un classique !"; }))
            << review(c.title).toStdString();
        backHome();
        settle();
    }
}
