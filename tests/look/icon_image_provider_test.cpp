/*
 * Tests how icons are rendered, tinted and requested by id. The tint check draws each icon twice,
 * without and with a colour, and uses the plain drawing as the coverage map that the tinted one
 * must follow. The other tests go through the id parser and the request call, covering colour
 * spellings, fallback sizes and names that must give no image. Rendering and parsing are static
 * calls, so only the request tests create a provider.
 */
#include "icon_image_provider.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>

using talvo::IconImageProvider;

namespace {

// Tally of one comparison. The caller needs it because a wholly blank rendering would pass the
// pixel checks without testing any colour.
struct Counts {
    int drawn = 0;
    int empty = 0;
};

// Checks a tinted rendering against the untinted one, pixel by pixel: every
// pixel keeps its coverage and takes the colour; an empty pixel stays empty.
Counts expectTinted(const QImage &plain, const QImage &tinted, const QColor &color)
{
    Counts counts;
    // Both images are brought to unpremultiplied 32-bit pixels so that channels compare directly.
    // The loops run over the plain image, so the tinted one must be at least as large.
    const QImage a = plain.convertToFormat(QImage::Format_ARGB32);
    const QImage b = tinted.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb coverage = a.pixel(x, y);
            const QRgb got = b.pixel(x, y);
            if (qAlpha(coverage) == 0) {
                ++counts.empty;
                EXPECT_EQ(got, 0u) << "pixel " << x << "," << y << " should stay transparent";
                continue;
            }
            ++counts.drawn;
            // Coverage and the colour's own alpha multiply: coverage 128 with a colour of alpha
            // 128 gives 128 * 128 / 255 = 64.25, so 64 is expected, give or take 1.
            const int expectedAlpha = qRound(qAlpha(coverage) * color.alpha() / 255.0);
            EXPECT_NEAR(qAlpha(got), expectedAlpha, 1) << "alpha at " << x << "," << y;
            if (qAlpha(coverage) == 255 && color.alpha() == 255) {
                EXPECT_EQ(got, color.rgba()) << "opaque pixel " << x << "," << y;
            } else if (qAlpha(got) >= 64) {
                // Partly covered: the colour is the same, up to rounding of
                // the premultiplied storage.
                EXPECT_NEAR(qRed(got), color.red(), 4);
                // At alpha 64 one step of a premultiplied channel is worth 255 / 64, about 4
                // levels. Fainter pixels are coarser still, so for them only the alpha is checked.
                EXPECT_NEAR(qGreen(got), color.green(), 4);
                EXPECT_NEAR(qBlue(got), color.blue(), 4);
            }
        }
    }
    return counts;
}

} // namespace

TEST(IconImageProvider, TintsEveryDrawnPixelAndLeavesTheRestTransparent)
{
    const struct {
        const char *icon;
        int size;
        QRgb color;
    } cases[] = {
        {"star", 24, 0xFFFF0000},                                       // solid drawing
        {"star-outline", 24, 0xFF00A0FF},                               // stroked drawing, mostly partial coverage
        {"more-vert", 48, 0xFFFFFFFF},                                  // white on nothing
        {"plus", 20, 0xFF000000},         {"bookmark", 32, 0x80336699}, // a translucent colour scales the coverage
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.icon);
        const QImage plain = IconImageProvider::render(QString::fromLatin1(c.icon), c.size);
        const QImage tinted = IconImageProvider::render(QString::fromLatin1(c.icon), c.size, QColor::fromRgba(c.color));
        ASSERT_FALSE(plain.isNull());
        ASSERT_EQ(tinted.size(), QSize(c.size, c.size));
        const Counts counts = expectTinted(plain, tinted, QColor::fromRgba(c.color));
        // At size 24 this asks for more than 24 of the 576 pixels, so a stray dot is not enough.
        EXPECT_GT(counts.drawn, c.size) << "the drawing covers some pixels";
        EXPECT_GT(counts.empty, c.size) << "the drawing leaves some pixels empty";
    }
}

TEST(IconImageProvider, SolidStarCentreTakesExactlyTheColour)
{
    const QImage img = IconImageProvider::render(QStringLiteral("star"), 24, QColor::fromRgba(0xFF123456))
                           .convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(img.pixel(12, 12), 0xFF123456u);
    EXPECT_EQ(img.pixel(0, 0), 0u);
    EXPECT_EQ(img.pixel(23, 23), 0u);
}

TEST(IconImageProvider, ParsesNameAndColourFromTheImageId)
{
    const struct {
        const char *id;
        const char *name;
        QRgb color;
        bool hasColor;
    } cases[] = {
        {"star", "star", 0, false},
        {"star?color=", "star", 0, false},
        {"more-vert?color=%23FF112233", "more-vert", 0xFF112233, true},
        {"more-vert?color=%2380112233", "more-vert", 0x80112233, true},
        {"xmark?color=#ff112233", "xmark", 0xFF112233, true},
        {"xmark?color=112233", "xmark", 0xFF112233, true},
        {"nav-arrow-right?color=%23ffffff", "nav-arrow-right", 0xFFFFFFFF, true},
        {"eye?color=nonsense", "eye", 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        // Declared inside the loop so that each case starts with an invalid colour and cannot
        // inherit one from the case before.
        QString name;
        QColor color;
        IconImageProvider::parseId(QString::fromLatin1(c.id), &name, &color);
        EXPECT_EQ(name, QLatin1String(c.name));
        // An empty or unreadable colour leaves the name usable and the colour invalid, while six
        // digits without alpha count as opaque: 112233 becomes FF112233.
        EXPECT_EQ(color.isValid(), c.hasColor);
        if (c.hasColor) {
            EXPECT_EQ(color.rgba(), c.color);
        }
    }
}

TEST(IconImageProvider, RequestUsesTheAskedSizeOr24)
{
    IconImageProvider provider;
    // A default QSize is -1 by -1 and falls back to 24 like 0 by 0; a width of 16 with height 0
    // gives a 16 by 16 square.
    const struct {
        QSize requested;
        QSize expected;
    } cases[] = {
        {QSize(), QSize(24, 24)},      {QSize(0, 0), QSize(24, 24)},   {QSize(40, 40), QSize(40, 40)},
        {QSize(16, 0), QSize(16, 16)}, {QSize(15, 15), QSize(15, 15)},
    };
    for (const auto &c : cases) {
        QSize reported;
        const QImage img = provider.requestImage(QStringLiteral("search?color=%23FF000000"), &reported, c.requested);
        EXPECT_EQ(img.size(), c.expected);
        EXPECT_EQ(reported, c.expected);
    }
}

TEST(IconImageProvider, UnknownIconGivesNullImage)
{
    IconImageProvider provider;
    QSize reported(-1, -1);
    EXPECT_TRUE(
        provider.requestImage(QStringLiteral("no-such-icon?color=%23FF000000"), &reported, QSize(24, 24)).isNull());
    EXPECT_TRUE(reported.isEmpty());
    EXPECT_TRUE(IconImageProvider::render(QString(), 24).isNull());
    // Only names of the icon folder, not paths that lead out and back in.
    EXPECT_TRUE(IconImageProvider::render(QStringLiteral("../icons/star"), 24).isNull());
}
