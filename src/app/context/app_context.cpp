/*
 * Ties the shared services to a QML engine. attach() leaves a pointer to the context on the
 * engine, which of() reads back, and joins cover read failures to the engine's error channel.
 */
#include "app_context.h"

#include "covers/cover_image_provider.h"
#include "error_channel.h"

#include <QPointer>
#include <QQmlEngine>

namespace talvo {

namespace {
const char *const kContextProperty = "talvoAppContext";
} // namespace

// The path lambda reads m_platform through this, so m_platform has to stay declared before
// m_databaseHelper.
AppContext::AppContext(Platform platform)
    : m_platform(std::move(platform)), m_databaseHelper([this] { return m_platform.databasePath(); }),
      m_covers(std::make_shared<CoverStore>())
{
}

AppContext::~AppContext() = default;

void AppContext::attach(QQmlEngine &engine)
{
    // Stored as a bare void pointer, so of() must cast back to exactly this type; the engine does
    // not own it.
    engine.setProperty(kContextProperty, QVariant::fromValue(static_cast<void *>(this)));
    engine.addImageProvider(QStringLiteral("cover"), new CoverImageProvider(m_covers));
    // A cover drawn grey tells why (another program holding the file...),
    // on the window's thread.
    QPointer<ErrorChannel> channel = ErrorChannel::forEngine(&engine);
    m_covers->setReadFailureHandler([channel](const std::exception_ptr &failure) {
        if (ErrorChannel *c = channel.data())
            QMetaObject::invokeMethod(
                c,
                [channel, failure] {
                    // Checked again because the channel may be gone by the time the queued call
                    // runs.
                    if (channel)
                        channel->report("readCover", failure,
                                        QStringLiteral("l'image de l'oeuvre n'a pas pu être lue"));
                },
                Qt::QueuedConnection);
    });
}

AppContext &AppContext::of(QJSEngine *engine)
{
    auto *context = engine ? static_cast<AppContext *>(engine->property(kContextProperty).value<void *>()) : nullptr;
    if (!context)
        qFatal("No application context is attached to this QML engine");
    return *context;
}

} // namespace talvo
