// Hostile and damaged files: each is read without a crash, the broken rows
// are refused with their line and the rest imported, or the whole file is
// refused with a French reason and nothing is written.

#include "format_samples.h"
#include "importing/archive_reader.h"
#include "importing/csv_reader.h"
#include "importing/format_readers.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace talvo;
using namespace talvo::test;
using namespace talvo::test::samples;

namespace {

const QString kNotRecognised = QString::fromUtf8(kImportNotRecognisedMessage);

QByteArray storyGraphHead() { return kStoryGraph.toUtf8() + "\n"; }

// A StoryGraph row with the given title and every other column empty.
QByteArray storyGraphLine(const QByteArray &title) { return title + QByteArray(kStoryGraph.count(u','), ',') + "\n"; }

} // namespace

// Each case is read without a library: the refused lines must match in file order, the titles in
// sorted order.
TEST(HostileFiles, RowsThatCannotBeReadAreRefusedWithTheirLine)
{
    struct Case {
        const char *label;
        QByteArray file;
        QStringList titles; // imported, sorted
        QList<int> refusedLines;
    };
    const QByteArray head = storyGraphHead();
    // One comma per separator in the header: put after a single field, they complete a row of the
    // right width.
    const QByteArray commas(kStoryGraph.count(u','), ',');
    const QByteArray bigField = "\"" + QByteArray(10000, 'x') + "\"";
    const QList<Case> cases = {
        {"BOM and CRLF",
         "\xEF\xBB\xBF" + QByteArray(head).replace("\n", "\r\n") + storyGraphLine("A").replace("\n", "\r\n") +
             storyGraphLine("B").replace("\n", "\r\n"),
         {"A", "B"},
         {}},
        {"quoted comma, quote and line break",
         head + storyGraphLine("\"Dune, \"\"le\"\"\r\nretour\""),
         {"Dune, \"le\"\nretour"},
         {}},
        {"quote left open at the end", head + storyGraphLine("A") + storyGraphLine("\"B never closed"), {"A"}, {3}},
        {"quote left open in the middle",
         head + storyGraphLine("\"B") + storyGraphLine("C") + storyGraphLine("\"D\""),
         {"C", "D"},
         {2}},
        {"too few columns", head + "A,x\n" + storyGraphLine("B"), {"B"}, {2}},
        {"too many columns", head + storyGraphLine("A,extra") + storyGraphLine("B"), {"B"}, {2}},
        {"10,000-character field", head + bigField + commas + "\n", {QString(10000, u'x').left(100)}, {}},
        {"blank lines", head + "\n\n" + storyGraphLine("A") + "\r\n", {"A"}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        ImportControl control;
        ParsedImport parsed;
        // A damaged row has to end up in `refused`; an exception here would mean that the whole
        // file was turned down for it.
        ASSERT_NO_THROW(parsed = recogniseAndRead(c.file, "export.csv", control));
        QList<int> refused;
        for (const RefusedRow &r : parsed.refused)
            refused << r.line;
        EXPECT_EQ(refused, c.refusedLines);
        QStringList titles;
        // Cut to 100 characters so that the huge title stays readable in a failure. Its full
        // length is checked by the next test.
        for (const ImportRow &r : parsed.rows)
            titles << r.title.left(100);
        titles.sort();
        EXPECT_EQ(titles, c.titles);
    }
}

// The reader keeps all 10,000 characters and the plan shortens them to 99 plus an ellipsis, 100 in
// total, while originalTitle keeps the full text.
TEST(HostileFiles, HugeTitleIsShortenedByThePlanNotTheReader)
{
    TempDatabaseFile db;
    const ImportPlan plan = planFor(db, "s.csv",
                                    storyGraphHead() + "\"" + QByteArray(10000, 'x') + "\"" +
                                        QByteArray(kStoryGraph.count(u','), ',') + "\n");
    EXPECT_TRUE(plan.refused.isEmpty());
    ASSERT_EQ(plan.toAdd.size(), 1);
    EXPECT_EQ(plan.toAdd[0].row.title, QString(99, u'x') + u'…');
    EXPECT_EQ(plan.toAdd[0].originalTitle.size(), 10000);
}

TEST(HostileFiles, Latin1FileIsConvertedAndThePlanSaysSo)
{
    TempDatabaseFile db;
    // 0xE9 is é in Latin-1. In UTF-8 it would open a multi-byte sequence, which the "r" after it
    // cannot continue, so the file cannot be read as UTF-8.
    const QByteArray latin1 = storyGraphHead() + storyGraphLine("Les Mis\xE9rables");
    const ImportPlan plan = planFor(db, "s.csv", latin1);
    ASSERT_EQ(plan.toAdd.size(), 1);
    EXPECT_EQ(plan.toAdd[0].row.title, "Les Misérables");
    EXPECT_FALSE(plan.encodingNote.isEmpty());
    EXPECT_TRUE(plan.summaryLines().contains(plan.encodingNote));
}

// Covers refusals of the file as a whole. Each case gets a fresh library, whose bytes are compared
// before and after the attempt.
TEST(HostileFiles, FilesRefusedWholeWriteNothing)
{
    struct Case {
        const char *label;
        QString fileName;
        QByteArray bytes;
        QString reasonStart;
    };
    // A table of a known format, so that the unsafe paths and the cut archive are what the zip
    // cases are refused for.
    const QByteArray plainCsv = storyGraphHead() + storyGraphLine("A");
    // The binary case passes its length, 12, because the NULs would otherwise end the string, and
    // splits "\x7f" from "ELF" because E would be read as another hex digit. The zip cut at 40
    // bytes loses the central directory, which a zip keeps at its end. The gzip cut at 12 keeps
    // its ten-byte header and hardly any data. The coin collection is well formed, but its type is
    // not one that the importer takes.
    const QList<Case> cases = {
        {"empty", "e.csv", "", kNotRecognised},
        {"blank", "e.csv", "  \r\n\n", kNotRecognised},
        {"binary", "b.csv",
         QByteArray("\x7f"
                    "ELF\0\0\1\2,,,\n",
                    12),
         kNotRecognised},
        {"unknown csv", "u.csv", "a,b,c\n1,2,3\n", kNotRecognised},
        {"unknown xml", "u.xml", "<rss><channel/></rss>", kNotRecognised},
        {"tellico root in another namespace", "t.xml",
         "<tellico xmlns=\"urn:other\"><collection type=\"2\"/></tellico>", kNotRecognised},
        {"zip without a known entry", "z.zip", zip({{"notes.txt", "hello"}}), kNotRecognised},
        {"zip entry with ..", "z.zip", zip({{"../watched.csv", plainCsv}}), "Ce fichier compressé contient un chemin"},
        {"zip entry with absolute path", "z.zip", zip({{"/tmp/watched.csv", plainCsv}}),
         "Ce fichier compressé contient un chemin"},
        {"broken zip", "z.zip", zip({{"watched.csv", plainCsv}}).left(40), "Ce fichier"},
        {"broken gzip", "a.xml.gz", gzip("<myanimelist/>").left(12), "Ce fichier"},
        {"tellico of coins", "c.tc", zip({{"tellico.xml", tellicoXml(8, {"<title>Sou</title>"})}}),
         "Cette collection Tellico (type 8)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        TempDatabaseFile db;
        const QByteArray before = readFile(db.path);
        const ImportRun run = importInto(db, c.fileName, c.bytes);
        // An accepted file leaves `refusal` empty, which matches none of these beginnings, so it
        // fails here too.
        EXPECT_TRUE(run.refusal.startsWith(c.reasonStart)) << run.refusal.toStdString();
        EXPECT_EQ(readFile(db.path), before);
    }
}

TEST(HostileFiles, ArchivesThatExpandTooFarAreRefusedInMemory)
{
    // Just past the cap, and all zeros so that deflate shrinks it to almost nothing.
    const QByteArray zeros(kImportMaxExpandedBytes + 1024, '\0');
    QByteArray bomb = zip({{"watched.csv", zeros}});
    // Makes sure that the archive itself is small: the refusal must come from what it expands to.
    ASSERT_LT(bomb.size(), 2 * 1024 * 1024);
    EXPECT_THROW(readZipEntries(bomb), ImportError);
    // The gzip stream announces no size: the cap stops it as it expands.
    const QByteArray gz = gzip(zeros);
    // Written as try and catch rather than EXPECT_THROW because the reason is checked as well.
    try {
        gunzip(gz);
        FAIL() << "expanded past the cap";
    } catch (const ImportError &e) {
        EXPECT_TRUE(e.reason().contains("200 Mo")) << e.reason().toStdString();
    }
}

TEST(HostileFiles, ArchivesAreLimitedByWhatTheyExpandToNotTheirSize)
{
    // Each entry under the cap, the whole far past what its size allows.
    const QByteArray zeros(80 * 1024 * 1024, '\0');
    // Three images of 80 MiB come to 240 MiB of zeros, packed into a tiny archive beside an
    // ordinary collection.
    const QByteArray bomb = zip({{"tellico.xml", tellicoXml(2, {"<title>A</title>"})},
                                 {"images/a.png", zeros},
                                 {"images/b.png", zeros},
                                 {"images/c.png", zeros}});
    try {
        readZipEntries(bomb);
        FAIL() << "expanded past the ratio";
    } catch (const ImportError &e) {
        EXPECT_TRUE(e.reason().contains("au-delà")) << e.reason().toStdString();
    }
    // Covers that do not compress pass, whatever their number.
    QList<QPair<QString, QByteArray>> entries{{"tellico.xml", tellicoXml(2, {"<title>A</title>"})}};
    QByteArray noise(256 * 1024, '\0');
    // A multiplicative scramble that gives the same bytes on each run: i = 1 gives 187 and i = 2
    // gives 119. The product stays far below the 64-bit limit for these 262,144 values.
    for (qsizetype i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 2654435761u) >> 13);
    for (int i = 0; i < 8; ++i)
        entries.append({QString("images/%1.jpg").arg(i), noise});
    // The collection and its eight covers make nine entries, all of them returned.
    EXPECT_EQ(readZipEntries(zip(entries)).size(), 9);
}

TEST(HostileFiles, ArchiveCoversStayOnTheDiskUntilTheWorksAreWritten)
{
    // A .tc is read from its file; its covers are only named by the plan and
    // read one at a time by the writer.
    TempDatabaseFile db;
    // Not an image: the bytes must be stored as they are, without being decoded.
    const QByteArray cover(1024, 'c');
    const PickedFile file =
        db.writeFile("big.tc", zip({{"tellico.xml", tellicoXml(2, {"<title>Gros</title><read>true</read>"
                                                                   "<cover>x.jpg</cover>",
                                                                   "<title>Sans</title><cover>none.jpg</cover>"})},
                                    {"images/x.jpg", cover}}));
    ImportControl control;
    const ParsedImport parsed = readImportFile(file.path, control);
    ASSERT_EQ(parsed.rows.size(), 2);
    EXPECT_TRUE(parsed.rows[0].cover.isEmpty());
    // The entry's <cover> says x.jpg; the reader turns it into the path inside the archive.
    EXPECT_EQ(parsed.rows[0].coverEntry, "images/x.jpg");
    EXPECT_TRUE(parsed.rows[1].coverEntry.isEmpty()) << "a cover the archive lacks is none";
    // The rows hold entry names and this holds the archive's path, so the file has to stay in
    // place until the works are written.
    EXPECT_EQ(parsed.coverArchive, file.path);

    const ImportRun run = importInto(db, "big.tc", readFile(file.path));
    ASSERT_TRUE(run.outcome.written) << run.outcome.error.toStdString();
    EXPECT_EQ(storedWork(db, "Gros")->cover, cover);
    EXPECT_TRUE(storedWork(db, "Sans")->cover.isEmpty());
}

TEST(HostileFiles, FileOverTheSizeLimitIsRefusedUnread)
{
    TempDatabaseFile db;
    const QString path = db.dir.filePath("huge.csv");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // One byte over the limit, the smallest size that must be refused.
    ASSERT_TRUE(f.resize(kImportMaxFileBytes + 1)); // sparse: no disk used
    f.close();
    ImportControl control;
    try {
        prepareImport(path, db.path, control);
        FAIL() << "read a file over the limit";
    } catch (const ImportError &e) {
        EXPECT_TRUE(e.reason().startsWith("Ce fichier dépasse 100 Mo")) << e.reason().toStdString();
    }
}

TEST(HostileFiles, FiftyThousandRowsAreReadAndPlanned)
{
    QByteArray file = storyGraphHead();
    // The titles all differ, so no row can be merged or renamed and the plan must hold exactly
    // 50,000 works.
    for (int i = 0; i < 50000; ++i)
        file += storyGraphLine("Livre " + QByteArray::number(i));
    TempDatabaseFile db;
    const ImportPlan plan = planFor(db, "big.csv", file);
    EXPECT_EQ(plan.toAdd.size(), 50000);
    EXPECT_TRUE(plan.refused.isEmpty());
}
