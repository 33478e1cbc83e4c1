#include "fixtures.h"

#include "extensions/cover_image_provider.h"

#include <QBuffer>
#include <QImage>

namespace talvo::test {

TempDatabase::TempDatabase(bool seed) : TempDatabaseFile(seed), covers(std::make_shared<CoverStore>()) {}

QByteArray encodedImage(const QSize &size, const QColor &colour, const char *format)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, format);
    return bytes;
}

} // namespace talvo::test
