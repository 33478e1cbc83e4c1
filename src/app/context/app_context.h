#pragma once

#include "database/database_helper.h"
#include "platform/platform.h"

#include <memory>

class QJSEngine;
class QQmlEngine;

namespace talvo {

class CoverStore;

// Everything the singletons of one QML engine share: the database, the
// platform services and the cover store behind the "cover" image provider.
// Main (or a test) builds one per engine and attaches it before loading any
// QML; it must outlive the engine. Nothing here is process-wide, so a
// process can hold several roots, each on its own file.
class AppContext {
public:
    explicit AppContext(Platform platform);
    ~AppContext();
    AppContext(const AppContext &) = delete;
    AppContext &operator=(const AppContext &) = delete;

    const Platform &platform() const { return m_platform; }
    AppDatabase &database() { return m_databaseHelper.database(); }
    const std::shared_ptr<CoverStore> &covers() const { return m_covers; }

    // Makes this the engine's context and registers its "cover" image
    // provider, whose failures to read a cover reach the engine's error
    // channel.
    void attach(QQmlEngine &engine);
    // The context attached to the engine. A singleton asked for by an engine
    // without one is a fault of the program: it stops with a message.
    static AppContext &of(QJSEngine *engine);

private:
    Platform m_platform;
    DatabaseHelper m_databaseHelper;
    std::shared_ptr<CoverStore> m_covers;
};

} // namespace talvo
