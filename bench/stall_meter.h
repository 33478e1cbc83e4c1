#pragma once

// How long the interface thread's event loop goes without a turn: a 1 ms
// timer records the largest gap between two of its ticks.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>

// Largest gap between turns of a 1 ms timer while `busy` holds; `over50`
// counts the gaps above 50 ms.
inline qint64 largestGap(const std::function<void()> &start, const std::function<bool()> &busy, int &over50)
{
    QElapsedTimer sinceTick;
    qint64 stall = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 gap = sinceTick.restart();
        over50 += gap > 50;
        stall = std::max(stall, gap);
    });
    sinceTick.start(); // the tap itself counts
    start();
    tick.start();
    while (busy())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // The time since the last tick counts too: all of it when the work was
    // done in `start` itself, before the timer ever ran.
    const qint64 last = sinceTick.elapsed();
    over50 += last > 50;
    return std::max(stall, last);
}

// The same measure with nothing running for `ms`: what the machine's own
// scheduling costs.
inline void measureIdleStall(benchmark::State &state, qint64 ms)
{
    qint64 worst = 0;
    int over50 = 0;
    for (auto _ : state) {
        QElapsedTimer total;
        total.start();
        worst = std::max(worst, largestGap([] {}, [&] { return total.elapsed() < ms; }, over50));
        state.SetIterationTime(double(total.nsecsElapsed()) / 1e9);
    }
    state.counters["max_stall_ms"] = double(worst);
    state.counters["stalls_over_50ms"] = over50;
}
