// What the About screen reads of the library: its place, its size, and the
// folder handed to the desktop to open.

#include "fixtures.h"
#include "providers/about_provider.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace talvo;

// Follows the provider from a library that does not exist yet to one on disk, with refresh as the
// moment it looks at the file again.
TEST(About, TellsTheLibrarysPlaceAndSizeAndOpensItsFolder)
{
    QTemporaryDir home;
    const QString path = home.filePath("Documents/library.db");
    auto browser = std::make_shared<test::RecordingBrowser>();
    AboutProvider about([path] { return path; }, browser);
    QSignalSpy changed(&about, &AboutProvider::changed);

    // The temporary folder exists but its Documents folder does not: the place is known before
    // anything is there.
    EXPECT_EQ(about.databasePath(), path);
    EXPECT_EQ(about.databaseSize(), QString()) << "no file yet";
    EXPECT_FALSE(about.openFolder()) << "no folder yet";
    EXPECT_TRUE(browser->opened.isEmpty());
    EXPECT_TRUE(QRegularExpression("^\\d+\\.\\d+\\.\\d+$").match(about.version()).hasMatch());

    ASSERT_TRUE(QDir().mkpath(home.filePath("Documents")));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(1500 * 1000, 'x'));
    file.close();
    about.refresh();
    EXPECT_EQ(changed.count(), 1);
    // Sizes count in powers of ten with a French decimal comma: 1,500,000 bytes are 1,5 Mo, where
    // units of 1024 would give 1,4.
    EXPECT_EQ(about.databaseSize(), QString::fromUtf8("1,5 Mo"));
    about.refresh();
    EXPECT_EQ(changed.count(), 1) << "nothing changed, nothing told";

    EXPECT_TRUE(about.openFolder());
    ASSERT_EQ(browser->opened.size(), 1);
    // The folder is opened, not the database file in it.
    EXPECT_EQ(browser->opened.first(), QUrl::fromLocalFile(home.filePath("Documents")));
    browser->answer = false;
    EXPECT_FALSE(about.openFolder()) << "the desktop could not show it";
}

TEST(About, WithoutADocumentsFolderThePlaceIsUnknown)
{
    auto browser = std::make_shared<test::RecordingBrowser>();
    // The return type is spelled out because a body that only throws would be deduced as void. The
    // provider must catch the exception and answer with empty texts.
    AboutProvider about([]() -> QString { throw std::runtime_error("no documents folder"); }, browser);
    EXPECT_EQ(about.databasePath(), QString());
    EXPECT_EQ(about.databaseFolder(), QString());
    EXPECT_FALSE(about.openFolder());
    EXPECT_TRUE(browser->opened.isEmpty());
}

TEST(About, CountsTheWorksWithGroupedDigits)
{
    // The no-break space, written by its code point since it looks like a plain space in the
    // source.
    const QString space = QString(QChar(0x00A0));
    const struct {
        qint64 count;
        QString text;
    } cases[] = {
        {0, "0 oeuvre"},
        {1, "1 oeuvre"},
        {2, "2 oeuvres"},
        {999, "999 oeuvres"},
        {10000, "10" + space + "000 oeuvres"},
        {1234567, "1" + space + "234" + space + "567 oeuvres"},
    };
    // Zero takes the singular, as French does.
    for (const auto &c : cases)
        EXPECT_EQ(AboutProvider::worksText(c.count), c.text) << c.count;
}
