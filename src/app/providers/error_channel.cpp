#include "error_channel.h"

#include <cstdio>

namespace talvo {

static_assert(int(ErrorChannel::Unexpected) == int(ErrorKind::unexpected) &&
                  int(ErrorChannel::InvalidInput) == int(ErrorKind::invalidInput) &&
                  int(ErrorChannel::Busy) == int(ErrorKind::busy),
              "ErrorChannel::Kind mirrors ErrorKind");

ErrorChannel *ErrorChannel::forEngine(QJSEngine *engine)
{
    static const char *key = "talvoErrorChannel";
    if (auto *existing = qvariant_cast<ErrorChannel *>(engine->property(key)))
        return existing;
    auto *channel = new ErrorChannel(engine);
    QQmlEngine::setObjectOwnership(channel, QQmlEngine::CppOwnership);
    engine->setProperty(key, QVariant::fromValue(channel));
    return channel;
}

bool ErrorChannel::guard(const char *operation, const QString &consequence, const std::function<void()> &body,
                         const QString &constraintMessage)
{
    try {
        body();
        return true;
    } catch (...) {
        report(operation, classifyError(std::current_exception(), consequence, constraintMessage));
    }
    return false;
}

void ErrorChannel::report(const char *operation, const AppError &error)
{
    std::fprintf(stderr, "Unhandled error in %s: %s\n", operation, error.technical.c_str());
    std::fflush(stderr);
    m_message = error.message;
    m_kind = static_cast<int>(error.kind);
    m_pending = true;
    emit raised(m_kind, m_message);
}

QString ErrorChannel::take()
{
    m_pending = false;
    return m_message;
}

} // namespace talvo
