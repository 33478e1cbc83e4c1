#pragma once

#include "database/app_error.h"
#include "database/values.h"
#include "work_draft.h"

#include <QByteArray>
#include <QDateTime>
#include <QObject>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace talvo {

class AppDatabase;

// Where the two halves of a write run: the picked cover is read off the
// interface thread, the rows are written on the database's writer thread.
// Each hands `done` back on the thread of `context` (nothing once it is
// gone) with the job's failure, if any.
class WriteExecutor {
public:
    using Job = std::function<void()>;
    using Done = std::function<void(std::exception_ptr)>;
    virtual ~WriteExecutor() = default;
    virtual void read(QObject *context, Job job, Done done) = 0;
    virtual void write(QObject *context, Job job, Done done) = 0;
};

// Worker threads for the read, the database's writer thread for the write.
std::shared_ptr<WriteExecutor> backgroundExecutor(AppDatabase &db);
// Both halves run at once on the calling thread: `done` is called before the
// call returns.
std::shared_ptr<WriteExecutor> inlineExecutor();

// What one write came to: exactly one of `error` or success.
struct WriteOutcome {
    // The work created, changed or deleted (0 when none was created).
    qint64 id = 0;
    // The work as the file now holds it, after a creation or a change; none
    // after a deletion, or when it could not be read back (the write itself
    // is done).
    std::optional<Work> stored;
    // The cover read for the write, when a cover was picked.
    std::optional<QByteArray> cover;
    std::optional<AppError> error;

    bool ok() const { return !error; }
};

// The one path of every write of a work: the wizard, the edit screens, the
// deletion. Each call reports exactly one outcome.
class WorkWriter : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(const WriteOutcome &)>;

    explicit WorkWriter(AppDatabase &db, std::shared_ptr<WriteExecutor> executor = {}, QObject *parent = nullptr);

    // A new work from the draft (its title, media type and the title rule
    // are checked first).
    void create(const WorkDraft &draft, Done done);
    // The values present in the draft, written on the work `id` that was
    // added at `createdAt`: a screen read from another file, or before the
    // work was deleted and its id reused, changes nothing.
    void update(qint64 id, const QDateTime &createdAt, const WorkDraft &draft, Done done);
    // Deletes the work; with `createdAt`, only when it is still the work the
    // screen showed.
    void remove(qint64 id, const std::optional<QDateTime> &createdAt, Done done);

private:
    // Reads the draft's cover, then runs `write` on the writer thread; the
    // outcome carries `consequence` in its message on failure.
    void run(WorkDraft draft, const QString &consequence, std::function<qint64(const WorkDraft &)> write, bool readBack,
             Done done);
    void finish(const std::shared_ptr<WriteOutcome> &outcome, std::exception_ptr failure, const QString &consequence,
                const Done &done);

    AppDatabase &m_db;
    std::shared_ptr<WriteExecutor> m_executor;
};

} // namespace talvo
