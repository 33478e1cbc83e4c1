/*
 * Checks the icon table against the properties QML reads, the SVG files in the resources and the
 * pictures the image provider draws from them. One test compares property values with a fixed
 * list. The next walks the whole table and then the property list, so that neither can hold an
 * icon the other lacks. The last tells two similar drawings apart by one pixel near the centre. No
 * state passes between the tests.
 */
#include "app_icons_widget.h"
#include "icon_image_provider.h"

#include <QFile>
#include <QMetaProperty>
#include <QSet>
#include <QSvgRenderer>

#include <gtest/gtest.h>

using talvo::AppIconsWidgets;
using talvo::IconImageProvider;

namespace {

bool hasDrawnPixel(const QImage &img)
{
    // A null image has no rows, so a failed rendering gives false just as a blank one does.
    const QImage a = img.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (qAlpha(a.pixel(x, y)) > 0)
                return true;
    return false;
}

} // namespace

// The icons screens name, with the size and colour they are drawn at.
TEST(AppIconsWidgets, NamedIconsHaveTheirFileSizeAndColour)
{
    const struct {
        const char *key;
        const char *file;
        int size;
        QRgb color; // 0: from the surroundings
    } expected[] = {
        {"arrowLeft", "arrow-left", 20, 0},
        {"arrowRight", "arrow-right", 15, 0},
        {"bookmark", "bookmark", 20, 0},
        {"compactDisc", "compact-disc", 24, 0},
        {"dataTransferBoth", "data-transfer-both", 20, 0},
        {"editPencil", "edit-pencil", 24, 0},
        {"eye", "eye", 16, 0},
        {"mediaImage", "media-image", 24, 0},
        {"moreVert", "more-vert", 24, 0},
        {"navArrowRight", "nav-arrow-right", 20, 0},
        {"plus", "plus", 20, 0xFF000000},
        {"search", "search", 20, 0},
        {"starOutline", "star-outline", 16, 0xFFBDBDBD},
        {"systemRestart", "system-restart", 24, 0},
        {"text", "text", 24, 0},
        {"viewGrid", "view-grid", 20, 0},
        {"xmark", "xmark", 24, 0},
    };
    AppIconsWidgets icons;
    for (const auto &e : expected) {
        SCOPED_TRACE(e.key);
        // Read through the property QML uses.
        const QVariant value = icons.property(e.key);
        // property() gives an invalid value for an unknown name; stopping here avoids a run of
        // misleading failures against an empty map.
        ASSERT_TRUE(value.isValid());
        const QVariantMap map = value.toMap();
        EXPECT_EQ(map.value(QStringLiteral("name")).toString(), QLatin1String(e.file));
        EXPECT_EQ(map.value(QStringLiteral("size")).toInt(), e.size);
        if (e.color) {
            EXPECT_EQ(map.value(QStringLiteral("color")).value<QColor>().rgba(), e.color);
        } else {
            // An entry listed with 0 must leave the key out altogether; even an invalid colour
            // stored under it fails.
            EXPECT_FALSE(map.contains(QStringLiteral("color")));
        }
    }
    // `star` is always given a size by the screen; its file is the solid star.
    EXPECT_EQ(icons.property("star").toMap().value(QStringLiteral("name")).toString(), QStringLiteral("star"));
}

TEST(AppIconsWidgets, EveryEntryIsAPropertyAndAnIconThatDraws)
{
    AppIconsWidgets icons;
    // The set serves twice: in the loop it catches a key listed two times, and afterwards the
    // class's properties are looked up in it.
    QSet<QString> keys;
    for (const talvo::IconSpec &spec : AppIconsWidgets::table()) {
        SCOPED_TRACE(spec.key);
        EXPECT_FALSE(keys.contains(QLatin1String(spec.key))) << "duplicate entry";
        keys.insert(QLatin1String(spec.key));

        EXPECT_GE(icons.metaObject()->indexOfProperty(spec.key), 0) << "no QML property";
        const QString path = QStringLiteral(":/assets/icons/%1.svg").arg(spec.file);
        ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
        EXPECT_TRUE(QSvgRenderer(path).isValid());
        EXPECT_TRUE(hasDrawnPixel(IconImageProvider::render(spec.file, spec.size, Qt::black)));
    }
    // Every icon property QML can read is in the table.
    const QMetaObject *mo = icons.metaObject();
    // Starting at propertyOffset() skips what the class inherits, such as QObject's objectName,
    // which has no icon behind it.
    for (int i = mo->propertyOffset(); i < mo->propertyCount(); ++i)
        EXPECT_TRUE(keys.contains(QLatin1String(mo->property(i).name()))) << mo->property(i).name();
}

TEST(AppIconsWidgets, StarAndOutlineAreDifferentDrawings)
{
    // The filled star covers its centre; the outline leaves it empty.
    const QImage solid =
        IconImageProvider::render(QStringLiteral("star"), 24, Qt::black).convertToFormat(QImage::Format_ARGB32);
    const QImage outline =
        IconImageProvider::render(QStringLiteral("star-outline"), 24, Qt::black).convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(qAlpha(solid.pixel(12, 13)), 255);
    EXPECT_EQ(qAlpha(outline.pixel(12, 13)), 0);
}
