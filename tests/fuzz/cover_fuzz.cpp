// Feeds arbitrary bytes to the cover decoder, as a stored cover would reach
// it: at a tile's size, at a thumbnail's size and at no size at all.

#include "covers/cover_image_provider.h"

#include <QGuiApplication>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const QSize s : {QSize(160, 240), QSize(40, 40), QSize()}) {
        const QImage img = talvo::decodeCover(bytes, s);
        if (!img.isNull() && (img.width() > 2048 || img.height() > 2048))
            std::abort(); // a decode must never exceed its bound
    }
    return 0;
}
