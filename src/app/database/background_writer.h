#pragma once

#include <QMutex>
#include <QThreadPool>
#include <QWaitCondition>

#include <atomic>
#include <exception>
#include <functional>
#include <memory>

class QObject;

namespace talvo {

// Runs `job` on `pool` (Qt's global pool when none), then `done` on the
// thread of `context` with the job's failure, if any. Nothing is handed back
// once `context` is gone; the job still runs to its end.
void runInBackground(QObject *context, std::function<void()> job, std::function<void(std::exception_ptr)> done,
                     QThreadPool *pool = nullptr);

// Runs database writes on a thread of their own, one at a time, so that
// writing a large cover does not hold the interface thread. While a write is
// pending, any other thread that wants the connection waits for it
// (waitUntilIdle): the write's statements, and its transaction, are never
// interleaved with statements of another thread.
class BackgroundWriter {
public:
    BackgroundWriter();
    // Waits for the pending writes.
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter &) = delete;
    BackgroundWriter &operator=(const BackgroundWriter &) = delete;

    // Runs `job` on the writer's thread, then `done` on the thread of
    // `context` with the job's failure (none when it succeeded). Nothing is
    // handed back once `context` is gone; the job still runs to its end.
    void run(QObject *context, std::function<void()> job, std::function<void(std::exception_ptr)> done);
    // Returns once no write is pending; at once on the writer's own thread.
    void waitUntilIdle();
    // Whether a write is pending (running or queued), without waiting.
    bool busy();
    // The same answer, from any thread, for as long as the caller keeps the
    // function: after the writer has gone it answers false.
    std::function<bool()> busyProbe() const;

private:
    QThreadPool m_pool;
    QMutex m_mutex;
    QWaitCondition m_idle;
    // Changed under the mutex, so that waitUntilIdle misses no wake-up; read
    // without it, and shared with the probes, which may outlive the writer.
    std::shared_ptr<std::atomic<int>> m_pending = std::make_shared<std::atomic<int>>(0);
};

} // namespace talvo
