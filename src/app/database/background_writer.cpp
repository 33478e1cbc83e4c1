#include "background_writer.h"

#include <QFutureWatcher>
#include <QObject>
#include <QScopeGuard>
#include <QtConcurrent/QtConcurrentRun>

namespace talvo {

namespace {

// The writer whose job this thread is running, if any.
thread_local const BackgroundWriter *t_runningWriter = nullptr;

} // namespace

void runInBackground(QObject *context, std::function<void()> job, std::function<void(std::exception_ptr)> done,
                     QThreadPool *pool)
{
    auto *watcher = new QFutureWatcher<std::exception_ptr>(context);
    QObject::connect(watcher, &QFutureWatcher<std::exception_ptr>::finished, context,
                     [watcher, done = std::move(done)] {
                         const std::exception_ptr failure = watcher->result();
                         watcher->deleteLater();
                         done(failure);
                     });
    watcher->setFuture(QtConcurrent::run(pool ? pool : QThreadPool::globalInstance(), [job = std::move(job)] {
        try {
            job();
        } catch (...) {
            return std::current_exception();
        }
        return std::exception_ptr();
    }));
}

BackgroundWriter::BackgroundWriter()
{
    m_pool.setMaxThreadCount(1);
    // The thread stays for the next write rather than being made again.
    m_pool.setExpiryTimeout(-1);
}

BackgroundWriter::~BackgroundWriter() { m_pool.waitForDone(); }

void BackgroundWriter::run(QObject *context, std::function<void()> job, std::function<void(std::exception_ptr)> done)
{
    {
        QMutexLocker lock(&m_mutex);
        ++*m_pending;
    }
    runInBackground(
        context,
        [this, job = std::move(job)] {
            t_runningWriter = this;
            // Released when the job ends, not when `done` runs: a thread
            // waiting in waitUntilIdle may be the one that would run `done`.
            const auto release = qScopeGuard([this] {
                t_runningWriter = nullptr;
                QMutexLocker lock(&m_mutex);
                if (--*m_pending == 0)
                    m_idle.wakeAll();
            });
            job();
        },
        std::move(done), &m_pool);
}

void BackgroundWriter::waitUntilIdle()
{
    if (t_runningWriter == this)
        return;
    QMutexLocker lock(&m_mutex);
    while (*m_pending > 0)
        m_idle.wait(&m_mutex);
}

bool BackgroundWriter::busy() { return *m_pending > 0; }

std::function<bool()> BackgroundWriter::busyProbe() const
{
    return [pending = m_pending] { return *pending > 0; };
}

} // namespace talvo
