#include "fixtures.h"

#include "extensions/cover_image_provider.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

using namespace talvo;

namespace {
quint32 crc32(const QByteArray &data)
{
    quint32 crc = 0xffffffffu;
    for (char ch : data) {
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
        png[16 + i] = char(width >> (24 - 8 * i));
        png[20 + i] = char(height >> (24 - 8 * i));
    }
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
        const QImage thumb = decodeCover(bytes, QSize(40, 40));
        EXPECT_EQ(thumb.width(), 40) << format << " covers the square";
        EXPECT_EQ(decodeCover(bytes, QSize(2000, 3000)).size(), QSize(720, 1080)) << "never upscaled";
    }
    // A GIF whose header claims a width above the bound (found by fuzzing).
    const QByteArray wide = QByteArray::fromBase64("R0lGODlhBAkEAPAAAP8AAAAAACH5BAAAAAAALAAAAAAEAAQAAAQChI8JBQA7");
    const QImage img = decodeCover(wide, QSize());
    EXPECT_LE(img.width(), 2048);
    EXPECT_LE(img.height(), 2048);
}

TEST(Cover, BadBytesGiveNoImage)
{
    const QByteArray jpeg = test::encodedImage(QSize(64, 64), Qt::red, "JPEG");
    const QByteArray cases[] = {QByteArray(), QByteArray("not an image at all"), jpeg.left(20),
                                QByteArray(4096, '\xff')};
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
        ASSERT_EQ(QImageReader(&header).size(), claimed) << "the crafted header is read as such";
        QImage img;
        EXPECT_NO_THROW(img = decodeCover(huge, QSize(160, 240)));
        EXPECT_TRUE(img.isNull() || (img.width() <= 2048 && img.height() <= 2048));
    }
    EXPECT_TRUE(decodeCover({}, QSize(160, 240)).isNull());
}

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
