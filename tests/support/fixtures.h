#pragma once

#include "data_fixtures.h"

#include <QColor>

#include <memory>

namespace talvo {
class CoverStore;
}

namespace talvo::test {

// A database file of its own, and the cover store of the works loaded over
// it.
struct TempDatabase : TempDatabaseFile {
    // Where the works loaded over this file register their covers.
    std::shared_ptr<CoverStore> covers;

    explicit TempDatabase(bool seed = true);
};

// A picture of one colour, encoded in `format` ("PNG", "JPEG", "BMP").
QByteArray encodedImage(const QSize &size, const QColor &colour, const char *format);

} // namespace talvo::test
