// SetChimei of names that fit (the budget is 2 ms for 8 characters), the
// cost of one scroll frame and of a second of scroll at the frame rate the
// control keeps (one dot column per frame at Speed 1), and the CPU use of
// the process while a long name scrolls for 10 s on the real clock and
// timer (the budget is 1% of one core; a busy loop takes 100%). Runs on the
// offscreen platform unless QT_QPA_PLATFORM says otherwise (e.g. under
// xvfb-run with QT_QPA_PLATFORM=xcb).
#include "controls/stopname/chimeictl_c2.h"
#include "controls/stopname/frameticker.h"
#include "platform/clock.h"
#include "platform/systemclock.h"

#include <QCoreApplication>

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
BENCHMARK_CAPTURE(BM_SetChimei, eight_characters, QStringLiteral("中央公民館入口前"), qint16(0))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SetChimei, six_with_prefix, QStringLiteral("中央公民館前"), qint16(1))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SetChimei, twenty_scrolling, QStringLiteral("県立中央病院前バスターミナル北口東側乗り場"),
                  qint16(1))
    ->Unit(benchmark::kMicrosecond);

// Time that moves only when the benchmark says.
class SteppedClock : public mireka::Clock
{
public:
    qint64 elapsedMs() const override { return m_ms; }
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    void block(int ms) override { m_ms += ms; }
    void processEvents() override {}
    void advance(qint64 ms) { m_ms += ms; }

private:
    qint64 m_ms = 0;
};

// Frames fired by the benchmark, at the interval the control asks for.
class SteppedTicker : public mireka::FrameTicker
{
public:
    void start(int intervalMs) override
    {
        m_active = true;
        intervalMs_ = intervalMs;
    }
    void startOnce(int delayMs) override
    {
        m_active = true;
        intervalMs_ = delayMs;
    }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }
    void fire()
    {
        if (m_active) {
            frame();
        }
    }
    int intervalMs_ = 0;

private:
    bool m_active = false;
};

// One scroll frame of the shown control (the strip moved and painted), at
// Speed range(0) with no pause; per second of scroll it costs the frame
// time times frames_per_s.
void BM_ScrollFrame(benchmark::State &state)
{
    SteppedClock clock;
    auto owned = std::make_unique<SteppedTicker>();
    SteppedTicker *ticker = owned.get();
    ChimeiCtl_C2 ctl(clock, std::move(owned));
    ctl.show();
    ctl.setSpeed(static_cast<qint16>(state.range(0)));
    ctl.setScrollStartWait(0);
    QEventLoop settle; // until the window is on the screen
    QTimer::singleShot(200, &settle, &QEventLoop::quit);
    settle.exec();
    ctl.SetChimei(QStringLiteral("県立中央病院前バスターミナル北口東側乗り場"));
    QCoreApplication::processEvents();
    ticker->fire(); // the pause of 0 ms ends
    const int blittedBefore = ctl.blittedFrames();
    const double cpuBefore = processCpuSeconds();
    for (auto _ : state) {
        clock.advance(ticker->intervalMs_);
        ticker->fire();
    }
    const double cpuPerFrame = (processCpuSeconds() - cpuBefore) / double(state.iterations());
    const int interval = ChimeiCtl_C2::frameIntervalMs(static_cast<qint16>(state.range(0)));
    state.counters["frame_ms"] = interval;
    state.counters["frames_per_s"] = 1000.0 / interval;
    // Frames copied on the X server rather than repainted (0 offscreen).
    state.counters["copied_per_frame"] = double(ctl.blittedFrames() - blittedBefore) / double(state.iterations());
    // The share of one core a second of scroll takes in this process.
    state.counters["cpu_percent_of_one_core"] = 100.0 * cpuPerFrame * 1000.0 / interval;
}
BENCHMARK(BM_ScrollFrame)->Arg(1)->Arg(5)->Unit(benchmark::kMicrosecond);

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
        state.counters["copied_frames_per_s"] = ctl.blittedFrames() / wallSeconds;
    }
}
BENCHMARK(BM_ScrollCpu)->Arg(10)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace
