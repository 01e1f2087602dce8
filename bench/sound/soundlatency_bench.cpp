// How soon a sound starts: the time from PlaySoundFile to the first
// non-silent samples the mixer hands to the output. On the SDL output (the
// device when there is one, else SDL's dummy driver, which takes samples at
// real time like a device) this is decoding plus waiting for the next device
// callback; on the recording output it is the work of the call alone.
// Cached: the file was played before, as the step and chime sounds are, and
// plays from memory; cold: it streams, its first part decoded (or the MIDI
// tune's first part rendered) in the call; after idle: the device was closed
// for want of sound and opens again for it. The MIDI synthesiser is loaded
// before in all; bench/sound/coldstart_bench.cpp measures the first sound
// of a fresh process.

#include "tappedsdloutput.h"

#include "sound/mixer.h"
#include "sound/recordingaudiooutput.h"
#include "sound/soundplayer.h"

#include "platform/systemclock.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <thread>

namespace mireka {
namespace {

using bench::TappedSdlOutput;
using SteadyClock = TappedSdlOutput::SteadyClock;

QString sample(const char *name)
{
    return QStringLiteral(MIREKA_SAMPLES_DIR "/sounds/") + QString::fromUtf8(name);
}

// afterIdle: each sound is played once the device has been closed for
// want of sound (a second after the one before), so that it opens it again.
void deviceLatency(benchmark::State &state, const char *name, bool cached, bool afterIdle = false)
{
    TappedSdlOutput output;
    Mixer mixer(output);
    SystemClock clock;
    SoundPlayer player(mixer, clock);
    const QString path = sample(name);
    // Loads the MIDI font; played to its end, the sound is kept.
    player.PlaySoundFile(path, QStringLiteral("S1"), false, 0);
    while (player.channel(QStringLiteral("S1"))->isPlaying()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    double worstMs = 0;
    for (auto _ : state) {
        player.CloseAllSounds();
        if (!cached) {
            player.loader().clearCache();
        }
        if (afterIdle) {
            const auto giveUp = SteadyClock::now() + std::chrono::seconds(5);
            while (output.isDeviceOpen() && SteadyClock::now() < giveUp) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            if (output.isDeviceOpen()) {
                state.SkipWithError("the device stayed open while idle");
                break;
            }
        }
        output.arm();
        const auto t0 = SteadyClock::now();
        player.PlaySoundFile(path, QStringLiteral("S1"), false, 0);
        SteadyClock::time_point loud;
        if (!output.waitForLoud(loud, std::chrono::seconds(2))) {
            state.SkipWithError("no sound reached the output");
            break;
        }
        const double seconds = std::chrono::duration<double>(loud - t0).count();
        worstMs = std::max(worstMs, seconds * 1000);
        state.SetIterationTime(seconds);
    }
    state.counters["worst_ms"] = worstMs;
    state.counters["device_buffer_ms"] = output.latencyMs();
    state.SetLabel(output.driverName().toStdString());
}

void BM_DeviceStart_StepWav_Cached(benchmark::State &state)
{
    deviceLatency(state, "step.wav", true);
}
void BM_DeviceStart_ChimeWav_Cold(benchmark::State &state)
{
    deviceLatency(state, "routeset.wav", false);
}
void BM_DeviceStart_ChimeMp3_Cold(benchmark::State &state)
{
    deviceLatency(state, "prebroadcast.mp3", false);
}
void BM_DeviceStart_Midi_Cached(benchmark::State &state)
{
    deviceLatency(state, "melody.mid", true);
}
void BM_DeviceStart_Midi_Cold(benchmark::State &state)
{
    deviceLatency(state, "melody.mid", false);
}
void BM_DeviceStart_StepWav_AfterIdle(benchmark::State &state)
{
    deviceLatency(state, "step.wav", true, true);
}
void BM_DeviceStart_Midi_AfterIdle(benchmark::State &state)
{
    deviceLatency(state, "melody.mid", true, true);
}
BENCHMARK(BM_DeviceStart_StepWav_AfterIdle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_DeviceStart_Midi_AfterIdle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
BENCHMARK(BM_DeviceStart_StepWav_Cached)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_DeviceStart_ChimeWav_Cold)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_DeviceStart_ChimeMp3_Cold)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_DeviceStart_Midi_Cached)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_DeviceStart_Midi_Cold)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// A silent 16-bit mono 44.1 kHz wave file of the given length, written
// sparsely (the header, then a hole).
bool writeSilentWave(const QString &path, int seconds)
{
    const auto le = [](QByteArray &out, quint32 v, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            out.append(char((v >> (8 * i)) & 0xff));
        }
    };
    const quint32 dataBytes = quint32(seconds) * 44100 * 2;
    QByteArray header("RIFF");
    le(header, 36 + dataBytes, 4);
    header.append("WAVEfmt ");
    le(header, 16, 4);
    le(header, 1, 2); // PCM
    le(header, 1, 2); // mono
    le(header, 44100, 4);
    le(header, 88200, 4); // bytes a second
    le(header, 2, 2); // bytes a frame
    le(header, 16, 2);
    header.append("data");
    le(header, dataBytes, 4);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(header) == header.size()
        && file.resize(header.size() + dataBytes);
}

// How long PlaySoundFile itself takes for a long wave file not played
// before (the operator waits that long), and the first block after it.
void callForLongWave(benchmark::State &state, int seconds)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.wav"));
    if (!writeSilentWave(path, seconds)) {
        state.SkipWithError("cannot write the long file");
        return;
    }
    RecordingAudioOutput output;
    Mixer mixer(output);
    SystemClock clock;
    SoundPlayer player(mixer, clock);
    for (auto _ : state) {
        player.loader().clearCache();
        player.PlaySoundFile(path, QStringLiteral("S1"), false, 0);
        output.pull(256);
        state.PauseTiming();
        player.CloseAllSounds();
        output.clearRecording();
        state.ResumeTiming();
    }
}
void BM_CallReturns_Wav5Minutes(benchmark::State &state)
{
    callForLongWave(state, 300);
}
void BM_CallReturns_Wav11Minutes(benchmark::State &state)
{
    callForLongWave(state, 660);
}
BENCHMARK(BM_CallReturns_Wav5Minutes)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CallReturns_Wav11Minutes)->Unit(benchmark::kMillisecond)->Iterations(5);

// The call itself and the first device-sized block, without a device.
void BM_CallAndFirstBlock_Recording(benchmark::State &state)
{
    RecordingAudioOutput output;
    Mixer mixer(output);
    SystemClock clock;
    SoundPlayer player(mixer, clock);
    const QString path = sample("step.wav");
    player.PlaySoundFile(path, QStringLiteral("S1"), false, 0);
    for (auto _ : state) {
        output.clearRecording();
        player.PlaySoundFile(path, QStringLiteral("S1"), false, 0);
        output.pull(256);
        benchmark::DoNotOptimize(output.firstLoudFrame());
    }
}
BENCHMARK(BM_CallAndFirstBlock_Recording)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace mireka

BENCHMARK_MAIN();
