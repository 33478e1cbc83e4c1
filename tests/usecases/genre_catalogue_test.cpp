// Genre writes run on the database's writer thread and tell one outcome on
// the calling thread: a file held by another program never holds the
// caller.

#include "data_fixtures.h"

#include "category_repository.h"
#include "genre_catalogue.h"

#include <QThread>

#include <gtest/gtest.h>

using namespace talvo;
using talvo::test::TempDatabaseFile;
using talvo::test::waitFor;

namespace {

// The outcome of one write, waited for.
std::optional<GenreOutcome> written(const std::function<void(GenreCatalogue::Done)> &start)
{
    // Stays empty if no outcome comes in time, so the callers assert on it before they look
    // inside.
    std::optional<GenreOutcome> seen;
    start([&](const GenreOutcome &o) { seen = o; });
    waitFor([&] { return seen.has_value(); });
    return seen;
}

// Asks the repository anew on each call, so it shows what the database holds and not what the
// catalogue last reported.
QStringList genreNames(AppDatabase &db)
{
    QStringList out;
    for (const Genre &g : CategoryRepository(db).getAllCategories())
        out << g.name;
    return out;
}

} // namespace

TEST(GenreCatalogue, AWriteWhileAnotherProgramHoldsTheFileLeavesTheCallerFree)
{
    TempDatabaseFile t;
    GenreCatalogue catalogue(*t);
    t->connection(); // opened before the other program takes the file
    SQLite::Database other(t.path.toStdString(), SQLite::OPEN_READWRITE);
    // The lock lasts until the COMMIT below, though nothing is changed in between.
    other.exec("BEGIN EXCLUSIVE");

    std::optional<GenreOutcome> outcome;
    QThread *thread = nullptr;
    catalogue.add("Polar", [&](const GenreOutcome &o) {
        outcome = o;
        thread = QThread::currentThread();
    });
    EXPECT_FALSE(outcome) << "the call returns before the write";
    // The calling thread goes on with its events while the write waits for
    // the file.
    bool turned = false;
    // A queued call runs only when the event loop of this thread turns, so seeing it run proves
    // that the pending write doesn't block the thread.
    QMetaObject::invokeMethod(
        &catalogue, [&] { turned = true; }, Qt::QueuedConnection);
    ASSERT_TRUE(waitFor([&] { return turned; }));
    EXPECT_FALSE(outcome) << "still waiting for the other program";

    // Frees the file; the write that was waiting can now go through without being asked for again.
    other.exec("COMMIT");
    ASSERT_TRUE(waitFor([&] { return outcome.has_value(); }));
    ASSERT_TRUE(outcome->ok()) << outcome->error->message.toStdString();
    // The outcome is delivered on the thread that asked, so a handler may touch that thread's
    // objects without locking.
    EXPECT_EQ(thread, QThread::currentThread());
    EXPECT_GT(outcome->genre.id, 0);
    EXPECT_EQ(outcome->genre.name, "Polar");
    EXPECT_TRUE(genreNames(*t).contains("Polar"));
}

TEST(GenreCatalogue, EachWriteTellsItsOutcomeAndARefusalWhy)
{
    TempDatabaseFile t;
    GenreCatalogue catalogue(*t);
    const auto added = written([&](auto done) { catalogue.add("Uchronie", done); });
    ASSERT_TRUE(added && added->ok());
    const qint64 id = added->genre.id;

    struct Case {
        const char *label;
        std::function<void(GenreCatalogue::Done)> write;
        QString message; // "" when it succeeds
    };
    // The cases run in order on the same file: the last two rename and then delete the genre added
    // above. "Action" is there from the start, which makes it the taken name.
    const std::vector<Case> cases = {
        {"a taken name", [&](auto done) { catalogue.add("Action", done); }, "Ce genre existe déjà."},
        {"renamed to a taken name", [&](auto done) { catalogue.rename(id, "Action", done); }, "Ce genre existe déjà."},
        {"renamed", [&](auto done) { catalogue.rename(id, "Dystopie", done); }, ""},
        {"deleted", [&](auto done) { catalogue.remove(id, done); }, ""},
    };
    for (const Case &c : cases) {
        const auto outcome = written(c.write);
        ASSERT_TRUE(outcome) << c.label;
        EXPECT_EQ(outcome->error ? outcome->error->message : QString(), c.message) << c.label;
    }
    EXPECT_FALSE(genreNames(*t).contains("Dystopie"));
    // Both refused writes aimed at this name; a single one left shows that neither went in.
    EXPECT_EQ(genreNames(*t).count("Action"), 1);

    // SQLite now refuses writes on this connection but still reads, which stands in for a
    // read-only file without touching permissions.
    t->connection().exec("PRAGMA query_only = 1");
    const auto refused = written([&](auto done) { catalogue.add("Polar", done); });
    ASSERT_TRUE(refused && !refused->ok());
    EXPECT_EQ(refused->error->kind, ErrorKind::ReadOnly);
    EXPECT_EQ(refused->error->message, "La base de données est en lecture seule : le genre n'a pas été ajouté.");
}
