// SetChimei of names that fit (the budget is 2 ms for 8 characters), and
// the CPU use of the process while a long name scrolls for 10 s on the real
// clock and timer (the budget is 3% of one core; a busy loop takes 100%).
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise
// (e.g. under xvfb-run with QT_QPA_PLATFORM=xcb).
#include "controls/stopname/chimeictl_c2.h"
#include "reslib/systemclock.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

using mireka::ChimeiCtl_C2;

double processCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval &t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void BM_SetChimei(benchmark::State &state, const QString &name, qint16 prefixMode)
{
    mireka::SystemClock clock;
    ChimeiCtl_C2 ctl(clock);
    ctl.setTsugiwaMode(prefixMode);
    ctl.SetChimei(name); // fonts resolved once, as after the first stop
    for (auto _ : state) {
        ctl.SetChimei(name);
        benchmark::DoNotOptimize(ctl.strip().constBits());
    }
}
BENCHMARK_CAPTURE(BM_SetChimei, eight_characters, QStringLiteral("中央公民館入口前"), qint16(0))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SetChimei, six_with_prefix, QStringLiteral("中央公民館前"), qint16(1))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SetChimei, twenty_scrolling, QStringLiteral("県立中央病院前バスターミナル北口東側乗り場"), qint16(1))
    ->Unit(benchmark::kMicrosecond);

// One run of 10 s: the process's CPU time over the wall time, as a
// percentage of one core, while the shown control scrolls at the control
// panel's default bar value with no pause.
void BM_ScrollCpu(benchmark::State &state)
{
    const int seconds = static_cast<int>(state.range(0));
    for (auto _ : state) {
        mireka::SystemClock clock;
        ChimeiCtl_C2 ctl(clock);
        ctl.show();
        ctl.setSpeed(1);
        ctl.setScrollStartWait(0);
        QEventLoop settle;
        QTimer::singleShot(200, &settle, &QEventLoop::quit);
        settle.exec();

        QElapsedTimer wall;
        const double cpuBefore = processCpuSeconds();
        wall.start();
        ctl.SetChimei(QStringLiteral("県立中央病院前バスターミナル北口東側乗り場"));
        QEventLoop loop;
        QTimer::singleShot(seconds * 1000, Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec();
        const double wallSeconds = wall.nsecsElapsed() / 1e9;
        const double cpu = processCpuSeconds() - cpuBefore;
        state.SetIterationTime(wallSeconds);
        state.counters["cpu_percent_of_one_core"] = 100.0 * cpu / wallSeconds;
        state.counters["px_per_s"] = -double(ctl.stripLeft()) / wallSeconds;
    }
}
BENCHMARK(BM_ScrollCpu)->Arg(10)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace
