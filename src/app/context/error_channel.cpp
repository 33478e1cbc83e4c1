/*
 * Turns failures into a console line, a queued message and signals. guard() and the exception
 * overload of report() classify first, then both end in the AppError overload, which fills the
 * queue that take() empties from the newest end and next() from the oldest.
 */
#include "error_channel.h"

#include <QMetaEnum>

#include <cstdio>

namespace talvo {

namespace {

const char *kindName(ErrorKind kind) { return QMetaEnum::fromType<ErrorKind>().valueToKey(int(kind)); }

} // namespace

ErrorChannel *ErrorChannel::forEngine(QJSEngine *engine)
{
    static const char *key = "talvoErrorChannel";
    if (auto *existing = qvariant_cast<ErrorChannel *>(engine->property(key)))
        return existing;
    auto *channel = new ErrorChannel(engine);
    // The engine is the parent and deletes the channel; this keeps the QML garbage collector from
    // deleting it earlier.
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

void ErrorChannel::report(const char *operation, const std::exception_ptr &failure, const QString &consequence)
{
    // With a null failure this reads the exception being handled, so such a call belongs inside a
    // catch block.
    report(operation, classifyError(failure ? failure : std::current_exception(), consequence));
}

void ErrorChannel::log(const char *operation, const AppError &error)
{
    std::fprintf(stderr, "Failure in %s (%s), left to its screen: %s\n", operation, kindName(error.kind),
                 error.technical.c_str());
    std::fflush(stderr);
}

void ErrorChannel::report(const char *operation, const AppError &error)
{
    std::fprintf(stderr, "Failure in %s (%s), told: %s [%s]\n", operation, kindName(error.kind),
                 error.message.toUtf8().constData(), error.technical.c_str());
    std::fflush(stderr);
    m_message = error.message;
    m_kind = error.kind;
    // The serial marks which entry is the latest raised, which take() relies on.
    m_queue.append({++m_serial, {m_kind, m_message}});
    emit raised(m_kind, m_message);
    emit queueChanged();
    if (m_kind == ErrorKind::Moved)
        emit libraryReplaced();
}

QList<ErrorChannel::Told> ErrorChannel::queued() const
{
    QList<Told> out;
    for (const Raised &r : m_queue)
        out << r.told;
    return out;
}

QString ErrorChannel::take()
{
    // Only the latest failure may be removed. With serials 1 and 2 queued, take() removes 2; a
    // second take() finds 1 at the end, leaves it for next(), and still returns the latest
    // message.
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
    const QString message = m_queue.takeFirst().told.message;
    emit queueChanged();
    return message;
}

} // namespace talvo
