#pragma once

#include "database/app_error.h"
#include "database/values.h"
#include "work_writer.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

namespace talvo {

class AppDatabase;

// What one write of a genre came to: exactly one of `error` or success.
struct GenreOutcome {
    // The genre written: as stored after an addition, the id and the name
    // given after a renaming, the id after a deletion.
    Genre genre;
    std::optional<AppError> error;

    bool ok() const { return !error; }
};

// The genres' writes: each runs on the database's writer thread, in turn
// with the writes of works, so a file held by another program never holds
// the window, and reports one outcome on the calling thread.
class GenreCatalogue : public QObject {
    Q_OBJECT
public:
    // Without an executor, the database's writer thread.
    explicit GenreCatalogue(AppDatabase &db, std::shared_ptr<WriteExecutor> executor = {}, QObject *parent = nullptr);

    // Hears the outcome of one write.
    using Done = std::function<void(const GenreOutcome &)>;

    void add(const QString &name, Done done);
    void rename(qint64 id, const QString &name, Done done);
    void remove(qint64 id, Done done);

private:
    // Runs `write` on the writer thread; a failure says `consequence` (or,
    // for a name taken, `taken`).
    void run(Genre genre, std::function<void(Genre &)> write, const QString &consequence, const QString &taken,
             Done done);

    AppDatabase &m_db;
    std::shared_ptr<WriteExecutor> m_executor;
};

} // namespace talvo
