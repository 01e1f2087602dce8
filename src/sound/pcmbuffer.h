#pragma once

#include <QtGlobal>

#include <functional>
#include <memory>
#include <vector>

namespace mireka {

// Decoded sound in the one format the mixer plays: 48 kHz, two channels,
// interleaved signed 16-bit samples. Every decoder and the speech engine
// convert into it once, so that playing never converts or allocates.
class PcmBuffer
{
public:
    static constexpr int SampleRate = 48000;
    static constexpr int Channels = 2;

    PcmBuffer() = default;
    // Takes samples already in the mixer's format (interleaved stereo).
    explicit PcmBuffer(std::vector<qint16> interleavedStereo);

    // Converts interleaved samples of any rate and channel count: one
    // channel is doubled, more than two keep the first two; the rate is
    // converted by Resampler. Float samples are clipped to -1..1.
    static PcmBuffer fromFloat(const float *samples, qint64 frames, int channels, int sampleRate);
    static PcmBuffer fromInt16(const qint16 *samples, qint64 frames, int channels, int sampleRate);

    // Interleaved stereo floats from interleaved frames of any channel count:
    // one channel is doubled, of more the first two are kept.
    static std::vector<float> toStereo(const float *samples, qint64 frames, int channels);

    qint64 frames() const { return qint64(m_samples.size()) / Channels; }
    bool isEmpty() const { return m_samples.empty(); }
    // Length in milliseconds, rounded up.
    qint64 durationMs() const;
    const qint16 *data() const { return m_samples.data(); }
    const std::vector<qint16> &samples() const { return m_samples; }
    qint64 byteSize() const { return qint64(m_samples.size() * sizeof(qint16)); }

    void append(const PcmBuffer &more);

private:
    std::vector<qint16> m_samples;
};

// Takes the parts of a sound as a decoder produces them, in order, so that
// playing can start before the whole file is decoded.
using PcmSink = std::function<void(const std::shared_ptr<const PcmBuffer> &part)>;

} // namespace mireka
