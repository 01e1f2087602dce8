// How soon a sound starts: the time from PlaySoundFile to the first
// non-silent samples the mixer hands to the output. On the SDL output (the
// device when there is one, else SDL's dummy driver, which takes samples at
// real time like a device) this is decoding plus waiting for the next device
// callback; on the recording output it is the work of the call alone.
// Cached: the file was opened before, as the step and chime sounds are; cold:
// it is decoded (or the MIDI tune rendered) in the call.

#include "sound/mixer.h"
#include "sound/recordingaudiooutput.h"
#include "sound/sdlaudiooutput.h"
#include "sound/soundplayer.h"

#include "reslib/systemclock.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

namespace mireka {
namespace {

using SteadyClock = std::chrono::steady_clock;

QString sample(const char *name)
{
    return QStringLiteral(MIREKA_SAMPLES_DIR "/sounds/") + QString::fromUtf8(name);
}

// The SDL output, noting when the first loud sample after arm() passes.
class TappedSdlOutput : public AudioOutput, private AudioSource
{
public:
    bool start(AudioSource *source) override
    {
        m_source = source;
        return m_inner.start(this);
    }
    void stop() override { m_inner.stop(); }
    int latencyMs() const override { return m_inner.latencyMs(); }
    QString driverName() const { return m_inner.driverName(); }

    void arm()
    {
        m_loudAt.store(SteadyClock::time_point::min().time_since_epoch().count());
        m_armed.store(true);
    }
    // When the first loud sample was rendered; false when none came in time.
    bool waitForLoud(SteadyClock::time_point &at, std::chrono::milliseconds timeout)
    {
        const auto giveUp = SteadyClock::now() + timeout;
        while (m_armed.load()) {
            if (SteadyClock::now() > giveUp) {
                m_armed.store(false);
                return false;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        at = SteadyClock::time_point(SteadyClock::duration(m_loudAt.load()));
        return true;
    }

private:
    void render(float *out, int frames) override
    {
        m_source->render(out, frames);
        if (!m_armed.load()) {
            return;
        }
        for (int i = 0; i < frames * 2; ++i) {
            if (std::fabs(out[i]) > 1.0f / 256) {
                m_loudAt.store(SteadyClock::now().time_since_epoch().count());
                m_armed.store(false);
                return;
            }
        }
    }

    SdlAudioOutput m_inner;
    AudioSource *m_source = nullptr;
    std::atomic<bool> m_armed{false};
    std::atomic<SteadyClock::rep> m_loudAt{0};
};

void deviceLatency(benchmark::State &state, const char *name, bool cached)
{
    TappedSdlOutput output;
    Mixer mixer(output);
    SystemClock clock;
    SoundPlayer player(mixer, clock);
    const QString path = sample(name);
    player.PlaySoundFile(path, QStringLiteral("S1"), false, 0); // loads the MIDI font, fills the cache
    double worstMs = 0;
    for (auto _ : state) {
        player.CloseAllSounds();
        if (!cached) {
            player.loader().clearCache();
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

void BM_DeviceStart_StepWav_Cached(benchmark::State &state) { deviceLatency(state, "step.wav", true); }
void BM_DeviceStart_ChimeWav_Cold(benchmark::State &state) { deviceLatency(state, "routeset.wav", false); }
void BM_DeviceStart_ChimeMp3_Cold(benchmark::State &state) { deviceLatency(state, "prebroadcast.mp3", false); }
void BM_DeviceStart_Midi_Cached(benchmark::State &state) { deviceLatency(state, "melody.mid", true); }
void BM_DeviceStart_Midi_Cold(benchmark::State &state) { deviceLatency(state, "melody.mid", false); }
BENCHMARK(BM_DeviceStart_StepWav_Cached)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_DeviceStart_ChimeWav_Cold)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_DeviceStart_ChimeMp3_Cold)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_DeviceStart_Midi_Cached)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_DeviceStart_Midi_Cold)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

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
