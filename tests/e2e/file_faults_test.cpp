// library.db locked, damaged, moved or replaced by another program, with
// the real window open: the person is never stuck, never misled, and no
// edit lands in the wrong work.

#include "database/database.h"
#include "filled_library.h"

#include <QDir>
#include <QFile>

#include <SQLiteCpp/SQLiteCpp.h>

#include <gtest/gtest.h>

using namespace talvo;
using talvo::test::ExclusiveHolder;
using talvo::test::waitFor;

namespace {

// One work for writeLibrary to store. createdAt counts seconds since 1970, and an empty cover
// stands for a work without an image.
struct StoredWork {
    QString name;
    qint64 createdAt;
    QByteArray cover;
};

// A library written by another program: our tables at schema version 1, a
// user past the introduction, the default genres and types, and none of
// the indexes this program adds.
void writeLibrary(const QString &path, const QList<StoredWork> &works)
{
    // The file is created when absent. The test loop removes any earlier one first, so the fixed
    // user id 1 below meets an empty table.
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    for (const QString &s : AppDatabase::schemaStatements())
        db.exec(s.toStdString());
    db.exec("PRAGMA user_version = 1");
    db.exec("INSERT INTO users (id, intro, created_at) VALUES (1, 1, 1700000000)");
    // The types go in before the works because each work below refers to one by the fixed id 2.
    for (const QString &name : AppDatabase::defaultMediaTypes()) {
        SQLite::Statement add(db, "INSERT INTO media_types (name, user_id) VALUES (?, 1)");
        add.bind(1, name.toStdString());
        add.exec();
    }
    // One prepared statement serves every work. Rating 3, status 0, type 2 and user 1 are fixed,
    // so status 0 is the value the tests later expect of a work that no save has touched.
    SQLite::Statement add(db, "INSERT INTO media (name, image, rating, status, media_type_id, created_at, user_id) "
                              "VALUES (?, ?, 3, 0, 2, ?, 1)");
    for (const StoredWork &w : works) {
        add.bind(1, w.name.toStdString());
        // bind with an index alone stores NULL, so a work without a cover has no image at all
        // rather than a blob of zero bytes.
        if (w.cover.isEmpty())
            add.bind(2);
        else
            add.bind(2, w.cover.constData(), int(w.cover.size()));
        add.bind(3, static_cast<int64_t>(w.createdAt));
        add.exec();
        // A statement that has run must be reset before it can be bound again. The reset keeps the
        // old values, which is why each turn binds all three, the NULL cover included: otherwise a
        // work would inherit the cover of the one before.
        add.reset();
    }
}

class FileFaults : public test::FilledLibrary {
protected:
    // Lies beside the Documents folder, not in it, so the window does not take it for its library.
    QString olderCopy() const { return home.filePath("older.db"); }

    // Unlike start(), this neither fills a library nor waits for a screen: the fault may already
    // be in place, and each case decides what should appear first.
    void startWindow() { ui = std::make_unique<test::UiDriver>(platform); }

    // The work's detail screen, then the edit screen of the action sheet's
    // `entry`.
    void openEditScreen(const QString &title, const QString &entry, const QString &screen)
    {
        openDetail(title);
        ASSERT_TRUE(ui->clickName("moreButton"));
        ASSERT_TRUE(ui->waitName("sheetTitle"));
        ASSERT_TRUE(ui->clickText(entry));
        ASSERT_TRUE(ui->waitName(screen));
    }

    void openStatusScreen(const QString &title)
    {
        openEditScreen(title, "Modifier le statut", "UpdateStatusView");
        ASSERT_TRUE(ui->clickText("Abandonnee"));
    }

    // Written over library.db in place, as cp does.
    void overwriteWithOlderCopy() const
    {
        QFile target(databasePath());
        ASSERT_TRUE(target.open(QIODevice::WriteOnly | QIODevice::Truncate));
        target.write(test::readFile(olderCopy()));
    }

    // Reads the given file by its path and not through the window, so it also works on a moved
    // copy. The name is put into the SQL text as it is and must hold no single quote.
    qint64 statusOf(const QString &path, const QString &name) const
    {
        return test::fileScalar(path,
                                QStringLiteral("SELECT status FROM media WHERE name = '%1'").arg(name).toStdString())
            .toLongLong();
    }
};

TEST_F(FileFaults, EachFaultIsToldAndTheRightFileAndWorkAreKept)
{
    const QByteArray damaged(40000, 'Q'); // about ten pages
    struct Case {
        const char *label;
        QList<StoredWork> works;
        // Before the window opens.
        std::function<void()> before;
        // With the window open on the home screen (or the splash).
        std::function<void()> during;
    };
    const std::vector<Case> cases = {
        {"lock at start, then released",
         {{"Oeuvre 1", 1700000060, {}}, {"Oeuvre 2", 1700000120, {}}},
         {},
         [&] {
             ExclusiveHolder holder(databasePath());
             ASSERT_TRUE(holder.held());
             startWindow();
             ASSERT_TRUE(ui->window());
             ASSERT_TRUE(ui->waitName("splashError", 30000));
             const QString told = ui->byName("splashError")->property("text").toString();
             EXPECT_TRUE(told.contains("attend")) << told.toStdString();
             EXPECT_FALSE(told.contains("database") || told.contains("locked")) << told.toStdString();
             EXPECT_TRUE(ui->waitName("splashRetry"));
             settle();
             // Ringed only once a key is pressed: the person may use the mouse.
             QQuickItem *retry = ui->byName("splashRetry");
             EXPECT_FALSE(ringShown(retry)) << "ringed before any key";
             ui->key(Qt::Key_Tab);
             EXPECT_TRUE(waitFor([&] { return ringShown(retry); })) << "not ringed once Tab reached it";
             shot("lock-waiting");
             holder.release();
             // No restart, no click: the works come as soon as the lock ends.
             ASSERT_TRUE(ui->waitName("HomeView", 30000));
             EXPECT_TRUE(waitFor([&] { return ui->byNameAndText("mediaTile", "Oeuvre 1"); }, 15000));
             EXPECT_TRUE(ui->byNameAndText("mediaTile", "Oeuvre 2"));
             EXPECT_FALSE(ui->byName("mediasLoadError"));
         }},
        {"locked while a work opens",
         {{"Oeuvre 1", 1700000060, QByteArray(40000, 'C')}, {"Oeuvre 2", 1700000120, {}}},
         {},
         [&] {
             startWindow();
             ASSERT_TRUE(ui->waitName("HomeView", 30000));
             EXPECT_TRUE(waitFor([&] { return ui->byNameAndText("mediaTile", "Oeuvre 1"); }, 15000));
             ExclusiveHolder holder(databasePath());
             ASSERT_TRUE(holder.held());
             openDetail("Oeuvre 1");
             // The grey cover is explained, and the window goes on.
             EXPECT_TRUE(ui->waitText("La base de données est occupée par un autre programme : l'image de l'oeuvre "
                                      "n'a pas pu être lue.",
                                      20000));
             EXPECT_TRUE(waitFor([&] { return ui->byName("snackbarBubble")->property("opacity").toDouble() == 1.0; }))
                 << "in the message bubble";
             shot("lock-detail");
             ASSERT_TRUE(ui->clickName("backButton"));
             EXPECT_TRUE(ui->waitName("HomeView"));
             EXPECT_TRUE(ui->byNameAndText("mediaTile", "Oeuvre 2"));
         }},
        {"damaged cover in a never-indexed file",
         {{"Oeuvre 1", 1700000060, {}}, {"Abimee", 1700000120, damaged}, {"Oeuvre 3", 1700000180, {}}},
         [&] {
             ASSERT_TRUE(test::damageCoverPage(databasePath(), damaged));
             ASSERT_NE(test::fileScalar(databasePath(), "PRAGMA integrity_check").toString(), "ok");
         },
         [&] {
             startWindow();
             ASSERT_TRUE(ui->waitName("HomeView", 30000));
             EXPECT_TRUE(waitFor([&] { return ui->byNameAndText("mediaTile", "Oeuvre 1"); }, 15000));
             EXPECT_TRUE(ui->byNameAndText("mediaTile", "Oeuvre 3")) << "every readable work is listed";
             EXPECT_TRUE(ui->byNameAndText("mediaTile", "Abimee")) << "the damaged one by its title";
             EXPECT_FALSE(ui->byName("mediasLoadError")) << "no error state instead of the library";
             EXPECT_TRUE(ui->waitText(QString::fromUtf8(kDamagedWorksMessage)));
             shot("damaged-cover");
             openDetail("Oeuvre 3");
             EXPECT_TRUE(ui->waitText("Oeuvre 3"));
         }},
        {"file moved away, then a save",
         {{"Oeuvre 1", 1700000060, {}}, {"Oeuvre 2", 1700000120, {}}},
         {},
         [&] {
             startWindow();
             ASSERT_TRUE(ui->waitName("HomeView", 30000));
             openStatusScreen("Oeuvre 1");
             ASSERT_TRUE(QFile::rename(databasePath(), olderCopy()));
             ASSERT_TRUE(ui->clickName("confirmButton"));
             EXPECT_TRUE(ui->waitText(QString::fromUtf8(kDatabaseMovedMessage)));
             shot("file-moved");
             EXPECT_EQ(statusOf(olderCopy(), "Oeuvre 1"), 0) << "nothing written to the moved file";
             EXPECT_FALSE(QFile::exists(databasePath())) << "no new empty library made in its place";
         }},
        {"file replaced by an older copy, then a save",
         {{"Oeuvre 1", 1700000060, {}}, {"Oeuvre 2", 1700000120, {}}},
         [&] {
             // The older copy: another work under id 1.
             writeLibrary(olderCopy(), {{"Ancienne", 1600000000, {}}});
         },
         [&] {
             startWindow();
             ASSERT_TRUE(ui->waitName("HomeView", 30000));
             openStatusScreen("Oeuvre 1");
             overwriteWithOlderCopy();
             ASSERT_TRUE(ui->clickName("confirmButton"));
             EXPECT_TRUE(ui->waitText(QString::fromUtf8(kDatabaseReplacedMessage)));
             EXPECT_EQ(statusOf(databasePath(), "Ancienne"), 0) << "the other work under id 1 is untouched";
             // The same stale screen asked again: still refused.
             ASSERT_TRUE(ui->clickName("confirmButton"));
             EXPECT_TRUE(ui->waitText(QString::fromUtf8(kWorkNotInFileMessage)));
             EXPECT_EQ(statusOf(databasePath(), "Ancienne"), 0);
             shot("file-replaced");
             // The lists show the file now in place.
             ASSERT_TRUE(ui->clickName("closeButton"));
             ASSERT_TRUE(ui->clickText("Annuler l'ajout"));
             ASSERT_TRUE(ui->waitName("MediaView"));
             settle();
             ASSERT_TRUE(ui->clickName("backButton"));
             ASSERT_TRUE(ui->waitName("HomeView"));
             EXPECT_TRUE(waitFor([&] { return ui->byNameAndText("mediaTile", "Ancienne"); }, 15000));
             EXPECT_FALSE(ui->byNameAndText("mediaTile", "Oeuvre 1"));
             EXPECT_FALSE(ui->byName("mediasLoadError")) << "the new file's indexes are read again";
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        ui.reset();
        QFile::remove(databasePath());
        QFile::remove(olderCopy());
        writeLibrary(databasePath(), c.works);
        if (c.before)
            c.before();
        c.during();
    }
}

// A new title refused because library.db was written over under the
// window: the edit screen keeps what was typed, and once it is left
// without saving, the detail screen and the grid show the title the file
// holds.
TEST_F(FileFaults, ARefusedTitleDoesNotStayOnScreen)
{
    writeLibrary(databasePath(), {{"Oeuvre 1", 1700000060, {}}, {"Oeuvre 2", 1700000120, {}}});
    // The same works; the opening below changes the running file after it.
    ASSERT_TRUE(QFile::copy(databasePath(), olderCopy()));
    startWindow();
    ASSERT_TRUE(ui->waitName("HomeView", 30000));
    openEditScreen("Oeuvre 1", "Modifier le titre", "UpdateTitleView");
    settle();
    ui->key(Qt::Key_A, Qt::ControlModifier);
    ui->type(QStringLiteral("Titre refusé"));
    ASSERT_TRUE(ui->waitText(QStringLiteral("Titre refusé")));

    overwriteWithOlderCopy();
    ASSERT_TRUE(ui->clickName("confirmButton"));
    EXPECT_TRUE(ui->waitText(QString::fromUtf8(kDatabaseReplacedMessage)));
    EXPECT_TRUE(ui->byName("UpdateTitleView")) << "the screen stays open";
    EXPECT_TRUE(ui->byText(QStringLiteral("Titre refusé"))) << "with the title typed, to confirm again";
    EXPECT_EQ(test::fileScalar(databasePath(), "SELECT name FROM media WHERE id = 1").toString(), "Oeuvre 1");

    ASSERT_TRUE(ui->clickName("closeButton"));
    ASSERT_TRUE(ui->clickText("Annuler l'ajout"));
    ASSERT_TRUE(ui->waitName("MediaView"));
    settle();
    QQuickItem *title = ui->byName("detailTitle");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->property("text").toString(), "Oeuvre 1");
    EXPECT_FALSE(ui->byText(QStringLiteral("Titre refusé")));
    shot("refused-title-left");
    ASSERT_TRUE(ui->clickName("backButton"));
    ASSERT_TRUE(ui->waitName("HomeView"));
    EXPECT_TRUE(waitFor([&] { return ui->byNameAndText("mediaTile", "Oeuvre 1"); }, 15000));
    EXPECT_FALSE(ui->byNameAndText("mediaTile", QStringLiteral("Titre refusé")));
    EXPECT_EQ(test::fileScalar(databasePath(), "SELECT name FROM media WHERE id = 1").toString(), "Oeuvre 1");
}

// A list that cannot be read while another program holds the file: its
// error state's "Réessayer" is seen and reached above the floating menu bar
// at every window height, and brings the works back once the lock ends.
TEST_F(FileFaults, TheListErrorRetryIsReachableAtEveryHeight)
{
    for (const int height : {900, 640}) {
        SCOPED_TRACE(height);
        ui.reset();
        QFile::remove(databasePath());
        // Twelve works, all with status 0, plus the wished-for one.
        start(12);
        ui->window()->resize(1280, height);
        // A resize may take effect later than the call, so the height is awaited before anything
        // is clicked.
        ASSERT_TRUE(waitFor([&] { return ui->window()->height() == height; }));
        ASSERT_TRUE(ui->clickName("statusChip"));
        ASSERT_TRUE(ui->waitName("filterPage"));
        settle();
        // Only chosen here, not yet applied. It has to match status 0, since "Oeuvre 01" is
        // expected in the filtered list at the end.
        ASSERT_TRUE(ui->clickText(QString::fromUtf8("Terminée")));
        {
            // The lock is taken after the home list has loaded, so it is the read set off by
            // filterSave that fails. The block ends before the retry click, and the lock with it.
            ExclusiveHolder holder(databasePath());
            ASSERT_TRUE(holder.held());
            ASSERT_TRUE(ui->clickName("filterSave"));
            ASSERT_TRUE(ui->waitName("loadErrorRetry", 30000));
            settle();
            QQuickItem *retry = ui->byName("loadErrorRetry");
            ASSERT_TRUE(retry);
            // Being visible is not enough, as the menu bar could still cover the button and take
            // the click.
            EXPECT_TRUE(waitFor([&] { return ui->onTop(retry); })) << "inside the window, nothing drawn over it";
            shot(QStringLiteral("list-error-%1").arg(height));
        }
        ASSERT_TRUE(ui->clickName("loadErrorRetry"));
        EXPECT_TRUE(ui->waitGone("loadErrorRetry"));
        EXPECT_TRUE(waitFor([&] { return ui->byNameAndText("mediaTile", "Oeuvre 01"); }, 15000));
    }
}

} // namespace
