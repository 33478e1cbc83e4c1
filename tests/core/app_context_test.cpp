/*
 * Runs two QML engines side by side in one process, each attached to its own context and database
 * file, and checks that neither sees the other's works, paths or failures. Contexts are seeded
 * first, then attached to the engines, and only then are the singletons asked for. Teardown goes
 * the other way round: engines, then contexts, then folders.
 */
#include "fixtures.h"

#include "context/app_context.h"
#include "context/error_channel.h"
#include "covers/cover_image_provider.h"
#include "functions/app_functions.h"
#include "providers/media_provider.h"

#include <QDir>
#include <QQmlEngine>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Defined by the registration code Qt generates for the QML module, hence this declaration by
// hand, outside any namespace.
void qml_register_types_Talvo();

using namespace talvo;
using talvo::test::waitFor;

namespace {

// The engine creates the singleton on first request and keeps one per engine. The type id is
// looked up by name, so the module must be registered before.
template <class T> T *singleton(QQmlEngine &engine, const char *name)
{
    return engine.singletonInstance<T *>(qmlTypeId("Talvo", 1, 0, name));
}

// A context over a seeded file of its own in `folder`.
std::unique_ptr<AppContext> seededContext(const QTemporaryDir &folder)
{
    // The documents folder is replaced before the context takes the platform, so the library lands
    // in the test's folder. The lambda holds its own copy of the path.
    Platform platform;
    platform.documentsDir = [dir = folder.path()] { return dir; };
    auto context = std::make_unique<AppContext>(std::move(platform));
    context->database().insertDefaultUser();
    context->database().insertDefaultCategories();
    context->database().insertDefaultMediaTypes();
    return context;
}

} // namespace

TEST(AppContext, TwoEnginesInOneProcessEachWorkOnTheirOwnContext)
{
    qml_register_types_Talvo();
    // Declared before the contexts, so the folders are removed after the databases in them are
    // gone.
    QTemporaryDir folderA, folderB;
    auto contextA = seededContext(folderA);
    auto contextB = seededContext(folderB);
    // Written before the engines start; type 1 and user 1 come from the seeded defaults.
    contextA->database().connection().exec("INSERT INTO media (name, status, media_type_id, created_at, user_id) "
                                           "VALUES ('Seulement A', 0, 1, 1700000000, 1)");
    {
        // Engines after their contexts: they and their singletons go first.
        QQmlEngine engineA, engineB;
        contextA->attach(engineA);
        contextB->attach(engineB);
        EXPECT_EQ(&AppContext::of(&engineA), contextA.get());
        EXPECT_EQ(&AppContext::of(&engineB), contextB.get());
        EXPECT_NE(engineA.imageProvider("cover"), nullptr);

        auto *mediaA = singleton<MediaProvider>(engineA, "MediaProvider");
        auto *mediaB = singleton<MediaProvider>(engineB, "MediaProvider");
        ASSERT_TRUE(mediaA && mediaB);
        EXPECT_NE(mediaA, mediaB);
        // Loading is asynchronous. Waiting for B's media types too shows that B has read its file,
        // so its empty list below means more than a list not yet loaded.
        ASSERT_TRUE(waitFor([&] { return mediaA->medias()->count() == 1 && !mediaB->mediaTypes().isEmpty(); }));
        EXPECT_EQ(mediaA->medias()->get(0)->name(), "Seulement A");
        EXPECT_EQ(mediaB->medias()->count(), 0) << "the other engine reads the other file";

        auto *functionsA = singleton<AppFunctions>(engineA, "AppFunctions");
        auto *functionsB = singleton<AppFunctions>(engineB, "AppFunctions");
        ASSERT_TRUE(functionsA && functionsB);
        EXPECT_EQ(functionsA->getDatabasePath(), QDir(folderA.path()).filePath("library.db"));
        EXPECT_EQ(functionsB->getDatabasePath(), QDir(folderB.path()).filePath("library.db"));

        // Each engine's failures reach its own channel only.
        auto *errorsA = singleton<ErrorChannel>(engineA, "ErrorChannel");
        auto *errorsB = singleton<ErrorChannel>(engineB, "ErrorChannel");
        EXPECT_NE(errorsA, errorsB);
        EXPECT_EQ(mediaA->errors(), errorsA);
        // A write expected to fail: it must leave an error pending in A's channel and none in B's.
        EXPECT_FALSE(test::writeGenre(*mediaA, [&] { return mediaA->createCategory("Drame"); }));
        EXPECT_TRUE(errorsA->pending());
        EXPECT_FALSE(errorsB->pending());
    }
    // The works of the gone engine let go of their covers on the event loop,
    // while the contexts are still here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
