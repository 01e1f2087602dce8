// The real board, offscreen, as the program wires it (Application with the
// sample settings: fare cells, labels, the stop name, the step sounds):
//
//   BM_BoardStep:      one 「データ送り」 (or 「データ戻し」 at the end of the
//                      route) clicked on the control panel, then the board
//                      painted: what the operator waits for between the
//                      click and the new fares on the screen. The sample
//                      route 101, whose names are long enough to scroll.
//   BM_RouteSetting:   「リセット」 of a route (101 from section 1), with
//                      the board's first stop painted, less the 3000 ms the
//                      lamp test waits (its clock returns at once and the
//                      time spent in the wait is not counted): the work
//                      that makes the route setting longer than its lamp
//                      test, measured many times.
//   BM_FirstRouteSetting: the same for the first route setting of a freshly
//                      started program (what is loaded when first needed
//                      is loaded then), on the instant clock.
//   BM_RouteSettingOnSystemClock: the same on the program's own clock, the
//                      lamp test waiting its real 3000 ms in an event loop:
//                      what the operator waits beyond the 3000 ms, the
//                      timer's lateness included (a few runs only).
//   BM_FullRouteStep/ordinary, /longest: one step of a route of 301 stops
//                      (the fare table full), its names those of the
//                      sample route or each 32,767 bytes long, the longest
//                      a fare file can hold; the two side by side say what
//                      a long name costs.
//   BM_FullRouteSetting/ordinary, /longest: the route setting of the same
//                      two routes, less the lamp test's wait.
// The sounds go to a recording output that is never pulled, so no audio
// thread competes; their decoding is part of the figure. Under an X server
// (QT_QPA_PLATFORM=xcb) the figures hold the X round trips of the paint too.
#include "app/application.h"
#include "board/form1.h"
#include "controls/widgets/pushbutton.h"
#include "platform/clock.h"
#include "platform/silentmodalhost.h"
#include "platform/systemclock.h"
#include "reslib/cp932.h"
#include "run/farefileparser.h"
#include "run/farerun.h"
#include "run/faretable.h"
#include "run/panel/frmctl.h"
#include "settings/samplesettings.h"
#include "sound/recordingaudiooutput.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace mireka {
namespace {

// A clock whose waits return at once (advancing it) after letting the
// events posted before them run, as the wait's own event loop would; it
// adds up the real time spent inside its waits, which the lamp test hides
// from the operator.
class InstantClock : public Clock
{
public:
    InstantClock() { m_real.start(); }
    qint64 elapsedMs() const override { return m_real.elapsed() + m_skippedMs; }
    QDateTime now() const override { return QDateTime(QDate(2026, 4, 1), QTime(9, 30)).addMSecs(elapsedMs()); }
    void block(int ms) override
    {
        QElapsedTimer inside;
        inside.start();
        QCoreApplication::processEvents();
        m_insideNs += inside.nsecsElapsed();
        m_skippedMs += ms;
    }
    void processEvents() override { QCoreApplication::processEvents(); }

    qint64 takeInsideNs()
    {
        const qint64 ns = m_insideNs;
        m_insideNs = 0;
        return ns;
    }

private:
    QElapsedTimer m_real;
    qint64 m_skippedMs = 0;
    qint64 m_insideNs = 0;
};

// The program started with the sample settings on the given clock, both
// windows shown; its samples from the folder samples (the project's own
// unless told).
class SampleProgram
{
public:
    explicit SampleProgram(Clock &clock, const QString &samples = QStringLiteral(MIREKA_SAMPLES_DIR))
        : m_clock(clock)
    {
        QDir().mkpath(m_dir.filePath(QStringLiteral("bin")));
        m_ready = !writeSampleSettings(samples, QSize(1280, 1024), m_dir.filePath(QStringLiteral("bin/T52-000.in4")));
        Platform platform{m_clock,
                          m_modal,
                          m_audio,
                          SettingsFileLocation(m_dir.filePath(QStringLiteral("bin/T52-000")),
                                               m_dir.filePath(QStringLiteral("config"))),
                          m_dir.filePath(QStringLiteral("voice.ini")),
                          m_dir.filePath(QStringLiteral("boardview.ini"))};
        m_app = std::make_unique<Application>(platform);
        m_app->start();
        QCoreApplication::processEvents();
    }

    bool ready() const { return m_ready; }
    Application &app() { return *m_app; }

    // 系統 route 区間 section on the ten-key, then リセット.
    void setRoute(const QString &route, const QString &section)
    {
        typeRoute(route, section);
        resetRoute();
    }
    // The keys before the リセット, their buttons painted.
    void typeRoute(const QString &route, const QString &section)
    {
        frmCtl &panel = m_app->panel();
        panel.CommandButton1(10)->click();
        for (const QChar c : route) {
            panel.CommandButton1(c.digitValue())->click();
        }
        panel.CommandButton1(11)->click();
        for (const QChar c : section) {
            panel.CommandButton1(c.digitValue())->click();
        }
        paintBoard();
    }
    void resetRoute() { m_app->panel().Command1(1)->click(); }

    // What a frame on the screen would show now: whatever waits to be
    // painted, then the whole board.
    void paintBoard()
    {
        QCoreApplication::processEvents();
        m_app->board().repaint();
    }

private:
    QTemporaryDir m_dir;
    Clock &m_clock;
    SilentModalHost m_modal;
    RecordingAudioOutput m_audio;
    std::unique_ptr<Application> m_app;
    bool m_ready = false;
};

// A copy of the samples whose route 101 has 301 stops, named after the
// sample route's stops in turn; longest: each name the sample names one
// after the other, cut to 32,766 bytes, and one byte more.
class FullRouteSamples
{
public:
    explicit FullRouteSamples(bool longest)
    {
        const QString from = QStringLiteral(MIREKA_SAMPLES_DIR);
        QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString to = m_dir.filePath(QDir(from).relativeFilePath(file));
            QDir().mkpath(QFileInfo(to).path());
            m_ready = QFile::copy(file, to);
            if (!m_ready) {
                return;
            }
        }
        QFile sample(from + QStringLiteral("/101.hy3"));
        m_ready = m_ready && sample.open(QIODevice::ReadOnly);
        if (!m_ready) {
            return;
        }
        const farefile::ParseResult route = farefile::parse(sample.readAll(), 1, FareTable::RowCount);
        m_ready = route.ok() && !route.records.empty();
        if (!m_ready) {
            return;
        }
        QString all;
        for (const StopRecord &stop : route.records) {
            all += stop.Name;
        }
        std::vector<StopRecord> stops;
        for (int r = 0; r < FareTable::RowCount; ++r) {
            StopRecord stop = route.records[static_cast<std::size_t>(r) % route.records.size()];
            if (longest) {
                QByteArray name;
                // Each name starts elsewhere in the sample names, so that
                // no two steps show the same picture.
                const QByteArray cycle = cp932::fromUnicode(all.mid(r % all.size()) + all.left(r % all.size()));
                while (name.size() < 32766) {
                    name += cycle;
                }
                name.truncate(32766);
                stop.Name = cp932::toUnicode(name + "1");
            }
            stops.push_back(stop);
        }
        const farefile::WriteResult written = farefile::write(stops);
        QFile out(m_dir.filePath(QStringLiteral("101.hy3")));
        m_ready = written.ok() && out.open(QIODevice::WriteOnly | QIODevice::Truncate)
            && out.write(written.bytes) == written.bytes.size();
    }

    bool ready() const { return m_ready; }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    bool m_ready = false;
};

// Steps through route 101 of samples, to its end and back; the route must
// have at least minStops stops.
void boardSteps(benchmark::State &state, const QString &samples, int minStops)
{
    InstantClock clock;
    SampleProgram program(clock, samples);
    program.setRoute(QStringLiteral("101"), QStringLiteral("1"));
    Application &app = program.app();
    const int stops = app.fareTable().StopCount();
    if (!program.ready() || stops < minStops) {
        state.SkipWithError("the sample route did not load");
        return;
    }
    program.paintBoard();
    int direction = 1;
    for (auto _ : state) {
        const int index = app.runState().StopIndex;
        if (index + direction < 0 || index + direction >= stops) {
            direction = -direction;
        }
        app.panel().Command2(direction > 0 ? 1 : 0)->click();
        program.paintBoard();
    }
    state.counters["stops"] = stops;
    state.counters["name_bytes"] = cp932::LenB_ASCII(app.fareTable().Row(1).Name);
}

void BM_BoardStep(benchmark::State &state)
{
    boardSteps(state, QStringLiteral(MIREKA_SAMPLES_DIR), 2);
}
BENCHMARK(BM_BoardStep)->Unit(benchmark::kMillisecond);

// Sets route 101 of samples again and again on clock; the time of each,
// less the time hiddenNs() says the lamp test's wait took since it was last
// asked. The route must have at least minStops stops.
template<typename HiddenNs>
void routeSettings(benchmark::State &state, Clock &clock, HiddenNs hiddenNs,
                   const QString &samples = QStringLiteral(MIREKA_SAMPLES_DIR), int minStops = 2)
{
    SampleProgram program(clock, samples);
    if (!program.ready()) {
        state.SkipWithError("the sample settings were not written");
        return;
    }
    program.setRoute(QStringLiteral("101"), QStringLiteral("1"));
    program.paintBoard();
    hiddenNs();
    for (auto _ : state) {
        QElapsedTimer wall;
        wall.start();
        program.resetRoute();
        program.paintBoard();
        state.SetIterationTime(double(wall.nsecsElapsed() - hiddenNs()) / 1e9);
    }
    if (program.app().fareTable().StopCount() < minStops) {
        state.SkipWithError("the sample route did not load");
    }
}

void BM_RouteSetting(benchmark::State &state)
{
    InstantClock clock;
    routeSettings(state, clock, [&clock] { return clock.takeInsideNs(); });
}
BENCHMARK(BM_RouteSetting)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FirstRouteSetting(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        InstantClock clock;
        auto program = std::make_unique<SampleProgram>(clock);
        program->typeRoute(QStringLiteral("101"), QStringLiteral("1"));
        clock.takeInsideNs();
        state.ResumeTiming();
        QElapsedTimer wall;
        wall.start();
        program->resetRoute();
        program->paintBoard();
        state.SetIterationTime(double(wall.nsecsElapsed() - clock.takeInsideNs()) / 1e9);
        state.PauseTiming();
        const bool loaded = program->app().fareTable().StopCount() >= 2;
        program.reset();
        state.ResumeTiming();
        if (!loaded) {
            state.SkipWithError("the sample route did not load");
            break;
        }
    }
}
BENCHMARK(BM_FirstRouteSetting)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);

void BM_RouteSettingOnSystemClock(benchmark::State &state)
{
    SystemClock clock;
    routeSettings(state, clock, [] { return qint64(FareRun::LampTestMs) * 1000000; });
}
BENCHMARK(BM_RouteSettingOnSystemClock)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_FullRouteStep(benchmark::State &state, bool longest)
{
    FullRouteSamples samples(longest);
    if (!samples.ready()) {
        state.SkipWithError("the full route was not written");
        return;
    }
    boardSteps(state, samples.path(), FareTable::RowCount);
}
BENCHMARK_CAPTURE(BM_FullRouteStep, ordinary, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FullRouteStep, longest, true)->Unit(benchmark::kMillisecond);

void BM_FullRouteSetting(benchmark::State &state, bool longest)
{
    FullRouteSamples samples(longest);
    if (!samples.ready()) {
        state.SkipWithError("the full route was not written");
        return;
    }
    InstantClock clock;
    routeSettings(
        state, clock, [&clock] { return clock.takeInsideNs(); }, samples.path(), FareTable::RowCount);
}
BENCHMARK_CAPTURE(BM_FullRouteSetting, ordinary, false)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FullRouteSetting, longest, true)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace mireka
