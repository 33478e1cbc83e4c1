#include "fixtures.h"

#include "functions/export_database.h"
#include "functions/google_search_image.h"
#include "functions/pick_file.h"
#include "functions/platform.h"
#include "providers/media_form_provider.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace talvo;

namespace {

struct Messages : Messenger {
    QStringList shown;
    void showMessage(const QString &text) override { shown << text; }
};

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

struct FakeBrowser : BrowserService {
    QList<QUrl> opened;
    bool openUrl(const QUrl &url) override
    {
        opened << url;
        return false;
    }
};

// Captures standard output for the log lines.
struct StdoutCapture {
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
        std::fflush(stdout);
        return QString::fromUtf8(test::readFile(path)).split('\n', Qt::SkipEmptyParts);
    }
    ~StdoutCapture()
    {
        std::fflush(stdout);
        dup2(saved, 1);
        close(saved);
        stdout = fdopen(1, "w");
    }
};

} // namespace

TEST(Export, FileNamesHaveNoLeadingZeros)
{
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
        exportDatabaseHelper(m, [&] { return t.path; }, downloadsDir, [&] { return when; });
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
        exportDatabaseHelper(m, [&] { return t.path; }, downloadsDir, [&] { return when; });
        EXPECT_EQ(test::readFile(target), test::readFile(t.path));
    }
    {
        Messages m;
        StdoutCapture out;
        exportDatabaseHelper(m, [&] { return t.dir.filePath("absent.db"); }, downloadsDir, [&] { return when; });
        EXPECT_EQ(out.lines().last(), "Fichier BDD introuvable");
        EXPECT_EQ(m.shown, QStringList({"Base de données introuvable"}));
    }
    {
        Messages m;
        StdoutCapture out;
        exportDatabaseHelper(m, [] () -> QString { throw std::runtime_error("pas de dossier"); }, downloadsDir,
                             [&] { return when; });
        EXPECT_EQ(out.lines(), QStringList({"Début export BDD", "Erreur export: pas de dossier"}));
        EXPECT_EQ(m.shown, QStringList({"Erreur lors de l'export : pas de dossier"}));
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
        exportDatabaseHelper(m, [&] { return t.path; }, downloadsDir, [&] { return when; });
        ASSERT_EQ(m.shown.size(), 1);
        EXPECT_TRUE(m.shown[0].startsWith("Erreur lors de l'export : ")) << m.shown[0].toStdString();
        EXPECT_TRUE(out.lines().last().startsWith("Erreur export: ")) << out.lines().last().toStdString();
        EXPECT_TRUE(QDir(readOnly).entryList({"library_export_*"}).isEmpty()) << "no part file is left";
        if (!root)
            chmod(downloads.toLocal8Bit().constData(), 0755);
        downloadsDir = existingDownloads;
    }
    {
        QDir(downloads).removeRecursively();
        Messages m;
        StdoutCapture out;
        exportDatabaseHelper(m, [&] { return t.path; }, downloadsDir, [&] { return when; });
        EXPECT_EQ(out.lines().last(), "Dossier téléchargements introuvable");
        EXPECT_EQ(m.shown, QStringList({"Impossible de trouver le dossier de téléchargements"}));
    }
}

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

    auto browser = std::make_shared<FakeBrowser>();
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
