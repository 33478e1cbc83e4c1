#pragma once

// The list criteria as QML reads them; the data layer uses media_filter.h
// alone, without the QML headers.

#include "forms/media_filter.h"

#include <QtQml/qqmlregistration.h>

namespace talvo {

struct MediaFilterForeign {
    Q_GADGET
    QML_FOREIGN(talvo::MediaFilter)
    QML_VALUE_TYPE(mediaFilter)
};

} // namespace talvo
