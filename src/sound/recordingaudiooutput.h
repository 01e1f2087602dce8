#pragma once

#include "audiooutput.h"

#include <QtGlobal>

#include <vector>

namespace mireka {

// An output without a device: it renders only when pull() is called and
// keeps everything it rendered, so tests and benchmarks see exactly what a
// device would have played, with time under their control.
class RecordingAudioOutput : public AudioOutput
{
public:
    bool start(AudioSource *source) override;
    void stop() override;
    int latencyMs() const override { return 0; }

    // Renders frames frames (or ms milliseconds) from the source and appends
    // them to the recording. Without a source it records silence.
    void pull(qint64 frames);
    void pullMs(qint64 ms);

    bool isStarted() const { return m_source != nullptr; }
    // Interleaved stereo floats recorded so far.
    const std::vector<float> &recorded() const { return m_recorded; }
    qint64 recordedFrames() const { return qint64(m_recorded.size()) / 2; }
    void clearRecording() { m_recorded.clear(); }

    // Index of the first frame at or after from whose left or right sample
    // exceeds threshold in magnitude; -1 when there is none.
    qint64 firstLoudFrame(qint64 from = 0, float threshold = 1.0f / 256) const;
    // Index one past the last such frame; 0 when there is none.
    qint64 endOfSound(float threshold = 1.0f / 256) const;

private:
    AudioSource *m_source = nullptr;
    std::vector<float> m_recorded;
};

} // namespace mireka
