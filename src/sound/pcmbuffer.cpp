#include "pcmbuffer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace mireka {

namespace {

qint16 toInt16(float value)
{
    const float clipped = std::clamp(value, -1.0f, 1.0f);
    return qint16(std::lround(clipped * 32767.0f));
}

// Interleaved stereo floats from any channel count.
std::vector<float> toStereo(const float *samples, qint64 frames, int channels)
{
    std::vector<float> stereo(size_t(frames) * 2);
    for (qint64 i = 0; i < frames; ++i) {
        const float *frame = samples + i * channels;
        stereo[size_t(i) * 2] = frame[0];
        stereo[size_t(i) * 2 + 1] = channels == 1 ? frame[0] : frame[1];
    }
    return stereo;
}

// Rate conversion of interleaved stereo floats through SDL's resampler, which
// needs no initialised audio subsystem. The whole sound is converted at once
// (SDL's streaming converter loses the last milliseconds). Empty on failure.
std::vector<float> resample(const std::vector<float> &stereo, int fromRate)
{
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 2, fromRate, AUDIO_F32SYS, 2, PcmBuffer::SampleRate) < 0) {
        return {};
    }
    const size_t bytes = stereo.size() * sizeof(float);
    if (bytes > size_t(std::numeric_limits<int>::max() / std::max(cvt.len_mult, 1))) {
        return {};
    }
    std::vector<float> buffer((bytes * size_t(cvt.len_mult)) / sizeof(float) + 16);
    std::copy(stereo.begin(), stereo.end(), buffer.begin());
    cvt.buf = reinterpret_cast<Uint8 *>(buffer.data());
    cvt.len = int(bytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        return {};
    }
    buffer.resize(size_t(cvt.needed ? cvt.len_cvt : cvt.len) / sizeof(float));
    buffer.resize(buffer.size() - buffer.size() % 2);
    return buffer;
}

} // namespace

PcmBuffer::PcmBuffer(std::vector<qint16> interleavedStereo)
    : m_samples(std::move(interleavedStereo))
{
    m_samples.resize(m_samples.size() - m_samples.size() % Channels);
}

PcmBuffer PcmBuffer::fromFloat(const float *samples, qint64 frames, int channels, int sampleRate)
{
    if (!samples || frames <= 0 || channels <= 0 || sampleRate <= 0) {
        return {};
    }
    std::vector<float> stereo = toStereo(samples, frames, channels);
    if (sampleRate != SampleRate) {
        stereo = resample(stereo, sampleRate);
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
    if (channels == Channels && sampleRate == SampleRate) {
        return PcmBuffer(std::vector<qint16>(samples, samples + frames * Channels));
    }
    std::vector<float> asFloat(size_t(frames) * channels);
    std::transform(samples, samples + asFloat.size(), asFloat.begin(),
                   [](qint16 s) { return float(s) / 32768.0f; });
    return fromFloat(asFloat.data(), frames, channels, sampleRate);
}

qint64 PcmBuffer::durationMs() const
{
    return (frames() * 1000 + SampleRate - 1) / SampleRate;
}

} // namespace mireka
