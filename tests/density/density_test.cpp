/*
 * Checks that icons and covers are rendered for the physical pixels of a screen with a device
 * pixel ratio of 2, not enlarged from a picture made at the size in QML units. DenseWindow builds
 * a context, a QML engine and a window around a QML snippet, and the tests wait until the image
 * inside has loaded. The icon test then compares a grab of the window with reference drawings,
 * while the cover test looks up decoded sizes in the cover cache.
 */
#include "fixtures.h"

#include "context/app_context.h"
#include "covers/cover_image_provider.h"
#include "icons/icon_image_provider.h"
#include "themes/app_theme_light.h"

#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// Declared at global scope because a declaration inside the unnamed namespace would name a
// different function.
void qml_register_types_Talvo();

using namespace talvo;
using talvo::test::waitFor;

namespace {

// Average difference per channel (0 to 255) between two images of one size.
double meanDifference(const QImage &a, const QImage &b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    // The largest possible difference is returned for mismatched sizes, so they can't pass as
    // similar; refusing null images also avoids dividing by zero below.
    if (x.size() != y.size() || x.isNull())
        return 255;
    qint64 sum = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            sum += qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q));
        }
    // The 3 stands for the colour channels: if every pixel differs by 6 in red alone, the result
    // is 2.
    return double(sum) / (3.0 * x.width() * x.height());
}

// Blends transparent parts onto white, matching the test window's background, so that a rendered
// icon can be compared with a grab. The fill must come first, since a new QImage holds
// uninitialised pixels.
QImage overWhite(const QImage &image)
{
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    return flat;
}

// A white window of the app's look, on a context of its own.
class DenseWindow {
public:
    DenseWindow()
    {
        // The static initialiser runs the registration once per process, however many windows the
        // tests create.
        static const bool registered = (qml_register_types_Talvo(), true);
        Q_UNUSED(registered);
        Platform platform;
        // The path is captured by value, so the callback stays valid after the platform is moved
        // into the context.
        platform.documentsDir = [dir = m_folder.path()] { return dir; };
        m_context = std::make_unique<AppContext>(std::move(platform));
        m_engine = std::make_unique<QQmlEngine>();
        m_engine->addImportPath(QStringLiteral("qrc:/"));
        m_context->attach(*m_engine);
        installLook(*m_engine);
    }
    ~DenseWindow()
    {
        // The window and the engine go before the context they draw from.
        m_window.reset();
        m_engine.reset();
    }

    // Opens the window with `body` in it.
    bool show(const QString &body)
    {
        QQmlComponent component(m_engine.get());
        component.setData(("import QtQuick\nimport Talvo\nWindow { width: 240; height: 240; visible: true; "
                           "color: \"white\"\n" +
                           body + "\n}")
                              .toUtf8(),
                          QUrl(QStringLiteral("qrc:/density_test/Scene.qml")));
        // The cast gives null both when creation fails and when the root object isn't a window;
        // either way the test gets a failure with the component's errors.
        m_window.reset(qobject_cast<QQuickWindow *>(component.create()));
        if (!m_window)
            ADD_FAILURE() << component.errorString().toStdString();
        return m_window != nullptr;
    }

    QQuickWindow *window() const { return m_window.get(); }
    AppContext &context() { return *m_context; }
    QQuickItem *item(const QString &objectName) const
    {
        return m_window ? m_window->findChild<QQuickItem *>(objectName) : nullptr;
    }
    // Whether `image` has loaded in an exposed window.
    bool loaded(QQuickItem *image) const
    {
        // Status 1 is Image.Ready in QML. A null image gives false, which also keeps m_window from
        // being dereferenced when no window exists.
        return image && image->property("status").toInt() == 1 && m_window->isExposed();
    }

private:
    // Declared first and therefore destroyed last, so the folder is still there while the context
    // is torn down.
    QTemporaryDir m_folder;
    std::unique_ptr<AppContext> m_context;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
};

} // namespace

TEST(HighDensity, IconsAreDrawnFromAPictureMadeAtTheScreensPixels)
{
    DenseWindow scene;
    ASSERT_TRUE(scene.show(QStringLiteral(
        "InternalIcon { objectName: \"icon\"; x: 20; y: 20; name: \"search\"; size: 24; color: \"black\" }")));
    ASSERT_DOUBLE_EQ(scene.window()->devicePixelRatio(), 2.0) << "the test needs QT_SCALE_FACTOR=2";
    QQuickItem *icon = scene.item(QStringLiteral("icon"));
    ASSERT_NE(icon, nullptr);
    QQuickItem *image = icon->findChild<QQuickItem *>(QStringLiteral("internalIconImage"));
    ASSERT_NE(image, nullptr);
    ASSERT_TRUE(waitFor([&] { return scene.loaded(image); }));

    // 24 units at ratio 2 cover 48 pixels. The second reference imitates the blurred result of
    // drawing at 24 pixels and enlarging.
    const QImage sharp = overWhite(IconImageProvider::render(QStringLiteral("search"), 48, Qt::black));
    const QImage stretched = overWhite(IconImageProvider::render(QStringLiteral("search"), 24, Qt::black))
                                 .scaled(48, 48, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The two candidates differ enough for the drawn one to tell them apart.
    ASSERT_GT(meanDifference(sharp, stretched), 4.0);

    // Kept outside the lambda so the failure message can measure the last grab.
    QImage shown;
    const bool looksSharp = waitFor([&] {
        // The grab is in device pixels, so the icon at 20,20 with size 24 is cut out at 40,40 with
        // size 48. Grabbing again on each attempt allows for a frame that isn't drawn yet.
        shown = scene.window()->grabWindow().copy(40, 40, 48, 48);
        return meanDifference(shown, sharp) < 1.5;
    });
    EXPECT_TRUE(looksSharp) << "drawn icon differs from the 48-pixel drawing by " << meanDifference(shown, sharp)
                            << " and from the stretched 24-pixel one by " << meanDifference(shown, stretched);
}

TEST(HighDensity, CoversAreDecodedAtTheBoxSizeInDevicePixels)
{
    // Covers of a tile, a wide box and the detail screen's box.
    struct Case {
        // The box is in QML units, the decoded size in pixels.
        QSize box;
        QSize decoded;
    };
    // The 2:3 picture is scaled to fill the doubled box without cropping, so the larger of the two
    // scale factors wins. For 160 x 120 the target is 320 x 240: the width needs 0.4 and the
    // height 0.2, and 0.4 gives 320 x 480.
    const Case cases[] = {{{100, 150}, {200, 300}}, {{160, 120}, {320, 480}}, {{150, 192}, {300, 450}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.box.width() << "x" << c.box.height());
        // An 800 x 1200 picture, larger than every box at two pixels per unit.
        const QByteArray bytes = talvo::test::encodedImage(QSize(800, 1200), QColor(20, 120, 200), "PNG");
        DenseWindow scene;
        const auto covers = scene.context().covers();
        // The key is needed before the scene is shown because it forms the image URL; the release
        // at the end of the loop body pairs with this call.
        const QString key = covers->acquire(7, bytes);
        ASSERT_TRUE(scene.show(QStringLiteral("RoundedImage { objectName: \"cover\"; x: 10; y: 10; width: %1; "
                                              "height: %2; source: \"image://cover/%3\" }")
                                   .arg(c.box.width())
                                   .arg(c.box.height())
                                   .arg(key)));
        QQuickItem *cover = scene.item(QStringLiteral("cover"));
        ASSERT_NE(cover, nullptr);
        QQuickItem *image = cover->property("image").value<QQuickItem *>();
        ASSERT_TRUE(waitFor([&] { return scene.loaded(image); }));

        // Cache entries are looked up by the requested size, not the decoded one: the 160 x 120
        // box is found under 320x240 although its image measures 320 x 480.
        const QSize asked = c.box * 2;
        QImage decoded;
        ASSERT_TRUE(
            covers->cachedImage(QStringLiteral("%1@%2x%3").arg(key).arg(asked.width()).arg(asked.height()), &decoded))
            << "no decode at the box size in device pixels";
        EXPECT_EQ(decoded.size(), c.decoded);
        // An entry under the undoubled size would mean that the cover was also decoded once at low
        // resolution.
        QImage atUnits;
        EXPECT_FALSE(
            covers->cachedImage(QStringLiteral("%1@%2x%3").arg(key).arg(c.box.width()).arg(c.box.height()), &atUnits))
            << "also decoded at the box size in units";
        covers->release(key);
    }
}
