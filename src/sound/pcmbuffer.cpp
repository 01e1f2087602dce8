/*
 * Converts decoded audio into interleaved 48 kHz stereo 16-bit samples. Integer input in another
 * format becomes float and joins the float path, which settles the channels, then the rate, and
 * rounds to integers last. Bad arguments or a failed rate conversion give an empty buffer.
 */
#include "pcmbuffer.h"

#include "resampler.h"

#include <algorithm>
#include <cmath>

namespace mireka {

namespace {

qint16 toInt16(float value)
{
    // Clipping comes before scaling because a larger product would not fit qint16; 1.0 gives 32767
    // and -1.0 gives -32767.
    const float clipped = std::clamp(value, -1.0f, 1.0f);
    return qint16(std::lround(clipped * 32767.0f));
}

} // namespace

std::vector<float> PcmBuffer::toStereo(const float *samples, qint64 frames, int channels)
{
    std::vector<float> stereo(size_t(frames) * 2);
    for (qint64 i = 0; i < frames; ++i) {
        const float *frame = samples + i * channels;
        stereo[size_t(i) * 2] = frame[0];
        // With one channel, frame[1] would be the next frame, or past the end on the last one.
        stereo[size_t(i) * 2 + 1] = channels == 1 ? frame[0] : frame[1];
    }
    return stereo;
}

PcmBuffer::PcmBuffer(std::vector<qint16> interleavedStereo)
    : m_samples(std::move(interleavedStereo))
{
    // An odd trailing sample is dropped, 5 becoming 4, so that append keeps left and right in
    // step.
    m_samples.resize(m_samples.size() - m_samples.size() % Channels);
}

PcmBuffer PcmBuffer::fromFloat(const float *samples, qint64 frames, int channels, int sampleRate)
{
    if (!samples || frames <= 0 || channels <= 0 || sampleRate <= 0) {
        return {};
    }
    std::vector<float> stereo = toStereo(samples, frames, channels);
    if (sampleRate != SampleRate) {
        Resampler resampler(sampleRate);
        std::vector<float> converted;
        if (!resampler.push(stereo.data(), frames, converted) || !resampler.finish(converted)) {
            return {};
        }
        stereo = std::move(converted);
    }
    std::vector<qint16> out(stereo.size());
    std::transform(stereo.begin(), stereo.end(), out.begin(), toInt16);
    return PcmBuffer(std::move(out));
}

PcmBuffer PcmBuffer::fromInt16(const qint16 *samples, qint64 frames, int channels, int sampleRate)
{
    if (!samples || frames <= 0 || channels <= 0 || sampleRate <= 0) {
        return {};
    }
    // Samples already in the format are copied exactly; the float path would turn 32767 into
    // 32766.
    if (channels == Channels && sampleRate == SampleRate) {
        return PcmBuffer(std::vector<qint16>(samples, samples + frames * Channels));
    }
    std::vector<float> asFloat(size_t(frames) * channels);
    std::transform(samples, samples + asFloat.size(), asFloat.begin(), [](qint16 s) { return float(s) / 32768.0f; });
    return fromFloat(asFloat.data(), frames, channels, sampleRate);
}

void PcmBuffer::append(const PcmBuffer &more)
{
    m_samples.insert(m_samples.end(), more.m_samples.begin(), more.m_samples.end());
}

qint64 PcmBuffer::durationMs() const
{
    // Adding SampleRate - 1 rounds up: 1 frame gives 1 ms, 48001 give 1001, none give 0.
    return (frames() * 1000 + SampleRate - 1) / SampleRate;
}

} // namespace mireka
