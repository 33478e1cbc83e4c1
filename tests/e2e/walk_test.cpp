// A person who works by keyboard alone, through the real window: Tab always
// moves the focus and stays in the layer on top, the focus is always seen,
// and confirmations keep the work unless the person chose otherwise.

#include "filled_library.h"

#include <QQuickItem>

#include <gtest/gtest.h>

using namespace talvo;
using talvo::test::waitFor;

namespace {

// Drives the app's window almost wholly by key events and checks after each step where the
// keyboard focus lies and whether it can be seen. The helpers build on one another: the walks up
// the parent chain tell which control or layer holds the focus, tabbing stops on a match, and
// pressing Enter follows from that. Each test starts the app once and runs its cases in the same
// window, so a case depends on the screen and focus the one before it left behind. Where work
// could be saved or lost, the result is read from the database with SQL as well as from the
// screen.
class Walk : public talvo::test::FilledLibrary {
protected:
    // The focused item is seen: ringed, on screen and on top.
    bool focusSeen() const
    {
        // With no focused item the answer is false, so callers can poll this while a screen is
        // still opening. onScreen judges by the item's centre: a row partly scrolled off still
        // counts as long as its middle is in view.
        QQuickItem *item = focused();
        return item && ringShown(item) && ui->onScreen(item);
    }

    // Whether the keyboard focus lies inside `scope`.
    bool focusInside(QQuickItem *scope) const
    {
        // The focused item is often a child of the control one thinks of, so the search climbs the
        // parents. `scope` itself counts as inside, and a null `scope` gives false, since the loop
        // ends before comparing with null.
        for (QQuickItem *i = focused(); i; i = i->parentItem())
            if (i == scope)
                return true;
        return false;
    }

    // The focus is on a Tab stop (a field's inner editor counts).
    bool onAStop() const
    {
        // Any ancestor that takes Tab is enough, so this stays true while the focus sits in an
        // inner part of a control.
        for (QQuickItem *i = focused(); i; i = i->parentItem())
            if (i->activeFocusOnTab())
                return true;
        return false;
    }

    // Escape until the home screen is on top again.
    void backHome()
    {
        // At most four Escapes, each sent only after home failed to show up within 1.5 seconds.
        // Checking before the key means that no Escape is sent when home is already on top.
        for (int i = 0; i < 4 && !ui->waitName("HomeView", 1500); ++i) {
            settle();
            ui->key(Qt::Key_Escape);
        }
        // ASSERT macros return without a value, so the helpers and lambdas that use them must
        // return void. A failure here ends this helper, not the test that called it.
        ASSERT_TRUE(ui->waitName("HomeView"));
        settle();
    }

    // Tab until `match` holds for the focused item (at most `max` keys).
    bool tabTo(const std::function<bool(QQuickItem *)> &match, int max = 40)
    {
        // The match is tested before each key, so a control that already has the focus is found
        // without pressing anything.
        for (int i = 0; i < max; ++i) {
            if (focused() && match(focused()))
                return true;
            ui->key(Qt::Key_Tab);
        }
        // Looks once more after the last Tab: with max = 6 there are up to six keys and seven
        // checks.
        return focused() && match(focused());
    }
    bool tabToName(const QString &name, int max = 40)
    {
        // Stops at the first focused item with this name. Where rows share a name, that is the
        // first one Tab reaches.
        return tabTo([&](QQuickItem *item) { return item->objectName() == name; }, max);
    }
    // Tab to the control, then Enter on it, as a person does.
    bool pressByTab(const QString &name, int max = 40)
    {
        if (!tabToName(name, max))
            return false;
        // Enter goes to whatever has the focus, so it is sent only once the search has succeeded;
        // otherwise it would set off some other control.
        ui->key(Qt::Key_Return);
        return true;
    }

    // The safe button of a confirmation has the focus, ringed and on top;
    // Enter on it closes the dialog.
    void enterKeeps(const char *safeButton, const char *dialog)
    {
        // Looked up afresh on every poll, because the button is not found until the dialog is
        // shown. The pointer from the successful poll then serves for the onTop check.
        QQuickItem *safe = nullptr;
        ASSERT_TRUE(waitFor([&] { return (safe = ui->byName(safeButton)) != nullptr && focused() == safe; }))
            << "the focus starts on " << safeButton << ", not "
            << (focused() ? focused()->objectName().toStdString() : std::string("nothing"))
            << " (dialog open: " << sheetOpen(dialog) << ")";
        // onTop asks for more than focusSeen: the button's whole box must lie in the window and
        // nothing else may take a press at its centre.
        EXPECT_TRUE(waitFor([&] { return focusSeen() && ui->onTop(safe); })) << "and is seen there";
        ui->key(Qt::Key_Return);
        EXPECT_TRUE(waitFor([&] { return !sheetOpen(dialog); }));
    }

    QString review(const QString &title) const
    {
        // Reads the stored row rather than the field on screen, so a match shows that the save
        // reached the database.
        return scalar(("SELECT review FROM media WHERE name = '" + title + "'").toStdString()).toString();
    }
};

} // namespace

// Types half a review, leaves the field with Tab, comes back with Shift+Tab and types the rest.
// Had Tab been entered as a character, the stored text would differ from the expected sentence.
TEST_F(Walk, TabInAReviewFieldMovesOnAndTheReviewKeepsNoTab)
{
    start();
    // `title` picks the row whose review is compared at the end, so it must name the very work
    // that `open` edits.
    struct Case {
        const char *what;
        QString title;
        std::function<void()> open; // from the home screen, to the review field
        const char *saved;          // the message of the save
    };
    const Case cases[] = {
        {"the wizard's review page", "Au clavier", [&] { wizardToReviewPage("Au clavier"); },
         "Ajouté à la liste des oeuvres"},
        {"the review edit screen", "Oeuvre 01",
         [&] {
             openReviewEdit("Oeuvre 01");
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
        // An assertion that fails inside `open` only leaves that lambda. This wait stops the test
        // before it types into some other control.
        ASSERT_TRUE(waitFor([&] { return focusIn("reviewField"); }));
        ui->type("Relu avec plaisir.");
        ui->key(Qt::Key_Tab);
        EXPECT_TRUE(waitFor([&] { return !focusIn("reviewField") && focusSeen(); })) << "Tab moved on, ringed";
        ui->key(Qt::Key_Backtab);
        ASSERT_TRUE(waitFor([&] { return focusIn("reviewField"); })) << "Shift+Tab came back";
        // Puts the cursor at the end of the text wherever the return to the field left it, so that
        // the second half is appended: "Relu avec plaisir." becomes "Relu avec plaisir. Un
        // classique !".
        ui->key(Qt::Key_End, Qt::ControlModifier);
        ui->type(" Un classique !");
        ui->key(Qt::Key_Return, Qt::ControlModifier);
        EXPECT_TRUE(ui->waitText(QString::fromUtf8(c.saved)));
        // Compares the whole text, so a stray tab, a line break or a lost half fails the case.
        EXPECT_TRUE(waitFor([&] { return review(c.title) == "Relu avec plaisir. Un classique !"; }))
            << review(c.title).toStdString();
        // The next case's `open` starts from the home screen, so this one must end there.
        backHome();
        settle();
    }
}

// Brings up three confirmations and answers each with Enter alone. Row counts taken beforehand
// show that nothing was deleted, and the edited title must still be on its screen.
TEST_F(Walk, EnterOnEachConfirmationKeepsTheWork)
{
    start();
    const auto works = [&] { return scalar("SELECT COUNT(*) FROM media").toInt(); };
    const int before = works();

    // Deleting a work, from its action sheet.
    openDetail("Oeuvre 02");
    settle();
    ASSERT_TRUE(pressByTab("moreButton"));
    // The keys below count on the full list: Up from the first action reaches the delete action
    // only if that is the last of the six.
    ASSERT_TRUE(waitFor([&] { return ui->allByName("sheetAction").size() == 6; }));
    ASSERT_TRUE(waitFor([&] { return focusIn("sheetAction"); }));
    ui->key(Qt::Key_Up); // round to the last action, "Supprimer cette évaluation"
    ui->key(Qt::Key_Return);
    enterKeeps("deleteDialogCancel", "deleteMediaDialog");
    EXPECT_TRUE(sheetOpen("mediaSheet")) << "back on the sheet";
    EXPECT_EQ(works(), before);
    ui->key(Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] { return !sheetOpen("mediaSheet"); }));

    // Leaving an edit: "Retour" is the safe answer, and the typing stays.
    settle();
    ASSERT_TRUE(pressByTab("moreButton"));
    // Enter follows with no arrow key, so the first action itself must have the focus. allByName
    // sorts from the top down, which makes first() the top row.
    ASSERT_TRUE(waitFor([&] {
        const QList<QQuickItem *> actions = ui->allByName("sheetAction");
        return !actions.isEmpty() && focused() == actions.first();
    }));
    ui->key(Qt::Key_Return); // "Modifier le titre"
    ASSERT_TRUE(ui->waitName("UpdateTitleView"));
    settle();
    ASSERT_TRUE(waitFor([&] { return focusIn("titleField"); })) << "the screen opens on its field";
    ui->type(" bis");
    // Makes sure that the title has really changed before Escape, so that there is something to
    // confirm.
    ASSERT_TRUE(ui->waitText("Oeuvre 02 bis"));
    ui->key(Qt::Key_Escape);
    enterKeeps("closeDialogBack", "closeDialog");
    EXPECT_TRUE(ui->byName("UpdateTitleView"));
    EXPECT_TRUE(ui->byText("Oeuvre 02 bis"));
    EXPECT_TRUE(waitFor([&] { return focusIn("UpdateTitleView"); })) << "the focus back on the screen";
    // Leaving for good: Tab to "Annuler l'ajout".
    ui->key(Qt::Key_Escape);
    // Tab is counted from the safe button, so the focus must have reached it before the key is
    // sent.
    ASSERT_TRUE(waitFor([&] { return focused() == ui->byName("closeDialogBack"); }));
    ui->key(Qt::Key_Tab);
    ui->key(Qt::Key_Return);
    ASSERT_TRUE(ui->waitGone("UpdateTitleView"));
    // A saved edit would have renamed the row to "Oeuvre 02 bis" and made this count 0.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM media WHERE name = 'Oeuvre 02'").toInt(), 1) << "nothing saved";
    backHome();

    // Deleting a genre, from the genres screen over the genre choice page.
    const auto genres = [&] { return scalar("SELECT COUNT(*) FROM categories").toInt(); };
    const int genresBefore = genres();
    ASSERT_TRUE(ui->clickName("genreChip"));
    ASSERT_TRUE(ui->waitName("filterPage"));
    settle();
    ASSERT_TRUE(pressByTab("filterEdit"));
    ASSERT_TRUE(ui->waitName("categoriesIndex"));
    settle();
    ASSERT_TRUE(pressByTab("categoryRow"));
    ASSERT_TRUE(ui->waitName("categorySheetDelete"));
    ASSERT_TRUE(waitFor([&] { return focusIn("categorySheetField"); }));
    // The sheet opens on its field, and the delete button must be within six Tabs of it.
    ASSERT_TRUE(pressByTab("categorySheetDelete", 6));
    enterKeeps("deleteCategoryCancel", "deleteCategoryDialog");
    EXPECT_EQ(genres(), genresBefore);
}

// Sets the same criterion four times and removes it by a different key or control each time. The
// chip must show its plain label again and keep the focus, which is what lets the next round start
// from it.
TEST_F(Walk, AChipsCrossIsATabStopAndDeleteOrBackspaceRemovesTheCriterion)
{
    start();
    QQuickItem *chip = ui->byName("statusChip");
    ASSERT_TRUE(chip);
    // Sets the status criterion "En cours" through its choice page.
    const auto choose = [&] {
        // From the second round on, the chip already has the focus and this sends Enter alone.
        ASSERT_TRUE(pressByTab("statusChip"));
        ASSERT_TRUE(ui->waitName("filterPage"));
        settle();
        ASSERT_TRUE(tabTo([](QQuickItem *i) { return i->property("text").toString() == "En cours"; }));
        ui->key(Qt::Key_Space);
        ASSERT_TRUE(pressByTab("filterSave"));
        ASSERT_TRUE(ui->waitGone("filterPage"));
        // The same chip item is kept for the whole test, so its text tells whether a criterion is
        // set: "En cours" with one, "Status" without.
        ASSERT_TRUE(waitFor([&] { return chip->property("text").toString() == "En cours"; }));
        settle();
    };
    const struct {
        const char *what;
        Qt::Key key;
        bool onMark; // pressed on the cross rather than on the chip
    } removals[] = {
        {"Enter on the cross", Qt::Key_Return, true},
        {"Space on the cross", Qt::Key_Space, true},
        {"Delete on the chip", Qt::Key_Delete, false},
        {"Backspace on the chip", Qt::Key_Backspace, false},
    };
    for (const auto &r : removals) {
        SCOPED_TRACE(r.what);
        choose();
        ASSERT_TRUE(waitFor([&] { return focused() == chip; })) << "back on the chip after the page";
        if (r.onMark) {
            // The cross is the stop right after the chip, so one Tab must reach it.
            ui->key(Qt::Key_Tab);
            QQuickItem *mark = ui->byName("criterionChipDelete");
            ASSERT_TRUE(waitFor([&] { return focused() == mark && focusSeen(); }))
                << "the cross, ringed, not " << (focused() ? focused()->objectName().toStdString() : "");
        }
        ui->key(r.key);
        EXPECT_TRUE(waitFor([&] { return chip->property("text").toString() == "Status"; })) << "criterion removed";
        // The cross goes away with the criterion, so after Enter or Space on it the focus has to
        // move to the chip.
        EXPECT_TRUE(waitFor([&] { return focused() == chip && focusSeen(); })) << "the focus stays on the chip";
        EXPECT_FALSE(ui->byName("criterionChipDelete"));
    }
    // Without a criterion, Delete does nothing and the chip has no cross.
    ui->key(Qt::Key_Delete);
    // The focus is still on the chip here, so this Tab would land on a cross if there were one.
    ui->key(Qt::Key_Tab);
    EXPECT_NE(focused()->objectName(), "criterionChipDelete");
}

// Over every screen, sheet and dialog: Tab goes round the controls of the
// layer on top and comes back to where it started, never reaching what lies
// beneath, and each stop is seen (ringed, on screen, above anything else).
TEST_F(Walk, TabGoesRoundTheLayerOnTopOnly)
{
    start(8);
    const auto top = [&](const char *layer) -> QQuickItem * {
        // byName finds only items that are on screen, so this is null until the layer shows, and
        // the caller polls. From the named item the loop climbs to the popup's item or to the
        // navigator's direct child: an "orderByEntry" row leads to its whole sheet, not just to
        // the row.
        QQuickItem *item = ui->byName(QString::fromLatin1(layer));
        // A sheet or dialog: the popup's own item holds its content.
        while (item && item->parentItem() && !item->parentItem()->inherits("QQuickOverlay") &&
               !item->inherits("QQuickPopupItem") && item->parentItem()->objectName() != "navigator")
            item = item->parentItem();
        return item;
    };
    struct Layer {
        const char *what;
        std::function<void()> open; // from the layer before, by keys where a person would use them
        const char *name;           // an item of the layer
        // A lower bound that includes the starting control. The add sheet has 7 entries but needs
        // 8 stops, so at least one more control must be reachable there.
        int atLeast;                // stops in the round
    };
    // One continuous journey: each `open` begins where the previous round ended, with the focus
    // back on the control that layer opened with. Moving, adding or removing an entry changes what
    // the next entry's keys act on.
    const Layer layers[] = {
        {"library", [] {}, "HomeView", 6},
        {"status choice page",
         [&] {
             ASSERT_TRUE(pressByTab("statusChip"));
             ASSERT_TRUE(ui->waitName("filterPage"));
         },
         "filterPage", 5},
        {"library after the choice page",
         [&] {
             ASSERT_TRUE(pressByTab("filterSave"));
             ASSERT_TRUE(ui->waitGone("filterPage"));
         },
         "HomeView", 6},
        {"sort sheet",
         [&] {
             ASSERT_TRUE(pressByTab("sortControl"));
             ASSERT_TRUE(waitFor([&] { return ui->allByName("orderByEntry").size() == 3; }));
         },
         "orderByEntry", 3},
        {"add sheet",
         [&] {
             ui->key(Qt::Key_Escape);
             ASSERT_TRUE(waitFor([&] { return !sheetOpen("orderBySheet"); }));
             EXPECT_TRUE(waitFor([&] { return focusIn("sortControl"); })) << "back where the sheet was opened";
             ui->key(Qt::Key_N, Qt::ControlModifier);
             ASSERT_TRUE(waitFor([&] { return ui->allByName("addMediaSheetEntry").size() == 7; }));
         },
         "addMediaSheetEntry", 8},
        {"wizard, title page",
         [&] {
             ui->key(Qt::Key_Return);
             ASSERT_TRUE(ui->waitName("addMedia1"));
         },
         "AddMediaView", 6},
        {"wizard, genre page",
         [&] {
             ASSERT_TRUE(waitFor([&] { return focusIn("titleField"); }));
             ui->type("Tour complet");
             ui->key(Qt::Key_Return);
             ASSERT_TRUE(ui->waitName("addMedia2"));
         },
         "AddMediaView", 14},
        {"wizard, photo page",
         [&] {
             ui->key(Qt::Key_Return);
             ASSERT_TRUE(ui->waitName("addMedia3"));
         },
         "AddMediaView", 4},
        {"wizard, review page",
         [&] {
             ui->key(Qt::Key_Return);
             ASSERT_TRUE(ui->waitName("addMedia4"));
         },
         "AddMediaView", 5},
        {"close dialog",
         [&] {
             ui->key(Qt::Key_Escape);
             ASSERT_TRUE(ui->waitName("closeDialogBack"));
         },
         "closeDialogBack", 2},
        {"wishlist",
         [&] {
             // The dialog's round ended on its safe button, so one Tab moves to the button that
             // leaves the wizard.
             ui->key(Qt::Key_Tab);
             ui->key(Qt::Key_Return);
             ASSERT_TRUE(ui->waitGone("AddMediaView"));
             settle();
             ASSERT_TRUE(pressByTab("menuWishlist"));
             ASSERT_TRUE(ui->waitName("wishlistItem"));
         },
         "HomeView", 5},
        {"wishlist review",
         [&] {
             ASSERT_TRUE(pressByTab("wishlistItemReview"));
             ASSERT_TRUE(ui->waitName("UpdateWishlist"));
         },
         "UpdateWishlist", 6},
        {"search",
         [&] {
             // Nothing was typed on this screen, so Escape leaves it without a confirmation.
             ui->key(Qt::Key_Escape);
             ASSERT_TRUE(ui->waitGone("UpdateWishlist"));
             settle();
             ASSERT_TRUE(pressByTab("menuLibrary"));
             ui->key(Qt::Key_F, Qt::ControlModifier);
             ASSERT_TRUE(ui->waitName("SearchView"));
             ASSERT_TRUE(waitFor([&] { return focusIn("searchField"); }));
             ui->type("Oeuvre");
             ASSERT_TRUE(ui->waitText("Oeuvre 02"));
         },
         "SearchView", 4},
        {"detail",
         [&] {
             // Down from the field goes to the first result; Enter opens it.
             ASSERT_TRUE(waitFor([&] { return focusIn("searchField"); }));
             ui->key(Qt::Key_Down);
             ASSERT_TRUE(waitFor([&] { return focusIn("searchResults") && focusSeen(); }));
             // Second row, first row again, then the field: the second Up is the one that leaves
             // the list. Down then returns to the first row, which Enter opens.
             ui->key(Qt::Key_Down);
             ui->key(Qt::Key_Up);
             ui->key(Qt::Key_Up);
             EXPECT_TRUE(waitFor([&] { return focusIn("searchField"); })) << "Up from the first row";
             ui->key(Qt::Key_Down);
             ui->key(Qt::Key_Return);
             ASSERT_TRUE(ui->waitName("MediaView"));
         },
         "MediaView", 2},
        {"action sheet",
         [&] {
             ASSERT_TRUE(pressByTab("moreButton"));
             ASSERT_TRUE(waitFor([&] { return ui->allByName("sheetAction").size() == 6; }));
         },
         "sheetAction", 6},
        {"delete dialog",
         [&] {
             // Up from the first action goes round to the last, the delete action.
             ui->key(Qt::Key_Up);
             ui->key(Qt::Key_Return);
             ASSERT_TRUE(ui->waitName("deleteDialogCancel"));
         },
         "deleteDialogCancel", 2},
        {"title edit",
         [&] {
             // Enter on the safe button returns to the sheet with the focus on its last action, so
             // Down goes round to the first.
             ui->key(Qt::Key_Return);
             ASSERT_TRUE(waitFor([&] { return !sheetOpen("deleteMediaDialog"); }));
             ui->key(Qt::Key_Down);
             ui->key(Qt::Key_Return); // "Modifier le titre"
             ASSERT_TRUE(ui->waitName("UpdateTitleView"));
         },
         "UpdateTitleView", 3},
        {"genre edit",
         [&] {
             ui->key(Qt::Key_Return);
             ASSERT_TRUE(ui->waitGone("UpdateTitleView"));
             settle();
             ASSERT_TRUE(pressByTab("moreButton"));
             ASSERT_TRUE(waitFor([&] { return focusIn("sheetAction"); }));
             // Two steps down from the first action reach the third, which opens the genre screen.
             for (int i = 0; i < 2; ++i)
                 ui->key(Qt::Key_Down);
             ui->key(Qt::Key_Return);
             ASSERT_TRUE(ui->waitName("UpdateCategoryView"));
         },
         "UpdateCategoryView", 16},
        {"add-genre sheet",
         [&] {
             ASSERT_TRUE(
                 tabTo([](QQuickItem *i) { return i->property("text").toString() == "Ajouter une catégorie"; }));
             ui->key(Qt::Key_Return);
             ASSERT_TRUE(ui->waitName("addCategorySheetField"));
         },
         "addCategorySheetField", 3},
        {"genres screen",
         [&] {
             // The first Escape closes only the sheet. The second acts on the screen beneath and
             // brings up its confirmation, where Tab and Enter choose to leave.
             ui->key(Qt::Key_Escape);
             ASSERT_TRUE(waitFor([&] { return !sheetOpen("addCategorySheet"); }));
             EXPECT_TRUE(waitFor([&] {
                 return focused() && focused()->property("text").toString() == "Ajouter une catégorie";
             })) << "back on the button that opened the sheet";
             ui->key(Qt::Key_Escape);
             ASSERT_TRUE(ui->waitName("closeDialogBack"));
             ui->key(Qt::Key_Tab);
             ui->key(Qt::Key_Return);
             ASSERT_TRUE(ui->waitGone("UpdateCategoryView"));
             // The detail screen was opened from the search, so several Escapes may be needed to
             // get home.
             backHome();
             ASSERT_TRUE(pressByTab("genreChip"));
             ASSERT_TRUE(ui->waitName("filterPage"));
             settle();
             ASSERT_TRUE(pressByTab("filterEdit"));
             ASSERT_TRUE(ui->waitName("categoriesIndex"));
         },
         "categoriesIndex", 16},
        {"genre sheet",
         [&] {
             ASSERT_TRUE(pressByTab("categoryRow"));
             ASSERT_TRUE(ui->waitName("categorySheetField"));
         },
         "categorySheetField", 3},
    };
    for (const Layer &l : layers) {
        SCOPED_TRACE(l.what);
        l.open();
        settle();
        // The wizard's pages slide in; a person waits for them too.
        ASSERT_TRUE(waitFor([&] {
            // Without a wizard the list is empty and the wait ends at once.
            for (QObject *wizard : ui->window()->findChildren<QObject *>("AddMediaView"))
                if (wizard->property("animating").toBool())
                    return false;
            return true;
        }));
        // Sheets and dialogs rise in; the focus settles in them first.
        QQuickItem *layer = nullptr;
        // Waits for a real Tab stop, not just for focus somewhere in the layer, because the round
        // is measured from this control.
        ASSERT_TRUE(waitFor([&] { return (layer = top(l.name)) != nullptr && focusInside(layer) && onAStop(); }))
            << "the layer opens with the focus on one of its controls, not "
            << (focused()
                    ? focused()->metaObject()->className() + std::string(" ") + focused()->objectName().toStdString()
                    : "");
        QList<QQuickItem *> round{focused()};
        // The limit ends a walk that never returns to its start; the comparison after the loop
        // then fails.
        for (int i = 0; i < 80; ++i) {
            ui->key(Qt::Key_Tab);
            QQuickItem *now = focused();
            ASSERT_TRUE(now);
            if (now == round.first())
                break;
            EXPECT_TRUE(focusInside(layer)) << now->objectName().toStdString() << " lies outside the layer on top";
            EXPECT_TRUE(waitFor([&] { return focusSeen(); }, 2000))
                << now->objectName().toStdString() << " is not seen (ring, on screen)";
            // Catches a loop that leaves out the start: A, B, C, B would otherwise go on until the
            // limit.
            if (round.contains(now)) {
                ADD_FAILURE() << now->objectName().toStdString() << " reached twice";
                break;
            }
            round << now;
        }
        EXPECT_EQ(focused(), round.first()) << "Tab went round";
        EXPECT_GE(round.size(), l.atLeast);
        // And back the same way.
        ui->key(Qt::Key_Backtab);
        // With a round of A, B, C, Shift+Tab from A must give C. The Tab after it returns to A,
        // where the next layer's keys begin.
        EXPECT_EQ(focused(), round.last());
        ui->key(Qt::Key_Tab);
        // Pictures are taken only on request. Spaces become hyphens and commas are dropped:
        // "wizard, title page" gives "walk-wizard-title-page".
        if (qEnvironmentVariableIsSet("TALVO_SHOTS_DIR"))
            shot(QStringLiteral("walk-%1").arg(QString::fromLatin1(l.what)).replace(' ', '-').replace(',', ""));
    }
}
