#pragma once

#include <QString>

#include <exception>
#include <functional>

namespace talvo {

// Views call state holders through Q_INVOKABLE wrappers. An error that the
// screens do not handle must not cross the QML engine: it is written to the
// error console, like an uncaught error, and the wrapper reports failure.
// The error's text goes to `message` when given.
bool reportErrors(const char *operation, const std::function<void()> &body, QString *message = nullptr);

} // namespace talvo
