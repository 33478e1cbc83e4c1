/*
 * Builds the shared services of one QML engine and stores a raw pointer to them as a property of
 * that engine, from which of() finds them again.
 */
#include "app_context.h"

#include "covers/cover_image_provider.h"

#include <QQmlEngine>

namespace talvo {

namespace {
const char *const kContextProperty = "talvoAppContext";
} // namespace

AppContext::AppContext(Platform platform)
    : m_platform(std::move(platform)), m_databaseHelper([this] { return m_platform.databasePath(); }),
      m_covers(std::make_shared<CoverStore>())
{
}

AppContext::~AppContext() = default;

void AppContext::attach(QQmlEngine &engine)
{
    engine.setProperty(kContextProperty, QVariant::fromValue(static_cast<void *>(this)));
    // The engine takes ownership of the provider, which holds its own reference to the store.
    engine.addImageProvider(QStringLiteral("cover"), new CoverImageProvider(m_covers));
}

AppContext &AppContext::of(QJSEngine *engine)
{
    auto *context = engine ? static_cast<AppContext *>(engine->property(kContextProperty).value<void *>()) : nullptr;
    if (!context)
        qFatal("No application context is attached to this QML engine");
    return *context;
}

} // namespace talvo
