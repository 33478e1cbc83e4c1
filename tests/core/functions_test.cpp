/*
 * Exercises the library export, the image search and the file dialogs on real files in temporary
 * folders, checking both what the user is told and what remains on disk. The export helper
 * receives callables for the database path, the downloads folder and the time, so a test controls
 * all three and can predict the file name. Helper runs are checked as soon as the call returns;
 * exports started through AppFunctions end later, so those tests wait for exporting() to turn
 * false first. Redirected output and changed environment variables are put back when their guard
 * object leaves scope.
 */
#include "fixtures.h"

#include "database/media_repository.h"
#include "functions/app_functions.h"
#include "functions/export_database.h"
#include "functions/google_search_image.h"
#include "platform/pick_file.h"
#include "platform/platform.h"
#include "providers/media_form_provider.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeView>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace talvo;
using talvo::test::TempDatabase;

namespace {

// Every message in the order shown; the failures' kinds beside.
struct Messages : Messenger {
    QStringList shown;
    QList<ErrorKind> failures;
    void showMessage(const QString &text) override { shown << text; }
    void showFailure(const AppError &error) override
    {
        shown << error.message;
        failures << error.kind;
    }
};

// Answers inside the openFile call itself, so a test can check the outcome as soon as the call
// that opened the dialog returns. An empty answer stands for a cancelled dialog; label and
// patterns keep the last request.
struct FakeDialog : FileDialogService {
    std::optional<QString> answer;
    QString label;
    QStringList patterns;
    void openFile(const QString &l, const QStringList &p, std::function<void(std::optional<QString>)> done) override
    {
        label = l;
        patterns = p;
        done(answer);
    }
};

// Captures standard output for the log lines.
struct StdoutCapture {
    // Members go away after the destructor body has run, so the folder still holds the captured
    // file while standard output is being put back.
    QTemporaryDir dir;
    int saved = -1;
    QString path;
    StdoutCapture() : path(dir.filePath("out.txt"))
    {
        std::fflush(stdout);
        saved = dup(1);
        freopen(path.toLocal8Bit().constData(), "w", stdout);
    }
    QStringList lines()
    {
        // Text written to a file stays in the stream's buffer until it is flushed; without this
        // the last lines could be missing from what is read back. The whole file is read again at
        // each call, so lines() can be used repeatedly.
        std::fflush(stdout);
        return QString::fromUtf8(test::readFile(path)).split('\n', Qt::SkipEmptyParts);
    }
    ~StdoutCapture()
    {
        // Buffered text has to reach the capture file before descriptor 1 points at the real
        // output again, or it would come out there.
        std::fflush(stdout);
        dup2(saved, 1);
        close(saved);
        stdout = fdopen(1, "w");
    }
};

} // namespace

TEST(Export, FileNamesHaveNoLeadingZeros)
{
    // Month, day, hour, minute and second are joined as plain numbers: 5 March 2024 at 09:07:04
    // gives 202435 and 974, while midnight gives 000, one digit for each of the three parts.
    struct Case {
        QDateTime when;
        const char *name;
    };
    const Case cases[] = {
        {{{2024, 3, 5}, {9, 7, 4}}, "library_export_202435_974.db"},
        {{{2024, 12, 11}, {10, 20, 30}}, "library_export_20241211_102030.db"},
        {{{2025, 1, 1}, {1, 2, 3}}, "library_export_202511_123.db"},
        {{{2026, 10, 31}, {0, 0, 0}}, "library_export_20261031_000.db"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(exportFileName(c.when).toStdString(), c.name);
}

// The blocks share one database, one downloads folder and one fixed time, so the target name is
// the same throughout. Their order matters: the last one deletes the folder that the earlier ones
// need.
TEST(Export, EveryOutcome)
{
    test::TempDatabase t;
    const QString downloads = t.dir.filePath("Téléchargements");
    QDir().mkpath(downloads);
    const auto existingDownloads = [&]() -> std::optional<QString> {
        if (!QDir(downloads).exists())
            return std::nullopt;
        return downloads;
    };
    std::function<std::optional<QString>()> downloadsDir = existingDownloads;
    const QDateTime when({2024, 3, 5}, {9, 7, 4});
    const QString target = QDir(downloads).filePath("library_export_202435_974.db");

    {
        Messages m;
        StdoutCapture out;
        exportDatabaseHelper(
            m, [&] { return t.path; }, downloadsDir, [&] { return when; });
        EXPECT_EQ(out.lines(), QStringList({"Début export BDD", "dbPath: " + t.path, "Export réussi"}));
        EXPECT_EQ(m.shown, QStringList({"Export réussi : " + target}));
        EXPECT_EQ(test::readFile(target), test::readFile(t.path));
    }
    {
        // Same second: the earlier copy is replaced.
        QFile::remove(target);
        QFile stale(target);
        stale.open(QIODevice::WriteOnly);
        stale.write("old");
        stale.close();
        Messages m;
        exportDatabaseHelper(
            m, [&] { return t.path; }, downloadsDir, [&] { return when; });
        EXPECT_EQ(test::readFile(target), test::readFile(t.path));
    }
    {
        Messages m;
        StdoutCapture out;
        exportDatabaseHelper(
            m, [&] { return t.dir.filePath("absent.db"); }, downloadsDir, [&] { return when; });
        EXPECT_EQ(out.lines().last(), "Fichier BDD introuvable");
        EXPECT_EQ(m.shown, QStringList({"Base de données introuvable"}));
    }
    {
        Messages m;
        StdoutCapture out;
        // The path callable throws before a path can be logged, which is why the expected log goes
        // straight from the start line to the error.
        exportDatabaseHelper(
            m, []() -> QString { throw std::runtime_error("pas de dossier"); }, downloadsDir, [&] { return when; });
        EXPECT_EQ(out.lines(), QStringList({"Début export BDD", "Erreur export: pas de dossier"}));
        // The exception's own text stays in the log, never in the message.
        EXPECT_EQ(m.shown, QStringList({"Erreur lors de l'export : une erreur inattendue est survenue"}));
    }
    {
        // A folder that refuses new files. Root ignores permission bits, so
        // it gets sysfs, which refuses them to root as well.
        const bool root = geteuid() == 0;
        const QString readOnly = root ? QStringLiteral("/sys") : downloads;
        if (!root)
            chmod(downloads.toLocal8Bit().constData(), 0555);
        downloadsDir = [&]() -> std::optional<QString> { return readOnly; };
        QFile::remove(target);
        Messages m;
        StdoutCapture out;
        exportDatabaseHelper(
            m, [&] { return t.path; }, downloadsDir, [&] { return when; });
        ASSERT_EQ(m.shown.size(), 1);
        EXPECT_TRUE(m.shown[0].startsWith("Erreur lors de l'export : ")) << m.shown[0].toStdString();
        EXPECT_TRUE(out.lines().last().startsWith("Erreur export: ")) << out.lines().last().toStdString();
        EXPECT_TRUE(QDir(readOnly).entryList({"library_export_*"}).isEmpty()) << "no part file is left";
        // Removing entries needs write permission on the folder, and the next block deletes it
        // with its contents.
        if (!root)
            chmod(downloads.toLocal8Bit().constData(), 0755);
        // The replaced callable refers to readOnly, a local of this block, so it must not be
        // called after the block ends.
        downloadsDir = existingDownloads;
    }
    {
        QDir(downloads).removeRecursively();
        Messages m;
        StdoutCapture out;
        exportDatabaseHelper(
            m, [&] { return t.path; }, downloadsDir, [&] { return when; });
        EXPECT_EQ(out.lines().last(), "Dossier téléchargements introuvable");
        EXPECT_EQ(m.shown, QStringList({"Impossible de trouver le dossier de téléchargements"}));
    }
}

namespace {

// A downloads folder of its own for the duration of a test.
struct Downloads {
    QTemporaryDir dir;
    std::function<std::optional<QString>()> folder() const
    {
        return [p = dir.path()]() -> std::optional<QString> { return p; };
    }
    QString file(const QDateTime &when) const { return dir.filePath(exportFileName(when)); }
    QStringList entries() const { return QDir(dir.path()).entryList(QDir::Files); }
};

QString checkOf(const QString &path, const char *pragma = "PRAGMA integrity_check")
{
    try {
        return test::fileScalar(path, pragma).toString();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
}

} // namespace

// Exports twelve times against a live writer. A failure is accepted as long as it is announced;
// what has to hold is that an announced success is a database that passes the integrity check and
// has its 30 works.
TEST(Export, EverySuccessAnnouncedWhileAnotherProgramWritesIsASoundCopy)
{
    TempDatabase t;
    for (int i = 1; i <= 30; ++i)
        t.addWork(QStringLiteral("Oeuvre %1").arg(i), 0, 1700000000 + i, 3, {}, 2, QByteArray(60000, char('a' + i)));
    // Another program rewrites covers and ratings for as long as it runs.
    const QByteArray script = test::coverRewritingScript(30);
    QProcess writer;
    writer.start(QStringLiteral("sqlite3"), {t.path});
    ASSERT_TRUE(writer.waitForStarted()) << "the sqlite3 command-line program is needed";
    writer.write(script);
    writer.closeWriteChannel();
    // Works start with rating 3, so a different rating seen from here proves that the writer has
    // already committed something before the first export.
    ASSERT_TRUE(test::waitFor([&] { return t.scalar("SELECT COUNT(*) FROM media WHERE rating <> 3") > 0; }));

    Downloads downloads;
    int succeeded = 0, duringWrites = 0;
    for (int i = 0; i < 12; ++i) {
        // The seconds make each name distinct: i = 5 gives library_export_202561_1005.db, i = 11
        // gives library_export_202561_10011.db.
        const QDateTime when({2025, 6, 1}, {10, 0, i});
        Messages m;
        exportDatabaseHelper(
            m, [&] { return t.path; }, downloads.folder(), [&] { return when; });
        duringWrites += writer.state() == QProcess::Running;
        ASSERT_EQ(m.shown.size(), 1);
        if (m.shown[0].startsWith("Export réussi : ")) {
            ++succeeded;
            EXPECT_EQ(checkOf(downloads.file(when)), "ok") << "export " << i;
            EXPECT_EQ(test::fileScalar(downloads.file(when), "SELECT COUNT(*) FROM media").toInt(), 30);
        } else {
            EXPECT_TRUE(m.shown[0].startsWith("Erreur lors de l'export : ")) << m.shown[0].toStdString();
        }
    }
    // Guards the loop against passing on failures alone, and the next line against a writer that
    // stopped too early: at least 6 of the 12 exports must have ended beside it.
    EXPECT_GT(succeeded, 0);
    EXPECT_GE(duringWrites, 6) << "the other program was still writing";
    EXPECT_TRUE(downloads.entries().filter(".part").isEmpty());
    writer.kill();
    writer.waitForFinished();
}

// Builds by hand the pair of files a crash leaves: a database with uncommitted pages and the
// rollback journal that undoes them. SQLite plays such a journal back when the database is next
// opened and read, and the export has to deliver that restored state, not the raw file.
TEST(Export, AHotJournalLeftByACrashedWriterIsRolledBackBeforeTheCopy)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("library.db");
    const QString crashed = dir.filePath("after-crash/library.db");
    {
        SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec("CREATE TABLE media (id INTEGER PRIMARY KEY, name TEXT, image BLOB)");
        db.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40) "
                "INSERT INTO media (name, image) SELECT 'Oeuvre ' || i, randomblob(20000) FROM n");
    }
    const QByteArray committed = test::readFile(path);
    {
        SQLite::Database writer(path.toStdString(), SQLite::OPEN_READWRITE);
        // Two pages of cache cannot hold the update of 40 blobs of 30,000 bytes, which forces
        // SQLite to write changed pages to the file before any commit.
        writer.exec("PRAGMA cache_size = 2");
        writer.exec("BEGIN");
        writer.exec("UPDATE media SET image = randomblob(30000), name = 'à moitié écrit'");
        // The small cache spilled: the file holds pages of a transaction
        // that never committed, the journal the pages they replaced. A
        // crash at this moment leaves exactly these two files.
        ASSERT_NE(test::readFile(path), committed);
        QDir().mkpath(QFileInfo(crashed).absolutePath());
        // Taken while the transaction is open. SQLite finds a journal by the database's name
        // followed by -journal, so the two copies must stay side by side; no connection holds a
        // lock on them, which is what marks the journal as abandoned.
        ASSERT_TRUE(QFile::copy(path, crashed));
        ASSERT_TRUE(QFile::copy(path + "-journal", crashed + "-journal"));
        writer.exec("ROLLBACK");
    }
    Downloads downloads;
    const QDateTime when({2025, 6, 1}, {11, 0, 0});
    Messages m;
    exportDatabaseHelper(
        m, [&] { return crashed; }, downloads.folder(), [&] { return when; });
    ASSERT_EQ(m.shown, QStringList({"Export réussi : " + downloads.file(when)}));
    // Comparing bytes also covers the length of the file, which the larger covers may have
    // extended before the copy was taken.
    EXPECT_EQ(test::readFile(downloads.file(when)), committed) << "the copy is the last committed state";
}

TEST(Export, AFileInWalModeIsCopiedWithItsLastWorkAsOneFile)
{
    TempDatabase t;
    t->connection().exec("PRAGMA journal_mode = WAL");
    // About 50,000 bytes stay well below the 1000 pages at which SQLite checkpoints by default,
    // and the connection stays open, so the work is in the -wal file; a plain copy of the main
    // file would miss it.
    t.addWork("Ajoutée en dernier", 0, 1700000000, 4, {}, 2, QByteArray(50000, 'w'));
    ASSERT_GT(QFileInfo(t.path + "-wal").size(), 0) << "the work is still in the WAL";
    Downloads downloads;
    const QDateTime when({2025, 6, 1}, {12, 0, 0});
    Messages m;
    exportDatabaseHelper(
        m, [&] { return t.path; }, downloads.folder(), [&] { return when; });
    ASSERT_EQ(m.shown, QStringList({"Export réussi : " + downloads.file(when)}));
    const QString copy = downloads.file(when);
    EXPECT_EQ(test::fileScalar(copy, "SELECT COUNT(*) FROM media WHERE name = 'Ajoutée en dernier'").toInt(), 1);
    EXPECT_EQ(checkOf(copy), "ok");
    // The copy is in rollback-journal mode, so reading it calls for no -wal or -shm file.
    EXPECT_EQ(checkOf(copy, "PRAGMA journal_mode"), "delete");
    // Listed after the copy has been queried, so files created by reading it would show up here as
    // well.
    EXPECT_EQ(downloads.entries(), QStringList({exportFileName(when)})) << "no WAL, no part file beside it";
}

TEST(Export, ASameNamedExportIsReplacedWholeOrLeftAsItWas)
{
    TempDatabase t;
    t.addWork("Une oeuvre");
    QTemporaryDir other;
    const QString junk = other.filePath("library.db");
    ASSERT_TRUE(test::writeNotADatabase(junk));
    struct Case {
        const char *label;
        QString source;
        bool replaced;
    };
    const Case cases[] = {{"a sound source replaces it", t.path, true}, {"a failed copy keeps it", junk, false}};
    Downloads downloads;
    const QDateTime when({2025, 6, 1}, {13, 0, 0});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        {
            QFile earlier(downloads.file(when));
            ASSERT_TRUE(earlier.open(QIODevice::WriteOnly | QIODevice::Truncate));
            earlier.write("export précédent");
        }
        Messages m;
        exportDatabaseHelper(
            m, [&] { return c.source; }, downloads.folder(), [&] { return when; });
        ASSERT_EQ(m.shown.size(), 1);
        if (c.replaced) {
            EXPECT_EQ(m.shown[0], "Export réussi : " + downloads.file(when));
            EXPECT_EQ(test::readFile(downloads.file(when)), test::readFile(t.path));
        } else {
            EXPECT_EQ(m.shown[0], "Erreur lors de l'export : lecture de la base de données impossible : la base de "
                                  "données est endommagée");
            EXPECT_EQ(test::readFile(downloads.file(when)), "export précédent");
        }
        EXPECT_EQ(downloads.entries(), QStringList({exportFileName(when)}));
    }
}

// Checks three things while one export runs: the request returns before the work is done, a second
// request is ignored, and writes are refused while reads continue. Nothing between the first
// request and the refused deletion waits for events.
TEST(Export, RunsOffTheInterfaceThreadAndRefusesWritesUntilItEnds)
{
    TempDatabase t;
    for (int i = 1; i <= 20; ++i)
        t.addWork(QStringLiteral("Oeuvre %1").arg(i), 0, 1700000000 + i, 3, {}, 2, QByteArray(500000, char('a' + i)));
    const qint64 victim = t.scalar("SELECT id FROM media WHERE name = 'Oeuvre 7'");
    Downloads downloads;
    Platform platform;
    platform.downloadsDir = downloads.folder();
    AppFunctions functions(platform, &*t, [&] { return t.path; });
    QStringList messages, progress;
    QObject::connect(&functions, &AppFunctions::messageRequested, [&](const QString &s) { messages << s; });
    QObject::connect(&functions, &AppFunctions::exportProgressed, [&](const QString &s) { progress << s; });
    MediaRepository works(*t);
    // The reference for the copy: as writes are refused during the export, the result must equal
    // the file as it was when it was asked for.
    const QByteArray atTheTap = test::readFile(t.path);

    StdoutCapture out;
    functions.exportDatabase();
    EXPECT_TRUE(functions.exporting());
    functions.exportDatabase(); // a second tap
    try {
        works.deleteMedia(victim);
        ADD_FAILURE() << "a write went through during the export";
    } catch (const std::exception &) {
        EXPECT_EQ(databaseErrorForUser(std::current_exception()), QString::fromUtf8(kWriteDuringExportMessage));
    }
    EXPECT_EQ(works.getMediaCount(), 20) << "reads go on";
    ASSERT_TRUE(test::waitFor([&] { return !functions.exporting(); }, 60000));

    ASSERT_EQ(messages.size(), 1) << messages.join(" | ").toStdString();
    ASSERT_TRUE(messages[0].startsWith("Export réussi : "));
    // "Export réussi : " is 16 characters long, so mid(16) is the path of the copy.
    EXPECT_EQ(test::readFile(messages[0].mid(16)), atTheTap);
    EXPECT_EQ(out.lines().filter("Début export BDD").size(), 1) << "the second tap started nothing";
    EXPECT_EQ(out.lines().filter("Export réussi").size(), 1);
    ASSERT_FALSE(progress.isEmpty());
    for (const QString &line : progress)
        EXPECT_TRUE(line.startsWith("Export en cours : ")) << line.toStdString();
    EXPECT_TRUE(progress.last().contains(QString::fromUtf8(kWriteDuringExportMessage)))
        << "the refusal stays on screen";

    // The same deletion that was refused now goes through, from 20 works to 19.
    works.deleteMedia(victim);
    EXPECT_EQ(works.getMediaCount(), 19) << "writes are back after the export";
}

// The title must reach q as one value. Left as it is, the & of "Tom & Jerry" would start another
// parameter and q would stop at Tom; it is written %26, a space %20, and é as its two UTF-8 bytes,
// %C3%A9.
TEST(ImageSearch, AddressesKeepTheWholeTitleInQ)
{
    struct Case {
        QString title;
        const char *url;
    };
    const Case cases[] = {
        {"Le Seigneur des anneaux", "https://www.google.com/search?hl=fr&tbm=isch&q=Le%20Seigneur%20des%20anneaux"},
        {"Tom & Jerry", "https://www.google.com/search?hl=fr&tbm=isch&q=Tom%20%26%20Jerry"},
        {"é", "https://www.google.com/search?hl=fr&tbm=isch&q=%C3%A9"},
        {"a+b=c#d/e%f~g.h_i-j", "https://www.google.com/search?hl=fr&tbm=isch&q=a%2Bb%3Dc%23d%2Fe%25f~g.h_i-j"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(googleImagesUrl(c.title).toEncoded().toStdString(), c.url);

    auto browser = std::make_shared<test::RecordingBrowser>();
    browser->answer = false;
    searchGoogleImages(browser.get(), "");
    EXPECT_TRUE(browser->opened.isEmpty());
    searchGoogleImages(browser.get(), "Tom & Jerry");
    ASSERT_EQ(browser->opened.size(), 1);
    EXPECT_EQ(browser->opened[0].query(QUrl::FullyDecoded), "hl=fr&tbm=isch&q=Tom & Jerry");
    EXPECT_NO_THROW(searchGoogleImages(nullptr, "Tom & Jerry")) << "without a browser nothing is opened";
}

TEST(PickImage, CancelAndPickThroughTheDialogSeam)
{
    test::TempDatabase t;
    auto dialog = std::make_shared<FakeDialog>();
    MediaFormProvider form(*t, t.covers, dialog);
    const auto picked = t.writeFile("cover.png", "bytes");

    {
        StdoutCapture out;
        dialog->answer = picked.path;
        form.pickImage();
        EXPECT_EQ(out.lines(), QStringList({"Desktop image picked: " + picked.path}));
    }
    EXPECT_EQ(dialog->label, "Images (*.bmp,*.gif,*.jpeg,*.jpg,*.png)");
    EXPECT_EQ(dialog->patterns, QStringList({"*.bmp", "*.gif", "*.jpeg", "*.jpg", "*.png"}));
    EXPECT_EQ(form.imagePath(), picked.path);
    {
        StdoutCapture out;
        dialog->answer.reset();
        form.pickImage();
        EXPECT_EQ(out.lines(), QStringList({"Aucune image sélectionnée"}));
    }
    EXPECT_EQ(form.imagePath(), picked.path) << "a cancelled dialog keeps the previous choice";
}

namespace {

// A home of its own, given back to the other tests whatever happens.
struct OwnHome {
    struct Variable {
        const char *name;
        // Read from the environment as the object is built; name is declared first because both
        // initialisers use it.
        QByteArray old = qgetenv(name);
        bool had = qEnvironmentVariableIsSet(name);
        // had separates a variable that was unset from one set to an empty value, and each goes
        // back to its own state.
        ~Variable() { had ? qputenv(name, old) : qunsetenv(name); }
    };
    // Saved before the constructor body changes the variables, and destroyed after home, so the
    // old values return once the temporary folder is gone.
    const Variable keepHome{"HOME"}, keepConfig{"XDG_CONFIG_HOME"};
    QTemporaryDir home;
    OwnHome()
    {
        qputenv("HOME", home.path().toUtf8());
        // Under the XDG rules this variable wins over ~/.config, so changing HOME alone could
        // leave settings in the real user's folder.
        qputenv("XDG_CONFIG_HOME", home.filePath(".config").toUtf8());
    }
};

} // namespace

// The real dialog opens in the pictures folder, then where the last image
// was chosen; a folder that went away falls back to the pictures folder.
TEST(PickImage, TheDialogOpensInThePicturesFolderThenTheLastOneUsed)
{
    const OwnHome own;
    const QTemporaryDir &home = own.home;
    ASSERT_TRUE(QDir(home.path()).mkpath("Pictures/covers"));
    const QString pictures = home.filePath("Pictures");
    const QString covers = home.filePath("Pictures/covers");

    // An empty memory and a folder that no longer exists give the pictures folder; an existing one
    // is used as it is.
    EXPECT_EQ(imageStartFolder(""), pictures);
    EXPECT_EQ(imageStartFolder(covers), covers);
    EXPECT_EQ(imageStartFolder(home.filePath("gone")), pictures);

    Platform platform;
    platform.registerDefaults();
    // Outlives each dialog: the answer comes after openDialog returned.
    std::optional<QString> chosen;
    const auto openDialog = [&] {
        chosen.reset();
        platform.fileDialog->openFile(kImageFilterLabel, {"*.png"}, [&](std::optional<QString> p) { chosen = p; });
        QFileDialog *dialog = nullptr;
        // Visibility tells the dialog just opened from an earlier closed one that may still exist
        // as a widget.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<QFileDialog *>(w); d && d->isVisible())
                dialog = d;
        return dialog;
    };
    QFileDialog *first = openDialog();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->directory().absolutePath(), pictures);
    QFile image(QDir(covers).filePath("a.png"));
    ASSERT_TRUE(image.open(QIODevice::WriteOnly));
    image.close();
    // Emitting the signal stands for the user's choice, with a file that exists; its folder,
    // covers, is what the second dialog has to open in.
    emit first->fileSelected(image.fileName());
    EXPECT_EQ(chosen, image.fileName());
    // Must be closed before the next openDialog, whose search would otherwise find two visible
    // dialogs.
    first->close();

    QFileDialog *second = openDialog();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->directory().absolutePath(), covers);
    second->reject();
}

// The import dialog opens in the downloads folder at first, and each dialog
// comes back to its own last folder, in this run and the next; Talvo's own
// dialog shows its columns whole and its label as given.
TEST(PickImage, TheImportAndCoverDialogsEachKeepTheirOwnFolder)
{
    const OwnHome own;
    const QTemporaryDir &home = own.home;
    for (const char *folder : {"Pictures/covers", "Downloads", "exports"})
        ASSERT_TRUE(QDir(home.path()).mkpath(folder));

    std::optional<QString> chosen;
    // Takes the platform as an argument because a second one is built below to stand for the next
    // run.
    const auto openDialog = [&](Platform &platform, const char *label) {
        chosen.reset();
        platform.fileDialog->openFile(QString::fromUtf8(label), {"*.csv", "*.png"},
                                      [&](std::optional<QString> p) { chosen = p; });
        QFileDialog *dialog = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<QFileDialog *>(w); d && d->isVisible())
                dialog = d;
        return dialog;
    };
    const auto choose = [&](QFileDialog *dialog, const QString &path) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        emit dialog->fileSelected(path);
        EXPECT_EQ(chosen, path);
        dialog->close();
    };
    {
        Platform platform;
        platform.registerDefaults();
        QFileDialog *import = openDialog(platform, kImportFilterLabel);
        ASSERT_TRUE(import);
        EXPECT_EQ(import->directory().absolutePath(), home.filePath("Downloads"));
        EXPECT_EQ(import->selectedNameFilter(), QString::fromUtf8(kImportFilterLabel));
        // "treeView" is the object name of the detail list in Qt's own file dialog; a native
        // dialog would have no such child.
        auto *tree = import->findChild<QTreeView *>("treeView");
        ASSERT_TRUE(tree);
        // Starts at 1: the first column, the name, is left out of the check.
        for (int column = 1; column < tree->header()->count(); ++column)
            EXPECT_GE(tree->header()->sectionSize(column), tree->header()->sectionSizeHint(column)) << column;
        // As wide as the screen lets it, up to 980.
        EXPECT_EQ(import->width(), std::min(980, int(import->screen()->availableGeometry().width() * 0.9)));
        // Placed again once grown: whole on the screen, none of it past an edge.
        EXPECT_TRUE(import->screen()->availableGeometry().contains(import->geometry()))
            << import->geometry().x() << "," << import->geometry().y();
        choose(import, home.filePath("exports/list.csv"));

        QFileDialog *cover = openDialog(platform, kImageFilterLabel);
        ASSERT_TRUE(cover);
        EXPECT_EQ(cover->directory().absolutePath(), home.filePath("Pictures")) << "not the import's folder";
        choose(cover, home.filePath("Pictures/covers/a.png"));
    }
    // The next run.
    Platform platform;
    platform.registerDefaults();
    QFileDialog *import = openDialog(platform, kImportFilterLabel);
    ASSERT_TRUE(import);
    EXPECT_EQ(import->directory().absolutePath(), home.filePath("exports"));
    import->reject();
    QFileDialog *cover = openDialog(platform, kImageFilterLabel);
    ASSERT_TRUE(cover);
    EXPECT_EQ(cover->directory().absolutePath(), home.filePath("Pictures/covers"));
    cover->reject();
}

TEST(Export, AFailedExportIsToldThroughTheErrorChannelOnceWithOneReason)
{
    QTemporaryDir other;
    const QString junk = other.filePath("library.db");
    ASSERT_TRUE(test::writeNotADatabase(junk));
    Downloads downloads;
    Platform platform;
    platform.downloadsDir = downloads.folder();
    ErrorChannel errors(nullptr);
    AppFunctions functions(
        platform, nullptr, [&] { return junk; }, &errors);
    QSignalSpy told(&functions, &AppFunctions::messageRequested);
    QSignalSpy failed(&functions, &AppFunctions::exportFailed);
    struct Case {
        const char *label;
        std::function<void()> start;
        QString message;
    };
    const Case cases[] = {
        {"the database copy", [&] { functions.exportDatabase(); },
         "Erreur lors de l'export : lecture de la base de données impossible : la base de données est endommagée"},
        {"the CSV", [&] { functions.exportWorksCsv(); },
         "Erreur lors de l'export : la base de données est endommagée ou illisible"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // The spy lives across the cases, and the wait below expects a count of exactly 1. told is
        // left alone, as it must stay at 0 throughout.
        failed.clear();
        c.start();
        ASSERT_TRUE(test::waitFor([&] { return !functions.exporting(); }, 30000));
        ASSERT_TRUE(test::waitFor([&] { return failed.count() == 1; }));
        EXPECT_EQ(errors.queued(), QList<ErrorChannel::Told>({{ErrorKind::Unreadable, c.message}}));
        // Takes the message out of the queue, which leaves it empty for the next case.
        EXPECT_EQ(errors.take(), c.message) << "the home screen takes it for its message bar";
        EXPECT_FALSE(errors.pending());
        EXPECT_EQ(told.count(), 0) << "no outcome sentence beside it";
        EXPECT_TRUE(downloads.entries().isEmpty());
    }
}
