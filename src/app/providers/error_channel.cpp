/*
 * Turns exceptions and reported errors into messages that wait for a view. guard() classifies what
 * its body throws and hands it to report(), which logs it, records it as the latest failure,
 * queues it and signals. next() empties the queue from the front, while take() removes from the
 * back.
 */
#include "error_channel.h"

#include <cstdio>

namespace talvo {

// report() casts ErrorKind to Kind by number, so both lists must keep the same order.
static_assert(int(ErrorChannel::Unexpected) == int(ErrorKind::unexpected) &&
                  int(ErrorChannel::InvalidInput) == int(ErrorKind::invalidInput) &&
                  int(ErrorChannel::Busy) == int(ErrorKind::busy) && int(ErrorChannel::Moved) == int(ErrorKind::moved),
              "ErrorChannel::Kind mirrors ErrorKind");

ErrorChannel *ErrorChannel::forEngine(QJSEngine *engine)
{
    static const char *key = "talvoErrorChannel";
    if (auto *existing = qvariant_cast<ErrorChannel *>(engine->property(key)))
        return existing;
    // The engine is the parent and deletes the channel; CppOwnership keeps the QML garbage
    // collector from doing so first.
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

void ErrorChannel::log(const char *operation, const AppError &error)
{
    std::fprintf(stderr, "Unhandled error in %s: %s\n", operation, error.technical.c_str());
    std::fflush(stderr);
}

void ErrorChannel::report(const char *operation, const AppError &error)
{
    log(operation, error);
    m_message = error.message;
    m_kind = static_cast<Kind>(error.kind);
    // Queued before raised() goes out, so a handler of that signal can already take() it.
    m_queue.append({++m_serial, m_message});
    emit raised(m_kind, m_message);
    emit queueChanged();
    if (m_kind == Moved)
        emit libraryReplaced();
}

QStringList ErrorChannel::queued() const
{
    QStringList out;
    for (const Raised &r : m_queue)
        out << r.message;
    return out;
}

QString ErrorChannel::take()
{
    // The serials differ once the latest message has left the queue; an older one still waiting
    // then stays for next().
    if (!m_queue.isEmpty() && m_queue.constLast().serial == m_serial) {
        m_queue.removeLast();
        emit queueChanged();
    }
    return m_message;
}

QString ErrorChannel::next()
{
    if (m_queue.isEmpty())
        return {};
    const QString message = m_queue.takeFirst().message;
    emit queueChanged();
    return message;
}

} // namespace talvo
