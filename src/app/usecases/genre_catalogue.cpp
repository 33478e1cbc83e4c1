/*
 * Turns adding, renaming and deleting a genre into jobs that open a CategoryRepository inside the
 * executor's write step. The three public methods differ only in the starting Genre, the job and
 * the French texts; `run` carries the Genre through the job and gives the caller the result.
 */
#include "genre_catalogue.h"

#include "database/category_repository.h"

namespace talvo {

namespace {
const QString kGenreTaken = QStringLiteral("Ce genre existe déjà.");
} // namespace

GenreCatalogue::GenreCatalogue(AppDatabase &db, std::shared_ptr<WriteExecutor> executor, QObject *parent)
    : QObject(parent), m_db(db), m_executor(executor ? std::move(executor) : backgroundExecutor(db))
{
}

void GenreCatalogue::add(const QString &name, Done done)
{
    // The job captures the database, not this catalogue, so it touches no member while it runs;
    // the database must outlive the queued job.
    AppDatabase &db = m_db;
    run(
        Genre{0, name}, [&db, name](Genre &genre) { genre = CategoryRepository(db).addCategory(name); },
        QStringLiteral("le genre n'a pas été ajouté"), kGenreTaken, std::move(done));
}

void GenreCatalogue::rename(qint64 id, const QString &name, Done done)
{
    AppDatabase &db = m_db;
    run(
        Genre{id, name}, [&db](Genre &genre) { CategoryRepository(db).updateCategory(genre.id, genre.name); },
        QStringLiteral("le genre n'a pas été renommé"), kGenreTaken, std::move(done));
}

void GenreCatalogue::remove(qint64 id, Done done)
{
    AppDatabase &db = m_db;
    run(
        Genre{id, {}}, [&db](Genre &genre) { CategoryRepository(db).deleteCategory(genre.id); },
        QStringLiteral("le genre n'a pas été supprimé"), {}, std::move(done));
}

void GenreCatalogue::run(Genre genre, std::function<void(Genre &)> write, const QString &consequence,
                         const QString &taken, Done done)
{
    // Shared by the job, which may change the genre, and the callback that reads it afterwards.
    // When an addition throws, the assignment never happens, so the outcome keeps id 0 and the
    // name given.
    auto outcome = std::make_shared<GenreOutcome>(GenreOutcome{.genre = std::move(genre)});
    // Called back with this catalogue as context: never once it is gone.
    m_executor->write(
        this, [outcome, write = std::move(write)] { write(outcome->genre); },
        [outcome, consequence, taken, done = std::move(done)](std::exception_ptr failure) {
            if (failure)
                outcome->error = classifyError(failure, consequence, taken);
            done(*outcome);
        });
}

} // namespace talvo
