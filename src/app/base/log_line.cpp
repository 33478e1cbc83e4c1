/*
 * Sends text to standard output as UTF-8, one flushed line per call.
 */
#include "log_line.h"

#include <cstdio>

namespace talvo {

void logLine(const QString &line)
{
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace talvo
