#pragma once

// Icons are SVG files under qrc:/assets/icons/. Views draw them through the
// "icon" image provider: image://icon/<name>?color=<colour> renders
// <name>.svg at the requested size and paints every drawn pixel in the
// colour (keeping each pixel's coverage), so one drawing serves every tint.

#include <QColor>
#include <QImage>
#include <QQuickImageProvider>
#include <QString>

namespace talvo {

class IconImageProvider : public QQuickImageProvider {
public:
    static constexpr int kDefaultSize = 24;

    IconImageProvider();

    // Renders the icon `name` (file name without ".svg") as a size × size
    // image. An invalid colour keeps the drawing's own colours. An unknown
    // name, or one with a "/", gives a null image.
    static QImage render(const QString &name, int size, const QColor &color = QColor());

    // Splits an image id "<name>?color=<colour>" into its parts. The colour
    // may be "#AARRGGBB", "#RRGGBB" or the same digits without "#", plain
    // or percent-encoded; absent or empty means no tint.
    static void parseId(const QString &id, QString *name, QColor *color);

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
};

} // namespace talvo
