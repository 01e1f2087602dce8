#pragma once

#include "audiooutput.h"

#include <QtGlobal>

#include <atomic>
#include <vector>

namespace mireka {

// An output without a device: it renders only when pull() is called and
// keeps everything it rendered, so tests and benchmarks see exactly what a
// device would have played, with time under their control. It takes the
// samples in device-sized blocks, and before each it lets the sounds being
// decoded catch up (AudioSource::waitUntilReady()), as they would at real
// time: what it records does not depend on how fast the decoding thread
// happened to run. Like the device, it stops pulling while the source is
// idle (AudioSource::isIdle()) and records the silence a stopped device
// plays, until the source resumes it.
class RecordingAudioOutput : public AudioOutput
{
public:
    bool start(AudioSource *source) override;
    void stop() override;
    int latencyMs() const override { return 0; }
    void resume() override { m_paused.store(false); }
    void prepare() override { ++m_prepareCount; }

    // Renders frames frames (or ms milliseconds) from the source and appends
    // them to the recording. Without a source it records silence.
    void pull(qint64 frames);
    void pullMs(qint64 ms);

    bool isStarted() const { return m_source != nullptr; }
    // True while it has stopped pulling because the source is idle.
    bool isPaused() const { return m_paused.load(); }
    // How often it stopped pulling, and the frames it took from the source
    // (the rest of the recording is the silence of a stopped device).
    int pauseCount() const { return m_pauseCount; }
    qint64 renderedFrames() const { return m_renderedFrames; }
    // How often it was told that a sound may come soon.
    int prepareCount() const { return m_prepareCount; }
    // Interleaved stereo floats recorded so far.
    const std::vector<float> &recorded() const { return m_recorded; }
    qint64 recordedFrames() const { return qint64(m_recorded.size()) / 2; }
    void clearRecording() { m_recorded.clear(); }

    // Index of the first frame at or after from whose left or right sample
    // exceeds threshold in magnitude; -1 when there is none.
    qint64 firstLoudFrame(qint64 from = 0, float threshold = 1.0f / 256) const;
    // Index one past the last such frame; 0 when there is none.
    qint64 endOfSound(float threshold = 1.0f / 256) const;

    // The block pulled at a time (as a device's buffer).
    static constexpr int BlockFrames = 512;

private:
    AudioSource *m_source = nullptr;
    std::vector<float> m_recorded;
    // Set on the recording thread, cleared by resume() from any.
    std::atomic<bool> m_paused{false};
    int m_pauseCount = 0;
    int m_prepareCount = 0;
    qint64 m_renderedFrames = 0;
};

} // namespace mireka
