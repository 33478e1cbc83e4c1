#pragma once

// Shared between the thread that runs an import and the window that shows
// it: the window polls the counters and may ask to cancel at any time.

#include <QtGlobal>

#include <atomic>
#include <functional>

namespace talvo {

enum class ImportPhase { Idle, Reading, Planning, Writing, Done };

struct ImportControl {
    // Set by the window; the import stops at the next row. Before the
    // commit nothing of the import stays in the file.
    std::atomic<bool> cancelRequested{false};
    // What the import is doing and how far it got: bytes of the file while
    // reading, works while writing. `total` may be 0 while unknown.
    std::atomic<ImportPhase> phase{ImportPhase::Idle};
    std::atomic<qint64> done{0};
    std::atomic<qint64> total{0};

    // Called on the writing thread after each work is written, with the
    // count so far; what it throws fails the import like any other error.
    std::function<void(qint64 written)> onWritten;

    void cancel() { cancelRequested.store(true); }
    bool cancelled() const { return cancelRequested.load(); }
    void enter(ImportPhase p, qint64 newTotal)
    {
        done.store(0);
        total.store(newTotal);
        phase.store(p);
    }
    void wrote()
    {
        const qint64 n = done.fetch_add(1) + 1;
        if (onWritten)
            onWritten(n);
    }
    // 0..100, for a progress bar.
    int percent() const
    {
        const qint64 t = total.load();
        return t > 0 ? int(qMin<qint64>(100, done.load() * 100 / t)) : 0;
    }
};

// Thrown inside a reader or the writer when the cancel was seen.
struct ImportCancelled {};

} // namespace talvo
