// Build-time tool: renders one of the project's SVG drawings to a bitmap.
//
//   render_assets <drawing.svg> <output.png|.jpg> <width> <height>
//
// The drawing is scaled to fill width × height. A JPEG has no alpha, so it
// is flattened on white. Runs without a display (offscreen platform).

#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QStringList args = app.arguments();
    if (args.size() != 5) {
        std::fprintf(stderr, "usage: render_assets <drawing.svg> <output> <width> <height>\n");
        return 2;
    }
    const QString source = args.at(1);
    const QString target = args.at(2);
    bool okW = false, okH = false;
    const int width = args.at(3).toInt(&okW);
    const int height = args.at(4).toInt(&okH);
    if (!okW || !okH || width <= 0 || height <= 0) {
        std::fprintf(stderr, "render_assets: bad size %s x %s\n", qPrintable(args.at(3)), qPrintable(args.at(4)));
        return 2;
    }

    QSvgRenderer renderer(source);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "render_assets: cannot read %s\n", qPrintable(source));
        return 1;
    }

    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        renderer.render(&painter, QRectF(0, 0, width, height));
    }

    const QString suffix = QFileInfo(target).suffix().toLower();
    const bool jpeg = suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg");
    if (jpeg) {
        QImage flat(image.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter painter(&flat);
        painter.drawImage(0, 0, image);
        painter.end();
        image = flat;
    }
    if (!image.save(target, nullptr, jpeg ? 95 : -1)) {
        std::fprintf(stderr, "render_assets: cannot write %s\n", qPrintable(target));
        return 1;
    }
    return 0;
}
