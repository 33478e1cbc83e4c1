#pragma once

// A root of its own over a library already filled, past the introduction,
// for the keyboard and accessibility tests.

#include "fixtures.h"
#include "platform/platform.h"
#include "window_driver.h"

#include <QDir>
#include <QFile>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <functional>

#include <SQLiteCpp/SQLiteCpp.h>

#include <gtest/gtest.h>

namespace talvo::test {

class NoDialog : public FileDialogService {
public:
    void openFile(const QString &, const QStringList &, std::function<void(std::optional<QString>)> done) override
    {
        QMetaObject::invokeMethod(
            qApp, [done] { done(std::nullopt); }, Qt::QueuedConnection);
    }
};

class NoBrowser : public BrowserService {
public:
    bool openUrl(const QUrl &) override { return true; }
};

class FilledLibrary : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        QDir().mkpath(documents());
        platform.registerDefaults();
        platform.documentsDir = [dir = documents()] { return dir; };
        platform.downloadsDir = [dir = home.path()]() -> std::optional<QString> { return dir; };
        platform.fileDialog = std::make_shared<NoDialog>();
        platform.browser = std::make_shared<NoBrowser>();
    }

    // A user past the introduction with `works` library works ("Oeuvre 01"
    // the oldest) and one wished-for work; then the window on "/home".
    void start(int works = 2)
    {
        {
            AppDatabase db([path = databasePath()] { return path; });
            db.insertDefaultUser();
            db.insertDefaultCategories();
            db.insertDefaultMediaTypes();
            db.connection().exec("UPDATE users SET intro = 1");
            SQLite::Statement add(db.connection(), "INSERT INTO media (name, rating, status, media_type_id, "
                                                   "created_at, user_id) VALUES (?, 3, ?, 2, ?, 1)");
            for (int i = 1; i <= works + 1; ++i) {
                const bool wished = i == works + 1;
                add.bind(1, wished ? std::string("Envie lointaine")
                                   : QStringLiteral("Oeuvre %1").arg(i, 2, 10, QLatin1Char('0')).toStdString());
                add.bind(2, wished ? 3 : 0);
                add.bind(3, static_cast<int64_t>(1700000000 + i * 60));
                add.exec();
                add.reset();
            }
        }
        ui = std::make_unique<UiDriver>(platform);
        ASSERT_TRUE(ui->window());
        ASSERT_TRUE(ui->waitName("HomeView", 30000));
        ASSERT_TRUE(ui->waitName("mediaTile"));
    }

    QString documents() const { return home.filePath("Documents"); }
    QString databasePath() const { return QDir(documents()).filePath("library.db"); }
    QVariant scalar(const std::string &sql) const { return test::fileScalar(databasePath(), sql); }

    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = home.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }

    // With TALVO_SHOTS_DIR set, keeps a picture of the window there.
    void shot(const QString &name) const
    {
        const QString dir = qEnvironmentVariable("TALVO_SHOTS_DIR");
        if (dir.isEmpty())
            return;
        // Once screens and wizard pages stopped sliding.
        settle();
        waitFor([&] {
            for (QObject *wizard : ui->window()->findChildren<QObject *>("AddMediaView"))
                if (wizard->property("animating").toBool())
                    return false;
            return true;
        });
        ui->window()->grabWindow().save(QDir(dir).filePath(name + ".png"));
    }

    // Waits for screens to stop sliding, as a user would before a key.
    void settle() const
    {
        waitFor([&] { return !ui->window()->findChild<QQuickItem *>("navigator")->property("busy").toBool(); });
    }

    bool sheetOpen(const char *name) const
    {
        QObject *sheet = ui->window()->findChild<QObject *>(QString::fromLatin1(name));
        return sheet && sheet->property("visible").toBool();
    }

    QQuickItem *focused() const { return ui->window()->activeFocusItem(); }

    // Whether the focused item is `name` or lies inside it.
    bool focusIn(const QString &name) const
    {
        for (QQuickItem *i = focused(); i; i = i->parentItem())
            if (i->objectName() == name)
                return true;
        return false;
    }

    // Whether the keyboard's focus ring shows around `item`.
    bool ringShown(QQuickItem *item) const
    {
        for (QQuickItem *ring : item->findChildren<QQuickItem *>(QStringLiteral("focusRing")))
            if (ring->isVisible() && ring->width() > item->width())
                return true;
        // A view that holds the keyboard for its cells (the grid) rings the
        // current one, a delegate drawn inside it.
        const std::function<bool(QQuickItem *)> cellRinged = [&](QQuickItem *under) {
            for (QQuickItem *child : under->childItems())
                if ((child->objectName() == QLatin1String("focusRing") && child->isVisible() &&
                     child->property("source").value<QQuickItem *>() == item) ||
                    cellRinged(child))
                    return true;
            return false;
        };
        if (cellRinged(item))
            return true;
        // Fields draw it beside their inner editor.
        for (QQuickItem *p = item->parentItem(); p; p = p->parentItem())
            for (QQuickItem *ring : p->findChildren<QQuickItem *>(QStringLiteral("focusRing")))
                if (ring->isVisible() && ring->property("source").value<QQuickItem *>() == item)
                    return true;
        return false;
    }

    // Whether the keyboard's ring shows whole around `item`: painted around
    // all of it, inside the window, with `item` itself shown above
    // everything else (not under a bar, a sheet or the menu's blur).
    bool ringWhole(QQuickItem *item) const
    {
        if (!item || !ui->onTop(item))
            return false;
        for (QQuickItem *ring : item->findChildren<QQuickItem *>(QStringLiteral("focusRing")))
            if (paintedWhole(ring))
                return true;
        return false;
    }

    // Whether a ring shows the focused item's focus, whole, around a
    // control not covered: one beside a field's inner editor, or around a
    // menu's entry, counts.
    bool focusRingWhole() const
    {
        QQuickItem *item = focused();
        for (QQuickItem *ring : ui->window()->findChildren<QQuickItem *>(QStringLiteral("focusRing"))) {
            auto *source = ring->property("source").value<QQuickItem *>();
            auto *target = ring->property("target").value<QQuickItem *>();
            bool holds = false;
            for (QQuickItem *i = item; i && source && !holds; i = i->parentItem())
                holds = i == source;
            if (holds && target && ui->onTop(target) && paintedWhole(ring))
                return true;
        }
        return false;
    }

    // Whether `ring` shows, painted all around its target, inside the window.
    bool paintedWhole(QQuickItem *ring) const
    {
        const QRectF window(0, 0, ui->window()->width(), ui->window()->height());
        auto *paint = ring->property("painted").value<QQuickItem *>();
        auto *target = ring->property("target").value<QQuickItem *>();
        if (!ring->isVisible() || !paint || !paint->isVisible() || !target)
            return false;
        const QRectF box = target->mapRectToScene(QRectF(0, 0, target->width(), target->height()));
        const QRectF drawn = paint->mapRectToScene(QRectF(0, 0, paint->width(), paint->height()));
        return drawn.contains(box) && window.contains(drawn);
    }

    void openWizard()
    {
        ASSERT_TRUE(ui->clickName("homeAddButton"));
        ASSERT_TRUE(ui->clickText("Films"));
        ASSERT_TRUE(ui->waitName("addMedia1"));
        ASSERT_TRUE(waitFor([&] { return focusIn("titleField"); }));
        // As a user, wait for the sheet to have gone down.
        ASSERT_TRUE(waitFor([&] { return !sheetOpen("addMediaSheet"); }));
        settle();
    }

    // From the title page, types `title` and goes through the wizard by
    // Enter, then saves it with Ctrl+Enter.
    void finishWizardByKeyboard(const QString &title)
    {
        ui->type(title);
        for (const char *next : {"addMedia2", "addMedia3", "addMedia4"}) {
            ui->key(Qt::Key_Return);
            ASSERT_TRUE(ui->waitName(next));
            settle();
        }
        ui->key(Qt::Key_Return, Qt::ControlModifier);
        ASSERT_TRUE(ui->waitText("Ajouté à la liste des oeuvres"));
    }

    // From the home screen to the wizard's review page, by the keyboard.
    void wizardToReviewPage(const QString &title)
    {
        openWizard();
        ui->type(title);
        for (const char *next : {"addMedia2", "addMedia3", "addMedia4"}) {
            ui->key(Qt::Key_Return);
            ASSERT_TRUE(ui->waitName(next));
            settle();
        }
    }

    // From the home screen to the review edit screen of `title`.
    void openReviewEdit(const QString &title)
    {
        openDetail(title);
        ASSERT_TRUE(ui->clickName("moreButton"));
        ASSERT_TRUE(ui->clickText(QString::fromUtf8("Modifier l'évaluation")));
        ASSERT_TRUE(ui->waitName("UpdateReview"));
        settle();
    }

    // From the title page to the photo page, by the keyboard.
    void wizardToPhotoPage(const QString &title)
    {
        openWizard();
        ui->type(title);
        ui->key(Qt::Key_Return);
        ASSERT_TRUE(ui->waitName("addMedia2"));
        ui->key(Qt::Key_Return);
        ASSERT_TRUE(ui->waitName("addMedia3"));
        ASSERT_TRUE(ui->waitName("imagePicker"));
        // As a user, wait for the page to have slid in.
        ASSERT_TRUE(waitFor([&] { return ui->onScreen(ui->byName("imagePicker")); }));
        settle();
    }

    void openDetail(const QString &title)
    {
        QQuickItem *tile = nullptr;
        ASSERT_TRUE(waitFor([&] { return (tile = ui->byNameAndText("mediaTile", title)) != nullptr; }));
        ui->click(tile);
        ASSERT_TRUE(ui->waitName("MediaView"));
    }

    // From the work's detail screen, its delete dialog through the action
    // sheet.
    void openDeleteDialog()
    {
        ASSERT_TRUE(ui->clickName("moreButton"));
        ASSERT_TRUE(ui->clickText(QString::fromUtf8("Supprimer cette évaluation")));
        ASSERT_TRUE(ui->waitName("deleteDialogConfirm"));
    }

    QTemporaryDir home;
    Platform platform;
    std::unique_ptr<UiDriver> ui;
};

} // namespace talvo::test
