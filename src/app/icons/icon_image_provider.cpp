/*
 * Draws SVG icons from the application's resources as square images, tinted when the image id asks
 * for it. requestImage has parseId split the id, chooses the side length and passes the parts to
 * render.
 */
#include "icon_image_provider.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>
#include <QUrl>
#include <QUrlQuery>

namespace talvo {

IconImageProvider::IconImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

QImage IconImageProvider::render(const QString &name, int size, const QColor &color)
{
    if (name.isEmpty() || size <= 0 || name.contains(QLatin1Char('/')))
        return {};
    const QString path = QStringLiteral(":/assets/icons/%1.svg").arg(name);
    if (!QFile::exists(path))
        return {};
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return {};

    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, size, size));
    if (color.isValid()) {
        // The tint must come after the drawing: SourceIn scales the colour by the alpha already
        // there, so an empty pixel stays empty.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), color);
    }
    painter.end();
    return image;
}

void IconImageProvider::parseId(const QString &id, QString *name, QColor *color)
{
    const qsizetype q = id.indexOf(QLatin1Char('?'));
    *name = q < 0 ? id : id.left(q);
    *color = QColor();
    if (q < 0)
        return;
    const QUrlQuery query(id.mid(q + 1));
    QString value = query.queryItemValue(QStringLiteral("color"), QUrl::FullyDecoded).trimmed();
    if (value.isEmpty())
        return;
    // Here ff0000 becomes #ff0000, while red becomes #red, which is no valid colour and so means
    // no tint.
    if (!value.startsWith(QLatin1Char('#')))
        value.prepend(QLatin1Char('#'));
    *color = QColor::fromString(value);
}

QImage IconImageProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    QString name;
    QColor color;
    parseId(id, &name, &color);
    // The larger side wins because icons are square: a request for 32 × 16 gives 32 × 32.
    int side = qMax(requestedSize.width(), requestedSize.height());
    if (side <= 0)
        side = kDefaultSize;
    QImage image = render(name, side, color);
    if (size)
        *size = image.size();
    return image;
}

} // namespace talvo
