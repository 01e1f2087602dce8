#include "mixer.h"

#include "audiooutput.h"

#include <algorithm>
#include <cstring>

namespace mireka {

Mixer::Mixer(AudioOutput &output)
    : m_output(output)
{
    m_started = m_output.start(this);
}

Mixer::~Mixer()
{
    m_output.stop();
}

int Mixer::outputLatencyMs() const
{
    return m_started ? m_output.latencyMs() : 0;
}

void Mixer::play(const QString &voice, std::shared_ptr<const PcmBuffer> pcm)
{
    Segments old; // released outside the lock, never on the output's thread
    {
        const std::lock_guard lock(m_mutex);
        Voice &v = m_voices[voice];
        old.swap(v.segments);
        v.current = 0;
        v.position = 0;
        if (m_started && pcm && !pcm->isEmpty()) {
            v.segments.push_back(std::move(pcm));
        }
    }
}

void Mixer::append(const QString &voice, std::shared_ptr<const PcmBuffer> pcm)
{
    if (!m_started || !pcm || pcm->isEmpty()) {
        return;
    }
    Segments done;
    {
        const std::lock_guard lock(m_mutex);
        Voice &v = m_voices[voice];
        // Drop the segments already played, so a long piece-by-piece sound
        // does not keep everything it played.
        const auto played = v.segments.begin() + qint64(std::min(v.current, v.segments.size()));
        done.assign(std::make_move_iterator(v.segments.begin()), std::make_move_iterator(played));
        v.segments.erase(v.segments.begin(), played);
        // position stays with the segment now first; it is 0 when none is.
        v.current = 0;
        v.segments.push_back(std::move(pcm));
    }
}

void Mixer::stop(const QString &voice)
{
    play(voice, nullptr);
}

void Mixer::stopAll()
{
    std::map<QString, Voice> old;
    {
        const std::lock_guard lock(m_mutex);
        old.swap(m_voices);
    }
}

qint64 Mixer::remaining(const Voice &voice)
{
    qint64 frames = 0;
    for (size_t i = voice.current; i < voice.segments.size(); ++i) {
        frames += voice.segments[i]->frames();
    }
    if (voice.current < voice.segments.size()) {
        frames -= voice.position;
    }
    return frames;
}

bool Mixer::isPlaying(const QString &voice) const
{
    return remainingFrames(voice) > 0;
}

qint64 Mixer::remainingFrames(const QString &voice) const
{
    const std::lock_guard lock(m_mutex);
    const auto it = m_voices.find(voice);
    return it == m_voices.end() ? 0 : remaining(it->second);
}

qint64 Mixer::remainingMs(const QString &voice) const
{
    return (remainingFrames(voice) * 1000 + PcmBuffer::SampleRate - 1) / PcmBuffer::SampleRate;
}

void Mixer::render(float *out, int frames)
{
    std::memset(out, 0, size_t(frames) * PcmBuffer::Channels * sizeof(float));
    constexpr float Scale = 1.0f / 32768.0f;
    const std::lock_guard lock(m_mutex);
    for (auto &[name, voice] : m_voices) {
        int at = 0;
        while (at < frames && voice.current < voice.segments.size()) {
            const PcmBuffer &pcm = *voice.segments[voice.current];
            const qint64 n = std::min<qint64>(frames - at, pcm.frames() - voice.position);
            const qint16 *src = pcm.data() + voice.position * PcmBuffer::Channels;
            float *dst = out + qint64(at) * PcmBuffer::Channels;
            for (qint64 i = 0; i < n * PcmBuffer::Channels; ++i) {
                dst[i] += float(src[i]) * Scale;
            }
            at += int(n);
            voice.position += n;
            if (voice.position >= pcm.frames()) {
                ++voice.current;
                voice.position = 0;
            }
        }
    }
    for (int i = 0; i < frames * PcmBuffer::Channels; ++i) {
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
    }
}

} // namespace mireka
