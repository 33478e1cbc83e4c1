// Keyboard focus and assistive tools, through the real window: the Tab
// order of a form with its visible focus ring, and a walk over the main
// screens for interactive items without a name.

#include "filled_library.h"

#include <QAccessible>
#include <QMimeData>
#include <QQuickItem>

#include <algorithm>

#include <gtest/gtest.h>

using namespace talvo;
using talvo::test::waitFor;

namespace {

class Access : public talvo::test::FilledLibrary {
protected:
    // Every item on screen; the last one drawn last.
    QList<QQuickItem *> everyItem() const
    {
        QQuickItem *root = ui->window()->contentItem();
        while (root->parentItem())
            root = root->parentItem();
        QList<QQuickItem *> out;
        std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
            if (!item->isVisible())
                return;
            if (ui->onScreen(item))
                out << item;
            for (QQuickItem *child : item->childItems())
                walk(child);
        };
        walk(root);
        return out;
    }

    static bool hasHandler(QQuickItem *item, const char *type)
    {
        for (QObject *child : item->children())
            if (child->inherits(type))
                return true;
        return false;
    }

    // What a user can press or type into: takes presses or taps, or the
    // Tab focus. Scrolling areas and scroll bars, drag areas, labels (they
    // take presses only for links), page frames, the layers that hold input
    // back from a screen below and popups' own frames and backdrops are no
    // controls.
    static bool interactive(QQuickItem *item)
    {
        // A MouseArea's own "enabled" turns it off without disabling the item.
        if (!item->isEnabled() || !item->property("enabled").toBool())
            return false;
        for (const char *frame : {"QQuickPopupItem", "QQuickOverlay", "QQuickPane", "QQuickText", "QQuickScrollBar"})
            if (item->inherits(frame))
                return false;
        // The dimmed backdrop of a sheet or dialog closes it on a press.
        if (item->parentItem() && item->parentItem()->inherits("QQuickOverlay"))
            return false;
        if (item->objectName() == "overlayInputBlocker")
            return false;
        if (item->activeFocusOnTab() || hasHandler(item, "QQuickTapHandler"))
            return true;
        const bool scrollsOrDrags = item->inherits("QQuickFlickable") || hasHandler(item, "QQuickPointerHandler");
        return !scrollsOrDrags && (item->acceptedMouseButtons() & Qt::LeftButton);
    }

    // The item itself or, for a press area inside a control, the nearest
    // enclosing item that tells assistive tools what it is, with its name.
    static QString accessibleName(QQuickItem *item, QAccessible::Role *role)
    {
        static const QList<QAccessible::Role> controls = {
            QAccessible::Button,   QAccessible::CheckBox, QAccessible::RadioButton, QAccessible::EditableText,
            QAccessible::ListItem, QAccessible::List,     QAccessible::ComboBox,
        };
        for (int up = 0; item && up < 4; ++up, item = item->parentItem()) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(item);
            if (iface && controls.contains(iface->role())) {
                *role = iface->role();
                return iface->text(QAccessible::Name);
            }
        }
        *role = QAccessible::NoRole;
        return {};
    }

    // Interactive items without a role or a name, described for the report.
    QStringList unnamed() const
    {
        // As when a screen reader runs: the controls publish their roles and
        // names when assistive tools turn on (the offscreen platform has no
        // bridge to say so by itself).
        QAccessible::setActive(true);
        QStringList out;
        for (QQuickItem *item : everyItem()) {
            if (!interactive(item))
                continue;
            QAccessible::Role role;
            const QString name = accessibleName(item, &role);
            if (role == QAccessible::NoRole || name.trimmed().isEmpty())
                out << QStringLiteral("%1 \"%2\" (%3)")
                           .arg(QString::fromLatin1(item->metaObject()->className()), item->objectName())
                           .arg(role == QAccessible::NoRole ? QStringLiteral("no role") : QStringLiteral("no name"));
        }
        return out;
    }

    // The first interface, as a screen reader walks the tree down from
    // the window's own through each interface's children, whose object
    // `matches`: an item that publishes nothing, or hangs outside the tree,
    // is not found.
    QAccessibleInterface *inTree(const std::function<bool(QObject *)> &matches) const
    {
        QAccessible::setActive(true);
        std::function<QAccessibleInterface *(QAccessibleInterface *, int)> find =
            [&](QAccessibleInterface *iface, int depth) -> QAccessibleInterface * {
            if (!iface || depth > 64)
                return nullptr;
            if (iface->object() && matches(iface->object()))
                return iface;
            for (int i = 0; i < iface->childCount(); ++i)
                if (QAccessibleInterface *found = find(iface->child(i), depth + 1))
                    return found;
            return nullptr;
        };
        return find(QAccessible::queryAccessibleInterface(ui->window()), 0);
    }
    QAccessibleInterface *inTree(QObject *object) const
    {
        return inTree([object](QObject *o) { return o == object; });
    }
    // By object name: the outermost holder of it. A page's content item
    // takes the page's name but publishes nothing.
    QAccessibleInterface *inTree(const QString &objectName) const
    {
        return inTree([&](QObject *o) { return o->objectName() == objectName; });
    }

    // Opens a screen from the home screen's menu.
    void fromMenu(const char *entry)
    {
        ASSERT_TRUE(ui->clickName("homeMoreButton"));
        ASSERT_TRUE(ui->clickName(entry));
    }
    // Escape, back from `screen` to the one below.
    void back(const char *screen)
    {
        ui->key(Qt::Key_Escape);
        ASSERT_TRUE(ui->waitGone(screen));
        settle();
    }

    // Drops on the home screen a small export to import: two works to add
    // (one of them renamed, its title taken) and a row refused; waits for
    // the preview.
    void dropSmallImport()
    {
        const QString csv = writeFile("goodreads_library_export.csv",
                                      "Book Id,Title,Author,My Rating,Exclusive Shelf,Original Publication Year\n"
                                      "1,Solaris,Stanislaw Lem,4,read,1961\n"
                                      "2,Oeuvre 01,Quelqu'un,3,read,1990\n"
                                      "3,,Personne,2,read,2000\n");
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(csv)});
        ui->drop(ui->byName("HomeView"), data);
        ASSERT_TRUE(ui->waitName("ImportView"));
    }

    // The texts read under the screen `objectName` in the tree.
    QStringList readUnder(const QString &objectName) const
    {
        QStringList out;
        std::function<void(QAccessibleInterface *)> walk = [&](QAccessibleInterface *iface) {
            if (!iface->state().invisible && !iface->text(QAccessible::Name).isEmpty())
                out << iface->text(QAccessible::Name);
            for (int i = 0; i < iface->childCount(); ++i)
                if (QAccessibleInterface *child = iface->child(i))
                    walk(child);
        };
        if (QAccessibleInterface *root = inTree(objectName))
            walk(root);
        return out;
    }
};

} // namespace

TEST_F(Access, TabWalksTheWizardFormInReadingOrderWithAVisibleRing)
{
    start();
    openWizard();
    // From the title field Tab goes round the screen's controls and comes
    // back to it.
    QList<QQuickItem *> ring{focused()};
    for (int i = 0; i < 20; ++i) {
        ui->key(Qt::Key_Tab);
        QQuickItem *now = focused();
        ASSERT_TRUE(now);
        if (ring.contains(now))
            break;
        ring << now;
        EXPECT_TRUE(ringShown(now)) << now->objectName().toStdString() << " shows no focus ring";
        if (ring.size() == 3)
            shot("wizard-focus-ring");
    }
    ASSERT_EQ(focused(), ring.first()) << "Tab went round";
    QStringList names;
    for (QQuickItem *item : ring)
        names << item->objectName();
    SCOPED_TRACE(names.join(", ").toStdString());
    ASSERT_GE(ring.size(), 4) << "the title field, the status chips and Continuer at least";
    EXPECT_TRUE(names.contains("mainButton"));
    EXPECT_TRUE(names.contains("closeButton"));
    for (const QString &name : names)
        EXPECT_FALSE(name.startsWith("genreChip")) << "a control of a page out of view";

    // Shift+Tab goes the same way back.
    for (int k = 1; k <= ring.size(); ++k) {
        ui->key(Qt::Key_Backtab);
        const int expected = (ring.size() - k) % ring.size();
        EXPECT_EQ(focused(), ring[expected]) << "Shift+Tab back to " << names[expected].toStdString();
    }

    // Reading order, from the ring's first control on screen: each control
    // below the previous one, or on its row and further right.
    const auto box = [](QQuickItem *i) { return i->mapRectToScene(QRectF(0, 0, i->width(), i->height())); };
    QList<QQuickItem *> order = ring;
    std::rotate(order.begin(),
                std::min_element(order.begin(), order.end(),
                                 [&](QQuickItem *a, QQuickItem *b) {
                                     const QRectF ra = box(a), rb = box(b);
                                     return ra.top() != rb.top() ? ra.top() < rb.top() : ra.left() < rb.left();
                                 }),
                order.end());
    for (int i = 1; i < order.size(); ++i) {
        const QRectF a = box(order[i - 1]);
        const QRectF b = box(order[i]);
        const bool sameRow = b.top() < a.bottom() && a.top() < b.bottom();
        EXPECT_TRUE(sameRow ? b.left() > a.left() : b.top() >= a.bottom())
            << order[i - 1]->objectName().toStdString() << " then " << order[i]->objectName().toStdString();
    }

    // Space presses the focused control: the "Envie" chip is chosen.
    QQuickItem *wish = nullptr;
    for (QQuickItem *item : ring)
        if (item->property("text").toString() == "Envie")
            wish = item;
    ASSERT_TRUE(wish) << "the status chips are reached";
    while (focused() != wish)
        ui->key(Qt::Key_Tab);
    ui->key(Qt::Key_Space);
    EXPECT_TRUE(waitFor([&] { return wish->property("selected").toBool(); }));
}

TEST_F(Access, TabOnTheHomeScreenShowsWhereTheFocusIs)
{
    start();
    settle();
    // Before any key, nothing is ringed: the person may be using the mouse.
    for (QQuickItem *ring : ui->window()->contentItem()->findChildren<QQuickItem *>("focusRing"))
        EXPECT_FALSE(ring->isVisible() && ui->onScreen(ring))
            << ring->parentItem()->objectName().toStdString() << " ringed at the start";
    QStringList reached;
    for (int i = 0; i < 12; ++i) {
        ui->key(Qt::Key_Tab);
        QQuickItem *now = focused();
        ASSERT_TRUE(now);
        reached << now->objectName();
        EXPECT_TRUE(ringShown(now)) << now->objectName().toStdString();
    }
    shot("home-focus-ring");
    EXPECT_TRUE(reached.contains("homeSearchButton")) << reached.join(", ").toStdString();
    EXPECT_TRUE(reached.contains("homeAddButton")) << reached.join(", ").toStdString();
    // A click does not show the ring: it marks only the keyboard's focus.
    ASSERT_TRUE(ui->clickName("statusChip"));
    ASSERT_TRUE(ui->waitName("filterPage"));
    ui->key(Qt::Key_Escape);
    ASSERT_TRUE(ui->waitGone("filterPage"));
    for (QQuickItem *ring : ui->window()->contentItem()->findChildren<QQuickItem *>("focusRing"))
        EXPECT_FALSE(ring->isVisible() && ui->onScreen(ring)) << ring->parentItem()->objectName().toStdString();
}

TEST_F(Access, EveryControlOfTheMainScreensHasAName)
{
    start();
    struct Screen {
        const char *what;
        std::function<void()> open; // from the screen before
    };
    const auto action = [&](const char *label) {
        ASSERT_TRUE(ui->clickName("moreButton"));
        ASSERT_TRUE(ui->clickText(QString::fromUtf8(label)));
    };
    const Screen screens[] = {
        {"library", [] {}},
        {"add sheet",
         [&] {
             ASSERT_TRUE(ui->clickName("homeAddButton"));
             ASSERT_TRUE(ui->waitName("addMediaSheetEntry"));
         }},
        {"wizard, title page",
         [&] {
             ASSERT_TRUE(ui->clickText("Films"));
             ASSERT_TRUE(ui->waitName("addMedia1"));
         }},
        {"wizard, genre page",
         [&] {
             ui->type("Nommée");
             ui->key(Qt::Key_Return);
             ASSERT_TRUE(ui->waitName("addMedia2"));
         }},
        {"wizard, photo page",
         [&] {
             ASSERT_TRUE(ui->clickName("mainButton"));
             ASSERT_TRUE(ui->waitName("addMedia3"));
         }},
        {"wizard, review page",
         [&] {
             ASSERT_TRUE(ui->clickName("mainButton"));
             ASSERT_TRUE(ui->waitName("addMedia4"));
         }},
        {"close dialog",
         [&] {
             ui->key(Qt::Key_Escape);
             ASSERT_TRUE(ui->waitName("closeDialogConfirm"));
         }},
        {"wishlist",
         [&] {
             ASSERT_TRUE(ui->clickName("closeDialogConfirm"));
             ASSERT_TRUE(ui->clickName("menuWishlist"));
             ASSERT_TRUE(ui->waitName("wishlistItem"));
         }},
        {"wishlist review",
         [&] {
             ASSERT_TRUE(ui->clickName("wishlistItemReview"));
             ASSERT_TRUE(ui->waitName("UpdateWishlist"));
         }},
        {"search",
         [&] {
             ui->key(Qt::Key_Escape);
             ASSERT_TRUE(ui->clickName("menuLibrary"));
             ui->key(Qt::Key_F, Qt::ControlModifier);
             ASSERT_TRUE(ui->waitName("SearchView"));
             ui->type("Oeuvre");
             ASSERT_TRUE(ui->waitText("Oeuvre 02"));
         }},
        {"detail",
         [&] {
             ASSERT_TRUE(ui->clickText("Oeuvre 02"));
             ASSERT_TRUE(ui->waitName("MediaView"));
         }},
        {"action sheet",
         [&] {
             ASSERT_TRUE(ui->clickName("moreButton"));
             ASSERT_TRUE(ui->waitName("sheetAction"));
         }},
        {"title edit",
         [&] {
             ASSERT_TRUE(ui->clickText("Modifier le titre"));
             ASSERT_TRUE(ui->waitName("UpdateTitleView"));
         }},
        {"status edit",
         [&] {
             ui->key(Qt::Key_Escape);
             ASSERT_TRUE(ui->clickName("closeDialogConfirm"));
             action("Modifier le statut");
             ASSERT_TRUE(ui->waitName("UpdateStatusView"));
         }},
        {"genre edit",
         [&] {
             ui->key(Qt::Key_Escape);
             ASSERT_TRUE(ui->clickName("closeDialogConfirm"));
             action("Modifier le/les genre(s)");
             ASSERT_TRUE(ui->waitName("UpdateCategoryView"));
         }},
        {"image edit",
         [&] {
             ui->key(Qt::Key_Escape);
             ASSERT_TRUE(ui->clickName("closeDialogConfirm"));
             action("Modifier l'image");
             ASSERT_TRUE(ui->waitName("UpdateImage"));
         }},
        {"review edit",
         [&] {
             ui->key(Qt::Key_Escape);
             ASSERT_TRUE(ui->clickName("closeDialogConfirm"));
             action("Modifier l'évaluation");
             ASSERT_TRUE(ui->waitName("UpdateReview"));
         }},
        {"choice page",
         [&] {
             ui->key(Qt::Key_Escape);
             ASSERT_TRUE(ui->clickName("closeDialogConfirm"));
             ASSERT_TRUE(ui->waitName("MediaView"));
             ui->key(Qt::Key_Escape);
             ASSERT_TRUE(ui->waitName("SearchView"));
             ui->key(Qt::Key_Escape);
             ASSERT_TRUE(ui->clickName("statusChip"));
             ASSERT_TRUE(ui->waitName("filterPage"));
         }},
    };
    for (const Screen &s : screens) {
        SCOPED_TRACE(s.what);
        s.open();
        // Let slides and sheets come to rest.
        settle();
        const QStringList missing = unnamed();
        EXPECT_TRUE(missing.isEmpty()) << missing.join("\n").toStdString();
    }
}

// What a screen reader reads of each screen: its texts and the names of
// its controls, a row's buttons naming their work.
TEST_F(Access, EachScreensTextsAndRowButtonsAreRead)
{
    start();
    QAccessible::setActive(true);
    const auto spoken = [&] {
        QStringList out;
        for (QQuickItem *item : everyItem())
            if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(item))
                if (!iface->text(QAccessible::Name).isEmpty())
                    out << iface->text(QAccessible::Name);
        return out;
    };
    struct Screen {
        const char *what;
        std::function<void()> open;
        QStringList reads;
    };
    const Screen screens[] = {
        {"library", [] {}, {QString::fromUtf8("Récent"), "Oeuvre 02", "Status"}},
        {"detail",
         [&] { openDetail("Oeuvre 02"); },
         {"Oeuvre 02", QString::fromUtf8("Statut : Terminée"), "Genre(s)", "Commentaire", "Note : 3 sur 5"}},
        {"wishlist",
         [&] {
             ui->key(Qt::Key_Escape);
             ASSERT_TRUE(ui->waitGone("MediaView"));
             ASSERT_TRUE(ui->clickName("menuWishlist"));
             ASSERT_TRUE(ui->waitName("wishlistItem"));
         },
         {"Envie lointaine", "Donner un avis sur Envie lointaine", "Actions sur l'oeuvre Envie lointaine"}},
        {"search",
         [&] {
             ui->key(Qt::Key_Escape);
             ASSERT_TRUE(ui->clickName("menuLibrary"));
             ui->key(Qt::Key_F, Qt::ControlModifier);
             ASSERT_TRUE(ui->waitName("SearchView"));
         },
         {"Rechercher une oeuvre par son titre", QString::fromUtf8("Recherche récente")}},
    };
    for (const Screen &s : screens) {
        SCOPED_TRACE(s.what);
        s.open();
        settle();
        const QStringList read = spoken();
        for (const QString &text : s.reads)
            EXPECT_TRUE(read.contains(text))
                << text.toStdString() << " not read in: " << read.join(" | ").toStdString();
    }
    EXPECT_FALSE(spoken().contains("Rechercher...")) << "the field is not named by its hint";
}

// Each screen, reached in the accessible tree from the window, is read by
// its title as a pane: a page of the stack (not the "page tab" Qt Quick
// makes of every Page) as a page drawn over another. The home screen is
// built before assistive tools turn on (at the first walk), the others
// after: a screen is named either way.
TEST_F(Access, EachScreenIsReadByItsTitle)
{
    start();
    const QString csv = writeFile("goodreads_library_export.csv",
                                  "Book Id,Title,Author,My Rating,Exclusive Shelf,Original Publication Year\n"
                                  "1,Solaris,Stanislaw Lem,4,read,1961\n");
    struct Screen {
        const char *what;
        std::function<void()> open; // from the screen before
        const char *root;
        QString name;
        QAccessible::Role role = QAccessible::Pane;
    };
    const Screen screens[] = {
        {"library", [] {}, "HomeView", QString::fromUtf8("Bibliothèque")},
        {"wishlist", [&] { ASSERT_TRUE(ui->clickName("menuWishlist")); }, "HomeView", "Liste d'envies"},
        {"search",
         [&] {
             ASSERT_TRUE(ui->clickName("menuLibrary"));
             ui->key(Qt::Key_F, Qt::ControlModifier);
         },
         "SearchView", "Recherche"},
        {"detail",
         [&] {
             back("SearchView");
             openDetail("Oeuvre 02");
         },
         "MediaView", "Oeuvre 02"},
        {"title edit",
         [&] {
             ASSERT_TRUE(ui->clickName("moreButton"));
             ASSERT_TRUE(ui->clickText("Modifier le titre"));
         },
         "UpdateTitleView", "Modifier le titre"},
        {"wizard",
         [&] {
             ui->key(Qt::Key_Escape);
             ASSERT_TRUE(ui->clickName("closeDialogConfirm"));
             ASSERT_TRUE(ui->waitGone("UpdateTitleView"));
             back("MediaView");
             openWizard();
         },
         "AddMediaView", QString::fromUtf8("Ajouter une oeuvre, étape 1 sur 4")},
        {"choice page",
         [&] {
             ui->key(Qt::Key_Escape);
             ASSERT_TRUE(ui->clickName("closeDialogConfirm"));
             ASSERT_TRUE(ui->waitGone("AddMediaView"));
             settle();
             ASSERT_TRUE(ui->clickName("statusChip"));
         },
         "filterPage", QString::fromUtf8("Choix des critères")},
        {"bilan",
         [&] {
             back("filterPage");
             fromMenu("homeBilan");
         },
         "BilanView", "Bilan"},
        {"backups",
         [&] {
             back("BilanView");
             fromMenu("homeBackups");
         },
         "BackupsView", "Sauvegardes"},
        {"about",
         [&] {
             back("BackupsView");
             fromMenu("homeAbout");
         },
         "AboutView", QString::fromUtf8("À propos de Talvo")},
        {"import preview",
         [&] {
             back("AboutView");
             QMimeData data;
             data.setUrls({QUrl::fromLocalFile(csv)});
             ui->drop(ui->byName("HomeView"), data);
         },
         "ImportView", "Importer"},
    };
    for (const Screen &s : screens) {
        SCOPED_TRACE(s.what);
        s.open();
        ASSERT_TRUE(ui->waitName(s.root));
        settle();
        QAccessibleInterface *screen = inTree(QString::fromLatin1(s.root));
        ASSERT_TRUE(screen) << s.root << " is not in the tree";
        EXPECT_EQ(screen->role(), s.role);
        EXPECT_EQ(screen->text(QAccessible::Name), s.name);
        EXPECT_FALSE(screen->state().invisible);
    }
}

// The import preview reads its headings and its lines, not only its
// buttons.
TEST_F(Access, TheImportPreviewReadsItsHeadingsAndLines)
{
    start();
    dropSmallImport();
    ASSERT_TRUE(ui->waitText(QString::fromUtf8("Format reconnu : Goodreads (bibliothèque)")));
    settle();
    const QStringList read = readUnder("ImportView");
    for (const QString &text :
         {QString::fromUtf8("Format reconnu : Goodreads (bibliothèque)"), QString::fromUtf8("2 oeuvres à ajouter"),
          QStringLiteral("Livres : 2"), QString::fromUtf8("Oeuvre 01 → Oeuvre 01 (Quelqu'un)"),
          QString::fromUtf8("Lignes refusées (1)"), QStringLiteral("Importer"), QStringLiteral("Annuler")})
        EXPECT_TRUE(read.contains(text)) << text.toStdString() << " not read in: " << read.join(" | ").toStdString();
}

// A message of the window (here an import's outcome) is read as an alert,
// whole; while the window has nothing to say, its message bar and bubble
// are not read at all.
TEST_F(Access, AMessageOfTheWindowIsReadAsAnAlert)
{
    start();
    settle();
    EXPECT_FALSE(inTree(QStringLiteral("messageBar"))) << "a hidden message bar is read";
    EXPECT_FALSE(inTree([](QObject *o) { return o->parent() && o->parent()->objectName() == "snackbarBubble"; }))
        << "a hidden bubble's button is read";
    const QString csv = writeFile("goodreads_library_export.csv", "Book Id,Title,Author,My Rating,Exclusive Shelf\n"
                                                                  "1,Solaris,Stanislaw Lem,4,read\n");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(csv)});
    ui->drop(ui->byName("HomeView"), data);
    ASSERT_TRUE(ui->waitName("ImportView"));
    ASSERT_TRUE(ui->clickName("importButton"));
    ASSERT_TRUE(ui->waitName("messageBarText"));
    QQuickItem *label = ui->byName("messageBarText");
    ASSERT_TRUE(waitFor([&] { return label->property("text").toString().contains(QString::fromUtf8("importée")); }))
        << label->property("text").toString().toStdString();
    QAccessible::setActive(true);
    QAccessibleInterface *bar = inTree(label->parentItem());
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->role(), QAccessible::AlertMessage);
    EXPECT_EQ(bar->text(QAccessible::Name), label->property("text").toString());
}

// A refusal in the window's bubble is read as a button that says it.
TEST_F(Access, ARefusalInTheBubbleIsRead)
{
    start();
    openDetail("Oeuvre 02");
    openDeleteDialog();
    SQLite::Database other(databasePath().toStdString(), SQLite::OPEN_READWRITE);
    other.exec("BEGIN IMMEDIATE");
    ASSERT_TRUE(ui->clickName("deleteDialogConfirm"));
    const QString refusal =
        QString::fromUtf8("La base de données est occupée par un autre programme : l'oeuvre n'a pas été supprimée.");
    QAccessibleInterface *button = nullptr;
    EXPECT_TRUE(waitFor([&] {
        button = inTree([](QObject *o) { return o->parent() && o->parent()->objectName() == "snackbarBubble"; });
        return button && button->text(QAccessible::Name) == refusal;
    }));
    if (button) {
        EXPECT_EQ(button->role(), QAccessible::Button);
    }
    other.exec("ROLLBACK");
}

// A choice chip says whether it is the one chosen, and follows the choice.
TEST_F(Access, AChoiceChipReadsWhetherItIsChosen)
{
    start();
    openWizard();
    QAccessible::setActive(true);
    const auto chip = [&](const QString &label) -> QAccessibleInterface * {
        for (QQuickItem *item : everyItem())
            if (item->objectName().startsWith("statusChip") && item->property("text").toString() == label)
                return inTree(item);
        return nullptr;
    };
    struct Step {
        const char *what;
        QString press; // "" for the start
        QMap<QString, bool> checked;
    };
    const QString done = QString::fromUtf8("Terminée");
    const Step steps[] = {
        {"at the start", {}, {{done, true}, {"Envie", false}}},
        {"Envie chosen", "Envie", {{done, false}, {"Envie", true}}},
        {"Envie pressed again", "Envie", {{done, false}, {"Envie", true}}},
        {"back to the first", done, {{done, true}, {"Envie", false}}},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        if (!step.press.isEmpty()) {
            QAccessibleInterface *pressed = chip(step.press);
            ASSERT_TRUE(pressed);
            ui->click(qobject_cast<QQuickItem *>(pressed->object()));
        }
        for (auto it = step.checked.begin(); it != step.checked.end(); ++it) {
            SCOPED_TRACE(it.key().toStdString());
            QAccessibleInterface *iface = chip(it.key());
            ASSERT_TRUE(iface) << "not in the tree";
            EXPECT_EQ(iface->role(), QAccessible::CheckBox);
            EXPECT_TRUE(iface->state().checkable);
            EXPECT_TRUE(waitFor([&] { return bool(iface->state().checked) == it.value(); }));
            EXPECT_EQ(qobject_cast<QQuickItem *>(iface->object())->property("selected").toBool(), it.value());
        }
    }

    // The filter page's choices, pressed by the keyboard.
    ui->key(Qt::Key_Escape);
    ASSERT_TRUE(ui->clickName("closeDialogConfirm"));
    ASSERT_TRUE(ui->waitGone("AddMediaView"));
    settle();
    ASSERT_TRUE(ui->clickName("statusChip"));
    ASSERT_TRUE(ui->waitName("filterChoice"));
    settle();
    QQuickItem *first = ui->byName("filterChoice");
    QAccessibleInterface *iface = inTree(first);
    ASSERT_TRUE(iface);
    EXPECT_EQ(iface->role(), QAccessible::CheckBox);
    EXPECT_TRUE(iface->state().checkable);
    const bool before = first->property("selected").toBool();
    EXPECT_EQ(bool(iface->state().checked), before);
    first->forceActiveFocus(Qt::TabFocusReason);
    ui->key(Qt::Key_Space);
    EXPECT_TRUE(waitFor([&] { return first->property("selected").toBool() != before; }));
    EXPECT_TRUE(waitFor([&] { return bool(iface->state().checked) != before; }));
}

// What a screen reader finds on each screen and pop-up, walking the tree
// from the window: the whole named by what it is (a screen as a pane, a
// menu as a menu, a sheet or a question as a dialog), the pieces it must
// read by their role and name, those it must not read, and never a text
// without words (an empty genre or review).
TEST_F(Access, EachScreenAndPopUpReadsWhatItIs)
{
    start();
    using Role = QAccessible::Role;
    using Piece = std::pair<Role, QString>;
    const QString backupDay = QLocale(QLocale::French).toString(QDate::currentDate(), QStringLiteral("d MMMM yyyy"));
    struct Case {
        const char *what;
        std::function<void()> open; // from the case before
        Role role;
        QString name;
        QList<Piece> reads;
        QList<Piece> silent;
    };
    const Case cases[] = {
        {"library", [] {}, Role::Pane, QString::fromUtf8("Bibliothèque"), {{Role::Button, "Plus d'actions"}}, {}},
        {"the title bar's menu",
         [&] { ASSERT_TRUE(ui->clickName("homeMoreButton")); },
         Role::PopupMenu,
         "Plus d'actions",
         {{Role::MenuItem, "Bilan"}, {Role::MenuItem, QString::fromUtf8("À propos de Talvo")}},
         {}},
        {"add sheet",
         [&] {
             ui->key(Qt::Key_Escape);
             ASSERT_TRUE(ui->clickName("homeAddButton"));
             ASSERT_TRUE(ui->waitName("addMediaSheetEntry"));
         },
         Role::Dialog,
         "Ajouter une oeuvre",
         {{Role::ListItem, "Films"}},
         {}},
        {"wizard, title page",
         [&] {
             ASSERT_TRUE(ui->clickText("Films"));
             ASSERT_TRUE(ui->waitName("addMedia1"));
         },
         Role::Pane,
         QString::fromUtf8("Ajouter une oeuvre, étape 1 sur 4"),
         {{Role::EditableText, "Titre de l'oeuvre"}},
         {{Role::EditableText, "Quel est le titre de l'oeuvre ?"}}},
        {"wizard, genre page",
         [&] {
             ui->type(QString::fromUtf8("Nommée"));
             ui->key(Qt::Key_Return);
             ASSERT_TRUE(ui->waitName("addMedia2"));
             settle();
         },
         Role::Pane,
         QString::fromUtf8("Ajouter une oeuvre, étape 2 sur 4"),
         {{Role::Button, "Ajouter un genre"}},
         {}},
        {"add-genre sheet",
         [&] { ASSERT_TRUE(ui->clickText("Ajouter un genre")); },
         Role::Dialog,
         "Ajouter un genre",
         {{Role::Button, "Ajouter"}},
         {}},
        {"leaving the wizard",
         [&] {
             ASSERT_TRUE(ui->clickName("addCategorySheetBack"));
             ASSERT_TRUE(waitFor([&] { return !sheetOpen("addCategorySheet"); }));
             ASSERT_TRUE(ui->clickName("closeButton"));
             ASSERT_TRUE(ui->waitName("closeDialogConfirm"));
         },
         Role::Dialog,
         QString::fromUtf8("Annuler l\u2019ajout ?"),
         {{Role::Button, "Retour"}},
         {}},
        {"sort sheet",
         [&] {
             ASSERT_TRUE(ui->clickName("closeDialogConfirm"));
             ASSERT_TRUE(ui->waitGone("AddMediaView"));
             settle();
             ASSERT_TRUE(ui->clickText(QString::fromUtf8("Récent")));
         },
         Role::Dialog,
         "Trier par",
         {{Role::Button, "Notation"}},
         {}},
        {"detail of a work without genre or review",
         [&] {
             ui->key(Qt::Key_Escape);
             settle();
             openDetail("Oeuvre 02");
         },
         Role::Pane,
         "Oeuvre 02",
         {{Role::StaticText, QString::fromUtf8("Statut : Terminée")},
          {Role::Heading, "Oeuvre 02"},
          {Role::StaticText, "Note : 3 sur 5"}},
         {{Role::Heading, QString::fromUtf8("Terminée")}}},
        {"action sheet",
         [&] {
             ASSERT_TRUE(ui->clickName("moreButton"));
             ASSERT_TRUE(ui->waitName("sheetAction"));
         },
         Role::Dialog,
         "Actions sur l'oeuvre Oeuvre 02",
         {{Role::ListItem, "Modifier le titre"}},
         {}},
        {"deleting the work",
         [&] { ASSERT_TRUE(ui->clickText(QString::fromUtf8("Supprimer cette évaluation"))); },
         Role::Dialog,
         QString::fromUtf8("Supprimer cette évaluation ?"),
         {},
         {}},
        {"bilan",
         [&] {
             ui->key(Qt::Key_Escape);
             ASSERT_TRUE(waitFor([&] { return !sheetOpen("deleteMediaDialog"); }));
             if (sheetOpen("mediaSheet"))
                 ui->key(Qt::Key_Escape);
             ASSERT_TRUE(waitFor([&] { return !sheetOpen("mediaSheet"); }));
             back("MediaView");
             fromMenu("homeBilan");
             ASSERT_TRUE(ui->waitName("bilanTimeChart"));
         },
         Role::Pane,
         "Bilan",
         {{Role::Chart, "Graphique : 2 oeuvres en tout, le plus en novembre (2 oeuvres)"},
          {Role::StaticText, "2023, novembre : 2 oeuvres"},
          {Role::Table, "Calendrier : 2 oeuvres sur 1 jour"},
          {Role::Cell, "1 janvier 2023 : 0 oeuvre"}},
         {{Role::Chart, "2023, janvier : 0 oeuvre"}, {Role::Table, "1 janvier 2023 : 0 oeuvre"}}},
        {"backups",
         [&] {
             back("BilanView");
             fromMenu("homeBackups");
             ASSERT_TRUE(ui->waitName("restoreButton"));
         },
         Role::Pane,
         "Sauvegardes",
         {{Role::Button, "Restaurer la sauvegarde du " + backupDay},
          {Role::Button, "Fusionner la sauvegarde du " + backupDay}},
         {{Role::Button, "Restaurer"}, {Role::Button, "Fusionner"}}},
        {"about",
         [&] {
             back("BackupsView");
             fromMenu("homeAbout");
         },
         Role::Pane,
         QString::fromUtf8("À propos de Talvo"),
         {{Role::Pane, "Texte de la page"},
          {Role::StaticText, "Ctrl+F : Rechercher une oeuvre"},
          {Role::Button, "Ouvrir le dossier"}},
         {{Role::StaticText, "Ctrl+F"}, {Role::StaticText, "Rechercher une oeuvre"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.open();
        settle();
        QAccessibleInterface *whole = nullptr;
        ASSERT_TRUE(waitFor([&] {
            whole = inTree([&](QObject *o) {
                QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(o);
                return iface->role() == c.role && iface->text(QAccessible::Name) == c.name && !iface->state().invisible;
            });
            return whole != nullptr;
        })) << "no "
            << c.name.toStdString() << " in the tree";
        QList<Piece> read;
        std::function<void(QAccessibleInterface *)> walk = [&](QAccessibleInterface *iface) {
            if (iface->state().invisible)
                return;
            read << Piece{iface->role(), iface->text(QAccessible::Name)};
            for (int i = 0; i < iface->childCount(); ++i)
                if (QAccessibleInterface *child = iface->child(i))
                    walk(child);
        };
        walk(whole);
        QStringList described;
        for (const Piece &p : read)
            described << QStringLiteral("%1 \"%2\"").arg(int(p.first)).arg(p.second);
        const std::string all = described.join(" | ").toStdString();
        for (const Piece &p : c.reads)
            EXPECT_TRUE(read.contains(p)) << p.second.toStdString() << " (role " << p.first << ") not read in: " << all;
        for (const Piece &p : c.silent)
            EXPECT_FALSE(read.contains(p)) << p.second.toStdString() << " (role " << p.first << ") is read";
        for (const Piece &p : read)
            EXPECT_FALSE(p.first == Role::StaticText && p.second.trimmed().isEmpty())
                << "a text without words in: " << all;
    }
}

// A short window hides the About screen's lower part: the keyboard reaches
// every stop of the screen, and its text scrolls by the keys.
TEST_F(Access, TheAboutScreenIsReachedAndScrolledByTheKeyboard)
{
    start();
    ui->window()->resize(820, 420);
    ASSERT_TRUE(ui->clickName("homeMoreButton"));
    ASSERT_TRUE(ui->clickName("homeAbout"));
    ASSERT_TRUE(ui->waitName("AboutView"));
    settle();
    QStringList ring;
    for (int i = 0; i < 8; ++i) {
        ui->key(Qt::Key_Tab);
        QQuickItem *now = focused();
        ASSERT_TRUE(now);
        if (ring.contains(now->objectName()))
            break;
        ring << now->objectName();
        EXPECT_TRUE(ringShown(now)) << now->objectName().toStdString() << " shows no focus ring";
    }
    for (const char *stop : {"aboutScroll", "aboutDatabasePath", "aboutOpenFolder", "aboutCloseButton"})
        EXPECT_TRUE(ring.contains(stop)) << stop << " not reached in: " << ring.join(", ").toStdString();

    QQuickItem *scroll = ui->byName("aboutScroll");
    ASSERT_TRUE(scroll);
    QQuickItem *last = nullptr;
    std::function<void(QQuickItem *)> seek = [&](QQuickItem *item) {
        if (item->property("text").toString() == "Quitter Talvo")
            last = item;
        for (QQuickItem *child : item->childItems())
            seek(child);
    };
    seek(scroll);
    ASSERT_TRUE(last);
    while (focused() != scroll)
        ui->key(Qt::Key_Tab);
    ui->key(Qt::Key_Home);
    ASSERT_TRUE(waitFor([&] { return !ui->onScreen(last); }))
        << "the window is short enough to hide it: " << ui->window()->height() << " high, the text at "
        << scroll->property("contentY").toDouble() << " of " << scroll->property("contentHeight").toDouble()
        << ", its last line at " << last->mapToScene(QPointF(0, 0)).y();
    // The ends show or hide the last line; the other keys move the text down.
    for (const Qt::Key key : {Qt::Key_End, Qt::Key_Home, Qt::Key_PageDown, Qt::Key_Down, Qt::Key_End}) {
        SCOPED_TRACE(key);
        const double before = scroll->property("contentY").toDouble();
        ui->key(key);
        if (key == Qt::Key_End || key == Qt::Key_Home) {
            EXPECT_TRUE(waitFor([&] { return ui->onScreen(last) == (key == Qt::Key_End); }));
        } else {
            EXPECT_TRUE(waitFor([&] { return scroll->property("contentY").toDouble() > before; }));
        }
    }
    shot("about-scrolled-by-keyboard");
}

// The grid and the import preview keep the keyboard themselves while the
// arrows walk their tiles and rows: the one that becomes current is read as
// focused (a screen reader is told it as the focus), by what it shows: a
// tile by its title, rating and date, a section's heading as a heading.
TEST_F(Access, TheCurrentTileAndPreviewRowAreReadAsFocused)
{
    start(6);
    QAccessible::setActive(true);
    using Role = QAccessible::Role;
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        Role role;
        QString name; // a tile's: its title, its rating and date follow
    };
    // After a key: the item the view calls current reads as `role` and
    // `name`, focused, and no other cell of the view reads focused.
    const auto check = [&](const Step &s, const QList<QQuickItem *> &cells,
                           const std::function<QQuickItem *()> &current) {
        SCOPED_TRACE(s.name.toStdString());
        ui->key(s.key, s.modifiers);
        QAccessibleInterface *iface = nullptr;
        QString want = s.name;
        ASSERT_TRUE(waitFor([&] {
            QQuickItem *now = current();
            if (!now)
                return false;
            if (s.role == Role::ListItem && now->objectName() == "mediaTile") {
                if (now->property("title").toString() != s.name)
                    return false;
                want = QStringLiteral("%1, Note : 3 sur 5, %2").arg(s.name, now->property("subtitle").toString());
            }
            iface = inTree(now);
            return iface && iface->text(QAccessible::Name) == want && iface->state().focused;
        })) << "read: "
            << (iface ? iface->text(QAccessible::Name).toStdString() : "nothing");
        EXPECT_EQ(iface->role(), s.role);
        for (QQuickItem *cell : cells) {
            QAccessibleInterface *other = QAccessible::queryAccessibleInterface(cell);
            if (other && other != iface) {
                EXPECT_FALSE(other->state().focused) << other->text(QAccessible::Name).toStdString();
            }
        }
    };

    // The grid: Tab comes in on its first tile.
    const auto currentTile = [&]() -> QQuickItem * {
        for (QQuickItem *tile : ui->allByName("mediaTile"))
            if (tile->property("current").toBool())
                return tile;
        return nullptr;
    };
    for (int i = 0; i < 40 && !focusIn("mediasGrid"); ++i)
        ui->key(Qt::Key_Tab);
    ASSERT_TRUE(focusIn("mediasGrid"));
    ASSERT_FALSE(ui->byNameAndText("mediaTile", "Oeuvre 06")->property("subtitle").toString().isEmpty());
    const Step gridSteps[] = {
        {Qt::Key_Right, Qt::NoModifier, Role::ListItem, "Oeuvre 05"},
        {Qt::Key_Left, Qt::NoModifier, Role::ListItem, "Oeuvre 06"},
        {Qt::Key_End, Qt::NoModifier, Role::ListItem, "Oeuvre 01"},
    };
    for (const Step &s : gridSteps)
        check(s, ui->allByName("mediaTile"), currentTile);
    shot("grid-current-tile");
    // Out of the grid, no tile reads focused.
    ui->key(Qt::Key_Tab);
    ASSERT_TRUE(waitFor([&] { return !focusIn("mediasGrid"); }));
    for (QQuickItem *tile : ui->allByName("mediaTile"))
        EXPECT_FALSE(inTree(tile)->state().focused) << tile->property("title").toString().toStdString();

    // The preview: its current row, a heading as a heading.
    dropSmallImport();
    ASSERT_TRUE(ui->waitText(QString::fromUtf8("2 oeuvres à ajouter")));
    settle();
    ASSERT_TRUE(waitFor([&] { return focusIn("importButton"); }));
    QQuickItem *page = ui->byName("importScroll");
    ASSERT_TRUE(page);
    const auto rows = [&] {
        QList<QQuickItem *> out = ui->allByName("importSectionHeading");
        out << ui->allByName("importSectionLine");
        return out;
    };
    const auto currentRow = [&] { return page->property("currentItem").value<QQuickItem *>(); };
    const Step rowSteps[] = {
        {Qt::Key_Backtab, Qt::ShiftModifier, Role::Heading, QString::fromUtf8("Livres à ajouter (2)")},
        {Qt::Key_Down, Qt::NoModifier, Role::ListItem, "Solaris"},
        {Qt::Key_Down, Qt::ControlModifier, Role::Heading,
         QString::fromUtf8("Titres renommés (déjà pris par une autre oeuvre) (1)")},
        {Qt::Key_End, Qt::NoModifier, Role::ListItem, "Ligne 4 : titre manquant"},
        {Qt::Key_Up, Qt::NoModifier, Role::Heading, QString::fromUtf8("Lignes refusées (1)")},
    };
    for (const Step &s : rowSteps)
        check(s, rows(), currentRow);
}
