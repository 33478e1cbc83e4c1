#include "provider_support.h"

#include <cstdio>
#include <stdexcept>

namespace talvo {

bool reportErrors(const char *operation, const std::function<void()> &body, QString *message)
{
    try {
        body();
        return true;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "Unhandled error in %s: %s\n", operation, e.what());
        if (message)
            *message = QString::fromUtf8(e.what());
    } catch (...) {
        std::fprintf(stderr, "Unhandled error in %s\n", operation);
    }
    std::fflush(stderr);
    return false;
}

} // namespace talvo
