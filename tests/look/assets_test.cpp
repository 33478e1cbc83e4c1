#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// Number of distinct colours, to tell a drawing from a blank or flat image.
int distinctColours(const QImage &img)
{
    QSet<QRgb> seen;
    const QImage a = img.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < a.height(); y += 2)
        for (int x = 0; x < a.width(); x += 2)
            seen.insert(a.pixel(x, y));
    return seen.size();
}

// Share of pixels that are light and opaque enough to show on black.
double lightShare(const QImage &img)
{
    const QImage a = img.convertToFormat(QImage::Format_ARGB32);
    int light = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            if (qAlpha(p) > 200 && qGray(p) > 160)
                ++light;
        }
    return double(light) / (a.width() * a.height());
}

} // namespace

TEST(Assets, PicturesAreBundledAtTheirSizes)
{
    const struct {
        const char *path;
        QSize size;
        const char *format;
    } pictures[] = {
        {":/assets/images/welcome_1.png", {360, 300}, "png"},
        {":/assets/images/welcome_2.png", {360, 300}, "png"},
        {":/assets/images/welcome_3.png", {360, 300}, "png"},
        {":/assets/images/welcome_1@2x.png", {720, 600}, "png"},
        {":/assets/images/welcome_2@2x.png", {720, 600}, "png"},
        {":/assets/images/welcome_3@2x.png", {720, 600}, "png"},
        {":/assets/images/app_icon_black.jpg", {512, 512}, "jpeg"},
        {":/assets/images/app_icon_white.jpg", {512, 512}, "jpeg"},
        {":/assets/icon/app_icon.png", {512, 512}, "png"},
    };
    for (const auto &p : pictures) {
        SCOPED_TRACE(p.path);
        QImageReader reader(QString::fromLatin1(p.path));
        EXPECT_EQ(reader.format(), QByteArray(p.format));
        const QImage img = reader.read();
        ASSERT_FALSE(img.isNull()) << reader.errorString().toStdString();
        EXPECT_EQ(img.size(), p.size);
        EXPECT_GT(distinctColours(img), 8) << "a drawing, not a flat image";
    }
}

TEST(Assets, LogosSuitTheirPages)
{
    // The black logo is a black tile (for white pages); the white logo a
    // white tile (for the black page). Their corners show the tile colour.
    const QImage black(QStringLiteral(":/assets/images/app_icon_black.jpg"));
    const QImage white(QStringLiteral(":/assets/images/app_icon_white.jpg"));
    for (const QPoint corner : {QPoint(2, 2), QPoint(509, 2), QPoint(2, 509), QPoint(509, 509)}) {
        EXPECT_LT(qGray(black.pixel(corner)), 16);
        EXPECT_GT(qGray(white.pixel(corner)), 239);
    }
    // The application icon is a rounded tile: transparent corners.
    const QImage icon(QStringLiteral(":/assets/icon/app_icon.png"));
    EXPECT_EQ(qAlpha(icon.pixel(1, 1)), 0);
    EXPECT_EQ(qAlpha(icon.pixel(256, 256)), 255);
}

TEST(Assets, ThirdWelcomePictureReadsOnBlack)
{
    // Drawn for the black page: enough light shapes to stand out.
    EXPECT_GT(lightShare(QImage(QStringLiteral(":/assets/images/welcome_3.png"))), 0.08);
}

TEST(Assets, FontFilesAreBundled)
{
    for (const char *weight : {"Light", "Regular", "Medium", "SemiBold"}) {
        QFile f(QStringLiteral(":/assets/fonts/Poppins-%1.ttf").arg(QLatin1String(weight)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << weight;
        // A TrueType file starts with the sfnt version 1.0.
        EXPECT_EQ(f.read(4), QByteArray("\x00\x01\x00\x00", 4)) << weight;
    }
}
