#include "pcmbuffer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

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
// needs no initialised audio subsystem. An empty result on failure.
std::vector<float> resample(const std::vector<float> &stereo, int fromRate)
{
    SDL_AudioStream *stream = SDL_NewAudioStream(AUDIO_F32SYS, 2, fromRate, AUDIO_F32SYS, 2,
                                                 PcmBuffer::SampleRate);
    if (!stream) {
        return {};
    }
    std::vector<float> out;
    out.reserve(size_t(double(stereo.size()) * PcmBuffer::SampleRate / fromRate) + 64);
    std::vector<float> chunk(8192);
    const auto drain = [&] {
        for (;;) {
            const int got = SDL_AudioStreamGet(stream, chunk.data(), int(chunk.size() * sizeof(float)));
            if (got <= 0) {
                return got == 0;
            }
            out.insert(out.end(), chunk.begin(), chunk.begin() + got / int(sizeof(float)));
        }
    };
    bool ok = true;
    constexpr size_t Step = 16384; // floats per put, an even number: whole frames
    for (size_t at = 0; ok && at < stereo.size(); at += Step) {
        const size_t n = std::min(Step, stereo.size() - at);
        ok = SDL_AudioStreamPut(stream, stereo.data() + at, int(n * sizeof(float))) == 0 && drain();
    }
    ok = ok && SDL_AudioStreamFlush(stream) == 0 && drain();
    SDL_FreeAudioStream(stream);
    if (!ok) {
        return {};
    }
    out.resize(out.size() - out.size() % 2);
    return out;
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
