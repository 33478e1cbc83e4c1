#include "fixtures.h"

#include "extensions/cover_image_provider.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

using namespace talvo;

namespace {
QByteArray encode(const QImage &img, const char *format)
{
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, format);
    return bytes;
}
} // namespace

TEST(Cover, DecodesAtTheDrawnSizeAndNeverBeyondTheBound)
{
    QImage tall(720, 1080, QImage::Format_RGB32);
    tall.fill(Qt::darkCyan);
    for (const char *format : {"PNG", "JPEG", "BMP"}) { // Qt writes no GIF
        const QByteArray bytes = encode(tall, format);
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
    QImage src(64, 64, QImage::Format_RGB32);
    src.fill(Qt::red);
    const QByteArray jpeg = encode(src, "JPEG");
    const QByteArray cases[] = {QByteArray(), QByteArray("not an image at all"), jpeg.left(20),
                                QByteArray(4096, '\xff')};
    for (const auto &bytes : cases)
        EXPECT_NO_THROW(decodeCover(bytes, QSize(160, 240)));
    EXPECT_TRUE(decodeCover(QByteArray("not an image at all"), QSize(160, 240)).isNull());
    EXPECT_TRUE(decodeCover({}, QSize(160, 240)).isNull());
}

TEST(Cover, KeysFollowWorkAndContent)
{
    auto &store = CoverStore::instance();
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
