/*
 * Follows covers from encoded bytes to the drawn tile: decoding within size bounds, the counted
 * keys of CoverStore, the asynchronous image provider and the QML tile that asks it for a picture.
 * A loaded work holds a key rather than the image, and the provider uses that key to read the
 * bytes from the database when they are needed. The read counter of the database shows whether a
 * request went to the file or was answered from the cache of decoded images.
 */
#include "fixtures.h"

#include "covers/cover_image_provider.h"
#include "database/media_repository.h"
#include "models/media_model.h"
#include "themes/app_theme_light.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

// Links the static QML plugin into the test program, which the import of Talvo in the tile test
// needs. The macro has to stand outside any namespace.
Q_IMPORT_QML_PLUGIN(TalvoPlugin)

using namespace talvo;

namespace {
// The checksum PNG uses for its chunks: start with all bits set, work through the bytes from the
// lowest bit up, and invert the result.
quint32 crc32(const QByteArray &data)
{
    quint32 crc = 0xffffffffu;
    for (char ch : data) {
        // The cast prevents sign extension: where char is signed, a byte of 0xff would otherwise
        // flip all 32 bits instead of the low eight.
        crc ^= quint8(ch);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A valid small PNG whose header (with a correct checksum) claims another size.
QByteArray pngClaiming(quint32 width, quint32 height)
{
    QByteArray png = test::encodedImage(QSize(4, 4), Qt::blue, "PNG");
    // Signature (8), IHDR length (4), "IHDR" (4), width, height, ...
    for (int i = 0; i < 4; ++i) {
        // PNG stores numbers with the highest byte first, so 60000 (0xEA60) becomes 00 00 EA 60.
        png[16 + i] = char(width >> (24 - 8 * i));
        png[20 + i] = char(height >> (24 - 8 * i));
    }
    // The checksum covers the chunk's type (4 bytes) and data (13 bytes) but not its length: 17
    // bytes from offset 12, which puts the stored value at 12 + 17 = 29.
    const quint32 crc = crc32(png.mid(12, 17));
    for (int i = 0; i < 4; ++i)
        png[29 + i] = char(crc >> (24 - 8 * i));
    return png;
}
} // namespace

TEST(Cover, DecodesAtTheDrawnSizeAndNeverBeyondTheBound)
{
    for (const char *format : {"PNG", "JPEG", "BMP"}) { // Qt writes no GIF
        const QByteArray bytes = test::encodedImage(QSize(720, 1080), Qt::darkCyan, format);
        ASSERT_FALSE(bytes.isEmpty()) << format;
        const QImage tile = decodeCover(bytes, QSize(160, 240));
        EXPECT_EQ(tile.size(), QSize(160, 240)) << format;
        // Fitting a 2:3 cover inside the square would make it about 27 wide; a width of 40 shows
        // that the square is filled instead.
        const QImage thumb = decodeCover(bytes, QSize(40, 40));
        EXPECT_EQ(thumb.width(), 40) << format << " covers the square";
        EXPECT_EQ(decodeCover(bytes, QSize(2000, 3000)).size(), QSize(720, 1080)) << "never upscaled";
    }
    // A GIF whose header claims a width above the bound (found by fuzzing).
    const QByteArray wide = QByteArray::fromBase64("R0lGODlhBAkEAPAAAP8AAAAAACH5BAAAAAAALAAAAAAEAAQAAAQChI8JBQA7");
    // A default QSize is invalid and asks for no particular size, so only the upper bound is at
    // work here. A null image has width 0 and passes too.
    const QImage img = decodeCover(wide, QSize());
    EXPECT_LE(img.width(), 2048);
    EXPECT_LE(img.height(), 2048);
}

TEST(Cover, BadBytesGiveNoImage)
{
    const QByteArray jpeg = test::encodedImage(QSize(64, 64), Qt::red, "JPEG");
    const QByteArray cases[] = {QByteArray(), QByteArray("not an image at all"), jpeg.left(20),
                                QByteArray(4096, '\xff')};
    // Only the absence of exceptions is required of all four: a reader may still make a partial
    // picture of a truncated JPEG.
    for (const auto &bytes : cases)
        EXPECT_NO_THROW(decodeCover(bytes, QSize(160, 240)));
    EXPECT_TRUE(decodeCover(QByteArray("not an image at all"), QSize(160, 240)).isNull());
    // Headers claiming more pixels than memory allows, with the data of 4 × 4:
    // refused by the reader rather than allocated.
    for (const QSize claimed : {QSize(60000, 60000), QSize(999999, 999999)}) {
        const QByteArray huge = pngClaiming(claimed.width(), claimed.height());
        QBuffer header;
        header.setData(huge);
        header.open(QIODevice::ReadOnly);
        // With a wrong checksum the header itself would be rejected, and the refusal below would
        // say nothing about the claimed size.
        ASSERT_EQ(QImageReader(&header).size(), claimed) << "the crafted header is read as such";
        QImage img;
        EXPECT_NO_THROW(img = decodeCover(huge, QSize(160, 240)));
        EXPECT_TRUE(img.isNull() || (img.width() <= 2048 && img.height() <= 2048));
    }
    EXPECT_TRUE(decodeCover({}, QSize(160, 240)).isNull());
}

// The same work with other bytes, or the same bytes under another work, gives another key.
// Acquiring the same pair twice returns one key held twice, and its bytes go away with the second
// release.
TEST(Cover, KeysFollowWorkAndContent)
{
    CoverStore store;
    const QString a = store.acquire(1, "abc");
    const QString b = store.acquire(1, "abd");
    const QString c = store.acquire(2, "abc");
    EXPECT_NE(a, b);
    EXPECT_NE(a, c);
    EXPECT_EQ(store.bytes(a), QByteArray("abc"));
    const QString again = store.acquire(1, "abc");
    EXPECT_EQ(again, a);
    store.release(a);
    EXPECT_EQ(store.bytes(a), QByteArray("abc")) << "still held once";
    store.release(again);
    EXPECT_TRUE(store.bytes(a).isEmpty());
    store.release(b);
    store.release(c);
}

namespace {

// A library of one work with an 800 × 1200 JPEG cover, loaded as a list
// loads it.
struct OneCover {
    test::TempDatabase t;
    MediaPtr work;
    OneCover()
    {
        // Decoded covers are cached for the whole process under a key made
        // of the work's id and version: each library gets its own versions.
        static qint64 version = 1700000000;
        t.addWork("Couverture", 0, ++version, 3, {}, 2, test::encodedImage(QSize(800, 1200), Qt::darkGreen, "JPEG"));
        // value(0) gives a null pointer if nothing was loaded, which the tests can assert on
        // instead of crashing.
        work = MediaModel::fromWorks(MediaRepository(*t).getMediaWithCategoriesChunk({}), t.covers).value(0);
    }
    QString key() const { return work->coverSource().mid(QString("image://cover/").size()); }
    qint64 reads() { return t->coverReader()->reads(); }
};

// Runs one request to the end; the decoded image, null for a refusal.
QImage request(CoverImageProvider &provider, const QString &key, const QSize &size)
{
    std::unique_ptr<QQuickImageResponse> response(provider.requestImageResponse(key, size));
    QSignalSpy finished(response.get(), &QQuickImageResponse::finished);
    EXPECT_TRUE(test::waitFor([&] { return finished.count() > 0; }));
    // A refusal is reported through the error string, so it is checked before a texture is
    // requested.
    if (!response->errorString().isEmpty())
        return {};
    std::unique_ptr<QQuickTextureFactory> texture(response->textureFactory());
    return texture ? texture->image() : QImage();
}

} // namespace

TEST(Cover, ProviderRefusesAZeroSideAndReadsACoverOncePerSize)
{
    OneCover c;
    ASSERT_TRUE(c.work && c.work->hasImage());
    CoverImageProvider provider(c.t.covers);
    for (const QSize zero : {QSize(0, 0), QSize(160, 0), QSize(0, 240)})
        EXPECT_TRUE(request(provider, c.key(), zero).isNull()) << zero.width() << "x" << zero.height();
    EXPECT_EQ(c.reads(), 0) << "a request without a size reads nothing";
    EXPECT_EQ(request(provider, c.key(), QSize(160, 240)).size(), QSize(160, 240));
    EXPECT_EQ(c.reads(), 1);
    EXPECT_EQ(request(provider, c.key(), QSize(160, 240)).size(), QSize(160, 240));
    EXPECT_EQ(c.reads(), 1) << "the decoded tile is cached";
}

TEST(Cover, TileAsksForItsCoverOnlyOnceLaidOut)
{
    OneCover c;
    QQmlEngine engine;
    // Lets the engine find the Talvo module among the compiled-in resources.
    engine.addImportPath(QStringLiteral("qrc:/"));
    // The engine takes ownership of the provider.
    engine.addImageProvider(QStringLiteral("cover"), new CoverImageProvider(c.t.covers));
    installLook(engine);
    QQmlComponent component(&engine);
    // Grids make a tile first and size it afterwards.
    component.setData("import QtQuick\nimport Talvo\nItem { property var work\n property real tileHeight: 0\n"
                      " MediaWidget { objectName: 'tile'; media: parent.work; tileWidth: 160;"
                      " tileHeight: parent.tileHeight } }",
                      QUrl());
    // The work goes in as an initial property so that it is there when the tile's bindings are
    // first evaluated. It stays owned by c, which outlives the root object.
    std::unique_ptr<QObject> root(component.createWithInitialProperties({{"work", QVariant::fromValue(c.work.get())}}));
    ASSERT_TRUE(root) << component.errorString().toStdString();
    auto *tile = root->findChild<QQuickItem *>("tile");
    ASSERT_TRUE(tile);
    QObject *image = tile->property("cover").value<QObject *>()->property("image").value<QObject *>();
    ASSERT_TRUE(image);
    // Gives postponed work a chance to run, so that the empty source below is not just a request
    // still to come.
    QCoreApplication::processEvents();
    EXPECT_TRUE(image->property("source").toUrl().isEmpty()) << "160 × 0 asks for nothing";

    // The binding passes the height on at once, so the source is checked without waiting; loading
    // the picture is asynchronous and does need the wait.
    root->setProperty("tileHeight", 240);
    EXPECT_FALSE(image->property("source").toUrl().isEmpty());
    ASSERT_TRUE(test::waitFor([&] { return image->property("status").toInt() == 1; })); // Image.Ready
    EXPECT_EQ(image->property("sourceSize").toSize(), QSize(160, 240));
    EXPECT_EQ(c.reads(), 1) << "the cover is read once for the tile";
}

TEST(Cover, LoadedWorksReadTheirCoverWhenDrawnInsteadOfHoldingIt)
{
    const auto covers = std::make_shared<CoverStore>();
    auto &store = *covers;
    const qsizetype heldBefore = store.heldBytes();
    const QByteArray png = test::encodedImage(QSize(300, 450), Qt::darkRed, "PNG");
    // At over 200 KB a cover, thirty held covers would take more than 6 MB, far above the limit of
    // one cover checked below.
    const QByteArray padded = png + QByteArray(200 * 1024, '\0'); // readers ignore what follows the image

    QList<MediaPtr> works;
    {
        // The database lives in this inner scope, while the works and the store go on after its
        // file is gone.
        test::TempDatabase l;
        MediaRepository repo(*l);
        for (int i = 0; i < 30; ++i)
            l.addWork(QString("Œuvre %1").arg(i), 0, 1700000000 + i, 3, {}, 2, padded);
        // The works come in pages, and the first two together hold all thirty.
        for (int page = 1; page <= 2; ++page)
            works << MediaModel::fromWorks(repo.getMediaWithCategoriesChunk(MediaFilter(), false, page), covers);
        ASSERT_EQ(works.size(), 30);
        EXPECT_LT(store.heldBytes() - heldBefore, qsizetype(padded.size())) << "no work keeps its cover bytes";

        // Drawn on demand from the file, at the asked size.
        EXPECT_TRUE(works.first()->hasImage());
        // The padding comes back too: the stored bytes are returned as they are, not encoded anew.
        EXPECT_EQ(works.first()->image(), padded);
        const QString key = works.first()->coverSource().mid(QString("image://cover/").size());
        EXPECT_EQ(loadCover(store, key, QSize(40, 60)).size(), QSize(40, 60));
        // A cover changed in the file is read as it is now.
        l->connection().exec("UPDATE media SET image = x'00' WHERE id = " + std::to_string(works.last()->id()));
        EXPECT_EQ(works.last()->image(), QByteArray(1, '\0'));
    }
    // The file is gone: nothing to read, nothing thrown.
    EXPECT_TRUE(works.first()->image().isEmpty());
    const QString key = works[1]->coverSource().mid(QString("image://cover/").size());
    // Another work and another size than the one decoded above, so a cached image cannot hide the
    // missing file.
    EXPECT_TRUE(loadCover(store, key, QSize(41, 61)).isNull());
}
