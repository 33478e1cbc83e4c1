#pragma once

#include <QString>

namespace talvo {

// Writes one plain line to standard output and flushes it.
void logLine(const QString &line);

} // namespace talvo
