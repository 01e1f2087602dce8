// How soon the first sound of a run starts, in a fresh process each time:
// every iteration runs this program again as a child, which plays one sound
// the way the program would and reports the time from PlaySoundFile to the
// first loud sample rendered for the SDL output (the device, or SDL's dummy
// driver, which takes samples at real time). Nothing is warm in the child:
// not the SDL device, the decoder, the MIDI synthesiser nor its sound font.
//
//   *_AtOnce:        the sound player is made (its MIDI warm-up started) and
//                    the sound played at once: no start-up has run
//                    meanwhile, the worst case.
//   *_AfterStartUp:  the whole program starts (offscreen windows, settings
//                    file naming the sound as the key sound, speech), the
//                    pointer enters the panel, which opens the output, and
//                    the sound is played as soon as the output is open
//                    (ready_ms after the pointer came in), as the operator's
//                    first click could at the earliest.
//   *_AfterFirstKey: the same start-up, but the first sign is a key press
//                    on the panel (no pointer came in): the output opens at
//                    that press, and the sound is played at once after it,
//                    so the onset includes the opening.
//   *_AfterAGlance, *_FirstKeyAfterAGlance: as *_AfterStartUp and
//                    *_AfterFirstKey, but the first sign comes GlanceMs
//                    after the start-up, the least a person takes to see
//                    the windows and reach for them: what the background
//                    loading (the MIDI synthesiser with its font above all)
//                    has done by the earliest click a person makes, where
//                    the cases above ask for the sound the moment the
//                    start-up is over, before it has.
//   *_AfterFirstInput: the sound is named as a step sound only, which the
//                    start-up does not prepare; a key press reaches the
//                    panel, and the sound is played at once after it,
//                    although a step sound comes at the earliest after a
//                    route setting's three-second lamp test.
// The device buffer (device_buffer_ms) comes on top of what is reported.

#include "tappedsdloutput.h"

#include "app/application.h"
#include "platform/systemclock.h"
#include "reslib/widgetmodalhost.h"
#include "run/panel/frmctl.h"
#include "settings/samplesettings.h"
#include "sound/mixer.h"
#include "sound/soundplayer.h"

#include "benchprocess.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QScreen>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace mireka {
namespace {

using bench::TappedSdlOutput;
using SteadyClock = TappedSdlOutput::SteadyClock;

constexpr const char *ChildOption = "--cold-child=";

QString sample(const char *name)
{
    return QStringLiteral(MIREKA_SAMPLES_DIR "/sounds/") + QString::fromUtf8(name);
}

// The first sign of the operator that the start-up's child gives.
enum class FirstSign {
    Pointer,
    Key
};

// The quickest a person sees new windows and moves to them.
constexpr int GlanceMs = 250;

// Plays path through play and prints the onset in milliseconds (and how
// long the start-up before took, and the output after the first sign);
// the child's exit code.
template<typename Play>
int measureOnset(TappedSdlOutput &output, const QString &path, double startUpMs, double readyMs, Play play)
{
    output.arm();
    const auto t0 = SteadyClock::now();
    play(path);
    SteadyClock::time_point loud;
    if (!output.waitForLoud(loud, std::chrono::seconds(5))) {
        std::fprintf(stderr, "no sound reached the output\n");
        return 1;
    }
    std::printf("onset_ms %.3f device_buffer_ms %d start_up_ms %.1f ready_ms %.1f driver %s\n",
                std::chrono::duration<double, std::milli>(loud - t0).count(), output.latencyMs(), startUpMs, readyMs,
                output.driverName().toUtf8().constData());
    return 0;
}

int childAtOnce(const QString &path)
{
    TappedSdlOutput output;
    Mixer mixer(output);
    SystemClock clock;
    SoundPlayer player(mixer, clock);
    player.prepare({path});
    return measureOnset(output, path, 0, 0,
                        [&](const QString &p) { player.PlaySoundFile(p, QStringLiteral("S1"), false, 0); });
}

int childAfterStartUp(int argc, char **argv, const QString &path, FirstSign sign, bool afterFirstInput, int waitMs)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication qapp(argc, argv);
    QTemporaryDir dir;
    SystemClock clock;
    WidgetModalHost modal;
    // Opened when wanted, as the program's output is.
    TappedSdlOutput output(SdlAudioOutput::Opening::WhenWanted);
    const SettingsFileLocation location(dir.filePath(QStringLiteral("bin/T52-000")),
                                        dir.filePath(QStringLiteral("config")));
    // The sound is the one a first click plays (the key sound), or a step
    // sound.
    Settings settings;
    (afterFirstInput ? settings.Sound.StepSound : settings.Sound.ResetSound) = path;
    QDir().mkpath(location.writeFolder());
    if (writeSettingsFile(settings, location.writePath())) {
        std::fprintf(stderr, "cannot write the settings file\n");
        return 1;
    }
    Platform platform{clock, modal, output, location, dir.filePath(QStringLiteral("voice.ini"))};
    // The pointer away from where the windows come, so that the first sign
    // is the one the case gives.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QCursor::setPos(QPoint(screen.left() + 2, screen.bottom() - 2));
    const auto t0 = SteadyClock::now();
    Application app(platform);
    app.start();
    QCoreApplication::processEvents();
    const double startUpMs = std::chrono::duration<double, std::milli>(SteadyClock::now() - t0).count();
    // The events of the wait are handled as the program's loop would.
    const auto signAt = SteadyClock::now() + std::chrono::milliseconds(waitMs);
    while (SteadyClock::now() < signAt) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    double readyMs = 0;
    if (sign == FirstSign::Pointer) {
        const auto in = SteadyClock::now();
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), app.panel().mapToGlobal(QPointF(1, 1)));
        QCoreApplication::sendEvent(&app.panel(), &enter);
        output.waitUntilOpen();
        readyMs = std::chrono::duration<double, std::milli>(SteadyClock::now() - in).count();
    }
    if (sign == FirstSign::Key || afterFirstInput) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
        QCoreApplication::sendEvent(&app.panel(), &key);
    }
    return measureOnset(output, path, startUpMs, readyMs,
                        [&](const QString &p) { app.sound().PlaySoundFile(p, QStringLiteral("S1"), false, 0); });
}

struct ChildCase {
    const char *name;
    const char *sound;
    bool afterStartUp;
    FirstSign sign;
    bool afterFirstInput;
    int waitMs = 0; // from the start-up's end to the first sign
};

const ChildCase ChildCases[] = {
    {"midi-at-once", "melody.mid", false, FirstSign::Pointer, false},
    {"midi-after-start-up", "melody.mid", true, FirstSign::Pointer, false},
    {"wav-at-once", "routeset.wav", false, FirstSign::Pointer, false},
    {"wav-after-start-up", "routeset.wav", true, FirstSign::Pointer, false},
    {"mp3-after-start-up", "prebroadcast.mp3", true, FirstSign::Pointer, false},
    {"midi-after-first-key", "melody.mid", true, FirstSign::Key, false},
    {"wav-after-first-key", "routeset.wav", true, FirstSign::Key, false},
    {"midi-after-a-glance", "melody.mid", true, FirstSign::Pointer, false, GlanceMs},
    {"midi-first-key-after-a-glance", "melody.mid", true, FirstSign::Key, false, GlanceMs},
    {"midi-after-first-input", "melody.mid", true, FirstSign::Key, true},
    {"wav-after-first-input", "step.wav", true, FirstSign::Key, true},
};

int runChild(int argc, char **argv, const char *name)
{
    for (const ChildCase &c : ChildCases) {
        if (std::strcmp(c.name, name) == 0) {
            const QString path = sample(c.sound);
            return c.afterStartUp ? childAfterStartUp(argc, argv, path, c.sign, c.afterFirstInput, c.waitMs)
                                  : childAtOnce(path);
        }
    }
    std::fprintf(stderr, "unknown case %s\n", name);
    return 2;
}

void coldStart(benchmark::State &state, const char *childCase)
{
    double worstMs = 0;
    double bufferMs = 0;
    double startUpMs = 0;
    double readyMs = 0;
    std::string driver;
    for (auto _ : state) {
        const std::string command = bench::selfPath() + " " + ChildOption + childCase;
        std::unique_ptr<FILE, int (*)(FILE *)> child(popen(command.c_str(), "r"), pclose);
        double onsetMs = -1;
        int buffer = 0;
        double startUp = 0;
        double ready = 0;
        char driverName[64] = {};
        if (!child
            || std::fscanf(child.get(), "onset_ms %lf device_buffer_ms %d start_up_ms %lf ready_ms %lf driver %63s",
                           &onsetMs, &buffer, &startUp, &ready, driverName)
                != 5) {
            state.SkipWithError("the child reported no onset");
            break;
        }
        worstMs = std::max(worstMs, onsetMs);
        bufferMs = buffer;
        startUpMs = std::max(startUpMs, startUp);
        readyMs = std::max(readyMs, ready);
        driver = driverName;
        state.SetIterationTime(onsetMs / 1000);
    }
    state.counters["worst_ms"] = worstMs;
    state.counters["device_buffer_ms"] = bufferMs;
    state.counters["longest_start_up_ms"] = startUpMs;
    state.counters["longest_ready_ms"] = readyMs;
    state.SetLabel(driver);
}

void BM_ColdProcess_Midi_AtOnce(benchmark::State &state)
{
    coldStart(state, "midi-at-once");
}
void BM_ColdProcess_Midi_AfterStartUp(benchmark::State &state)
{
    coldStart(state, "midi-after-start-up");
}
void BM_ColdProcess_Wav_AtOnce(benchmark::State &state)
{
    coldStart(state, "wav-at-once");
}
void BM_ColdProcess_Wav_AfterStartUp(benchmark::State &state)
{
    coldStart(state, "wav-after-start-up");
}
void BM_ColdProcess_Mp3_AfterStartUp(benchmark::State &state)
{
    coldStart(state, "mp3-after-start-up");
}
void BM_ColdProcess_Midi_AfterFirstKey(benchmark::State &state)
{
    coldStart(state, "midi-after-first-key");
}
void BM_ColdProcess_Wav_AfterFirstKey(benchmark::State &state)
{
    coldStart(state, "wav-after-first-key");
}
void BM_ColdProcess_Midi_AfterAGlance(benchmark::State &state)
{
    coldStart(state, "midi-after-a-glance");
}
void BM_ColdProcess_Midi_FirstKeyAfterAGlance(benchmark::State &state)
{
    coldStart(state, "midi-first-key-after-a-glance");
}
void BM_ColdProcess_Midi_AfterFirstInput(benchmark::State &state)
{
    coldStart(state, "midi-after-first-input");
}
void BM_ColdProcess_Wav_AfterFirstInput(benchmark::State &state)
{
    coldStart(state, "wav-after-first-input");
}
BENCHMARK(BM_ColdProcess_Midi_AtOnce)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_ColdProcess_Midi_AfterStartUp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_ColdProcess_Wav_AtOnce)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_ColdProcess_Wav_AfterStartUp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_ColdProcess_Mp3_AfterStartUp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_ColdProcess_Midi_AfterFirstKey)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_ColdProcess_Wav_AfterFirstKey)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_ColdProcess_Midi_AfterAGlance)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_ColdProcess_Midi_FirstKeyAfterAGlance)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_ColdProcess_Midi_AfterFirstInput)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_ColdProcess_Wav_AfterFirstInput)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);

} // namespace
} // namespace mireka

int main(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], mireka::ChildOption, std::strlen(mireka::ChildOption)) == 0) {
            return mireka::runChild(argc, argv, argv[i] + std::strlen(mireka::ChildOption));
        }
    }
    return mireka::bench::runBenchmarks(argc, argv);
}
