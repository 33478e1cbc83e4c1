/*
 * Carries a work's creation, change or deletion through two executor steps: the cover is read
 * first, then the repository writes. Drafts with a problem are answered at once and reach neither
 * step. The steps share one outcome and one copy of the draft, and `finish` closes both the failed
 * and the successful path by calling `done`. The executor decides the threads: the background one
 * leaves the calling thread, the inline one runs everything within the call.
 */
#include "work_writer.h"

#include "database/database.h"
#include "database/media_repository.h"

namespace talvo {

namespace {

const QString kNotCreated = QStringLiteral("l'oeuvre n'a pas été enregistrée");
const QString kNotChanged = QStringLiteral("la modification n'a pas été enregistrée");
const QString kNotDeleted = QStringLiteral("l'oeuvre n'a pas été supprimée");

// A draft refused before anything is read or written.
WriteOutcome refused(qint64 id, const AppError &problem, const QString &consequence)
{
    // Joins the reason and the consequence in one sentence: a missing media type on a new work
    // gives "Veuillez choisir un type d'oeuvre : l'oeuvre n'a pas été enregistrée."
    return WriteOutcome{.id = id,
                        .error = AppError{problem.kind,
                                          problem.message + QStringLiteral(" : ") + consequence + QLatin1Char('.'),
                                          problem.technical}};
}

// Null means the job succeeded; an exception is returned as a value, the form `Done` expects.
std::exception_ptr runCaught(const WriteExecutor::Job &job)
{
    try {
        job();
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

class BackgroundExecutor : public WriteExecutor {
public:
    explicit BackgroundExecutor(AppDatabase &db) : m_db(db) {}

    void read(QObject *context, Job job, Done done) override
    {
        runInBackground(context, std::move(job), std::move(done));
    }

    void write(QObject *context, Job job, Done done) override
    {
        m_db.writeInBackground(context, std::move(job), std::move(done));
    }

private:
    AppDatabase &m_db;
};

// Job and callback both run before the call returns, and the context is ignored, so a whole write
// ends inside `create`, `update` or `remove`.
class InlineExecutor : public WriteExecutor {
public:
    void read(QObject *, Job job, Done done) override { done(runCaught(job)); }
    void write(QObject *, Job job, Done done) override { done(runCaught(job)); }
};

} // namespace

std::shared_ptr<WriteExecutor> backgroundExecutor(AppDatabase &db) { return std::make_shared<BackgroundExecutor>(db); }

std::shared_ptr<WriteExecutor> inlineExecutor() { return std::make_shared<InlineExecutor>(); }

WorkWriter::WorkWriter(AppDatabase &db, std::shared_ptr<WriteExecutor> executor, QObject *parent)
    : QObject(parent), m_db(db), m_executor(executor ? std::move(executor) : backgroundExecutor(db))
{
}

void WorkWriter::create(const WorkDraft &draft, Done done)
{
    if (const auto problem = draft.newWorkProblem()) {
        // `done` runs here before `create` returns, whichever executor is used, so callers must be
        // ready for an immediate answer.
        done(refused(0, *problem, kNotCreated));
        return;
    }
    AppDatabase &db = m_db;
    run(
        draft, kNotCreated,
        [&db](const WorkDraft &values) { return MediaRepository(db).addMediaWithCategories(values.toForm()); }, true,
        std::move(done));
}

void WorkWriter::update(qint64 id, const QDateTime &createdAt, const WorkDraft &draft, Done done)
{
    if (const auto problem = draft.changeProblem()) {
        done(refused(id, *problem, kNotChanged));
        return;
    }
    AppDatabase &db = m_db;
    run(
        draft, kNotChanged,
        [&db, id, createdAt](const WorkDraft &values) {
            MediaRepository repository(db);
            // Checked in the same job as the update and just before it: if this throws, the update
            // is skipped and the exception becomes the outcome's error.
            repository.checkSameWork(id, createdAt);
            repository.updateMediaWithCategories(id, values.toChanges());
            return id;
        },
        true, std::move(done));
}

void WorkWriter::remove(qint64 id, const std::optional<QDateTime> &createdAt, Done done)
{
    AppDatabase &db = m_db;
    // The empty draft has no cover, so the read step does nothing, and nothing is read back
    // because the row is gone.
    run(
        WorkDraft{}, kNotDeleted,
        [&db, id, createdAt](const WorkDraft &) {
            MediaRepository repository(db);
            // Without a creation date the deletion relies on the id alone.
            if (createdAt)
                repository.checkSameWork(id, *createdAt);
            repository.deleteMedia(id);
            return id;
        },
        false, std::move(done));
}

void WorkWriter::run(WorkDraft draft, const QString &consequence, std::function<qint64(const WorkDraft &)> write,
                     bool readBack, Done done)
{
    auto outcome = std::make_shared<WriteOutcome>();
    // Shared rather than copied into each step, because the read step puts the cover's loaded
    // content into it and the write step must see that content.
    auto values = std::make_shared<WorkDraft>(std::move(draft));
    AppDatabase &db = m_db;
    // Called back with this writer as context: never once it is gone.
    const auto writeStep = [this, &db, outcome, values, consequence, write = std::move(write), readBack,
                            done](std::exception_ptr readFailure) {
        // A cover that cannot be read ends the operation here: the write is never queued, so the
        // work is not stored without its picture.
        if (readFailure) {
            finish(outcome, readFailure, consequence, done);
            return;
        }
        m_executor->write(
            this,
            [&db, outcome, values, write, readBack] {
                // Assigned once the write has returned; for a creation this is the new id, which
                // the read-back below needs.
                outcome->id = write(*values);
                if (!readBack)
                    return;
                // The write is done: a failure to read it back must not read
                // as a failed write.
                try {
                    outcome->stored = MediaRepository(db).getMediaWithCategoriesById(outcome->id);
                } catch (...) {
                    outcome->stored.reset();
                }
            },
            [this, outcome, consequence, done](std::exception_ptr failure) {
                finish(outcome, failure, consequence, done);
            });
    };
    // Even without a cover to read the write starts after this turn of the
    // event loop: what the interface thread queued before it (the reloads
    // after an earlier save) runs first instead of waiting for the write.
    m_executor->read(
        this,
        [values, outcome] {
            if (!values->cover)
                return;
            // Content loaded earlier is reused, so the file is not read a second time.
            if (!values->cover->loaded)
                values->cover->loaded = values->cover->readAll();
            outcome->cover = values->cover->loaded;
        },
        writeStep);
}

void WorkWriter::finish(const std::shared_ptr<WriteOutcome> &outcome, std::exception_ptr failure,
                        const QString &consequence, const Done &done)
{
    if (failure) {
        // A failed outcome never carries a stored work beside its error.
        outcome->stored.reset();
        outcome->error = classifyError(failure, consequence);
    }
    // Called without a test for empty, so callers must pass a callable `done`.
    done(*outcome);
}

} // namespace talvo
