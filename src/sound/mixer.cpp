/*
 * Sums the samples of all voices into the output's float buffer, with a short fade for what was
 * cut off and a limiter over the sum. The calls that change sounds edit m_voices and m_fades under
 * m_mutex, and render() plays from both under the same mutex. A cut moves the whole voice, with
 * its place in the sound, from m_voices to m_fades, so the end of the old sound and the start of
 * the new one are mixed together. Calls that may wait for the output are made without the lock,
 * and sounds let go are freed after it is released.
 */
#include "mixer.h"

#include "audiooutput.h"
#include "soundstream.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstring>

namespace mireka {

namespace {

// Brings 16-bit samples into the range from -1 to just under 1; -32768 becomes exactly -1.
constexpr float Scale = 1.0f / 32768.0f;

// The fade-out's gain at its frame k: half a cosine from 1 down to 0, so
// that neither its start nor its end makes a corner.
float fadeGain(int k)
{
    // The + 1 on both sides puts the first frame just below 1 and the last, k = FadeFrames - 1,
    // just above 0, so no frame is spent on full gain or on silence.
    return 0.5f * (1.0f + std::cos(float(M_PI) * float(k + 1) / float(Mixer::FadeFrames + 1)));
}

// A recording output waits at most this long for a stream to be decoded
// before it records the silence of an underrun.
constexpr auto ReadyTimeout = std::chrono::seconds(10);

} // namespace

Mixer::Mixer(AudioOutput &output, qint64 idleFrames)
    : m_output(output)
    , m_idleFrames(idleFrames)
{
    // Started in the body, when the mutex and the voices are already constructed, because render()
    // may be called from here on.
    m_started = m_output.start(this);
}

Mixer::~Mixer()
{
    // Stopped while the members still exist, since the output was given a pointer to this mixer.
    m_output.stop();
}

bool Mixer::hasOutput() const
{
    return m_started && m_output.waitUntilOpen();
}

void Mixer::prepareOutput()
{
    if (m_started) {
        m_output.prepare();
    }
}

int Mixer::outputLatencyMs() const
{
    return m_started ? m_output.latencyMs() : 0;
}

float Mixer::softLimit(float x)
{
    const float magnitude = std::fabs(x);
    if (magnitude <= LimiterKnee) {
        return x;
    }
    // Above the knee the curve goes on with the same slope and curvature
    // and bends over towards full scale: over / sqrt(1 + over^2) approaches
    // 1 and, for anything voices can add up to, never reaches it.
    const float over = (magnitude - LimiterKnee) / (1.0f - LimiterKnee);
    // A sum of 1.0 gives over = 1 and so 0.708 + 0.292 * 0.707 = 0.914; a sum of 2.0 gives 0.993.
    // copysign puts the sign back.
    return std::copysign(LimiterKnee + (1.0f - LimiterKnee) * over / std::sqrt(1.0f + over * over), x);
}

qint64 Mixer::remaining(const Voice &voice)
{
    if (voice.stream) {
        return voice.stream->remainingFrames();
    }
    qint64 frames = 0;
    // With segments of 100 and 50 frames and the first played up to frame 30, the result is 150 -
    // 30 = 120.
    for (size_t i = voice.current; i < voice.segments.size(); ++i) {
        frames += voice.segments[i]->frames();
    }
    if (voice.current < voice.segments.size()) {
        frames -= voice.position;
    }
    return frames;
}

bool Mixer::sounding(const Voice &voice)
{
    // A stream is asked for its end, not for its remaining frames: one waiting for its decoder may
    // have none now and more later.
    return voice.stream ? !voice.stream->isAtEnd() : remaining(voice) > 0;
}

void Mixer::cutLocked(Voice &voice, std::vector<Fade> &gone)
{
    Fade fade{std::move(voice), 0};
    // The move leaves current, position and played as they were; without this reset the next sound
    // would start at the old place.
    voice = Voice();
    if (fade.voice.stream) {
        fade.voice.stream->cancel();
    }
    if (sounding(fade.voice)) {
        m_fades.push_back(std::move(fade));
    } else {
        gone.push_back(std::move(fade));
    }
}

void Mixer::sweepLocked(std::vector<Fade> &gone)
{
    for (auto it = m_fades.begin(); it != m_fades.end();) {
        if (it->done >= FadeFrames || !sounding(it->voice)) {
            gone.push_back(std::move(*it));
            it = m_fades.erase(it);
        } else {
            ++it;
        }
    }
    for (auto &[name, voice] : m_voices) {
        if (voice.stream && voice.stream->isAtEnd()) {
            Fade ended;
            // Just the stream goes: the voice keeps its entry and its played count, so
            // playedFrames() still answers after the end.
            ended.voice.stream = std::move(voice.stream);
            gone.push_back(std::move(ended));
        }
    }
}

void Mixer::wakeLocked()
{
    m_silentFrames = 0;
    // Cleared before the callers reach resume(), so that isIdle() is already false by then.
    m_idle.store(false);
}

void Mixer::play(const QString &voice, std::shared_ptr<const PcmBuffer> pcm)
{
    // hasOutput() may wait for the device, so it is asked before the lock is taken, and only for a
    // buffer with sound: a mere cut does not wait for it.
    const bool sound = pcm && !pcm->isEmpty() && hasOutput();
    {
        // Declared before the guard because locals are destroyed in reverse order: the mutex is
        // released first, then the sounds are freed.
        std::vector<Fade> gone; // released outside the lock, never on the output's thread
        const std::lock_guard lock(m_mutex);
        sweepLocked(gone);
        Voice &v = m_voices[voice];
        cutLocked(v, gone);
        if (!sound) {
            return;
        }
        v.segments.push_back(std::move(pcm));
        wakeLocked();
    }
    // Outside the lock: the output may wait for its own thread, which
    // waits for a render that takes this lock.
    m_output.resume();
}

void Mixer::play(const QString &voice, std::shared_ptr<SoundStream> stream)
{
    const bool sound = stream && hasOutput();
    {
        std::vector<Fade> gone;
        const std::lock_guard lock(m_mutex);
        sweepLocked(gone);
        Voice &v = m_voices[voice];
        cutLocked(v, gone);
        if (!stream) {
            return;
        }
        if (!sound) {
            stream->cancel();
            return;
        }
        v.stream = std::move(stream);
        wakeLocked();
    }
    m_output.resume();
}

void Mixer::append(const QString &voice, std::shared_ptr<const PcmBuffer> pcm)
{
    // Unlike in play(), an empty piece leaves what the voice is playing alone.
    if (!pcm || pcm->isEmpty() || !hasOutput()) {
        return;
    }
    queueSegment(voice, std::move(pcm));
    m_output.resume();
}

void Mixer::queueSegment(const QString &voice, std::shared_ptr<const PcmBuffer> pcm)
{
    std::vector<Fade> gone;
    const std::lock_guard lock(m_mutex);
    sweepLocked(gone);
    Voice &v = m_voices[voice];
    if (v.stream) {
        cutLocked(v, gone);
    }
    // Drop the segments already played, so a long piece-by-piece sound does
    // not keep everything it played.
    const size_t played = std::min(v.current, v.segments.size());
    // With segments A, B, C and current at C, A and B go and C becomes the first. The voice's
    // played count goes on across the pieces.
    Fade done;
    done.voice.segments.assign(std::make_move_iterator(v.segments.begin()),
                               std::make_move_iterator(v.segments.begin() + qint64(played)));
    gone.push_back(std::move(done));
    v.segments.erase(v.segments.begin(), v.segments.begin() + qint64(played));
    // position stays with the segment now first; it is 0 when none is.
    v.current = 0;
    v.segments.push_back(std::move(pcm));
    wakeLocked();
}

void Mixer::stop(const QString &voice)
{
    // The null pointer is typed to choose the buffer overload; a bare nullptr would fit both.
    play(voice, std::shared_ptr<const PcmBuffer>());
}

void Mixer::stopAll()
{
    std::vector<Fade> gone;
    const std::lock_guard lock(m_mutex);
    sweepLocked(gone);
    for (auto &[name, voice] : m_voices) {
        cutLocked(voice, gone);
    }
}

bool Mixer::isPlaying(const QString &voice) const
{
    const std::lock_guard lock(m_mutex);
    const auto it = m_voices.find(voice);
    return it != m_voices.end() && sounding(it->second);
}

qint64 Mixer::remainingFrames(const QString &voice) const
{
    const std::lock_guard lock(m_mutex);
    const auto it = m_voices.find(voice);
    return it == m_voices.end() ? 0 : remaining(it->second);
}

qint64 Mixer::remainingMs(const QString &voice) const
{
    // Rounded up so that a single frame left still gives 1 and 0 means that nothing is left.
    return (remainingFrames(voice) * 1000 + PcmBuffer::SampleRate - 1) / PcmBuffer::SampleRate;
}

qint64 Mixer::playedFrames(const QString &voice) const
{
    const std::lock_guard lock(m_mutex);
    const auto it = m_voices.find(voice);
    return it == m_voices.end() ? 0 : it->second.played;
}

int Mixer::mixVoice(Voice &voice, float *out, int frames, int fadeAt)
{
    const auto add = [&](const qint16 *src, int offset, int n) {
        float *dst = out + offset * PcmBuffer::Channels;
        if (fadeAt < 0) {
            for (int i = 0; i < n * PcmBuffer::Channels; ++i) {
                dst[i] += float(src[i]) * Scale;
            }
            return;
        }
        for (int f = 0; f < n; ++f) {
            // offset carries the fade across segments: if a fade at frame 20 gets 5 frames from
            // one segment, the next goes on with frame 25.
            const float gain = fadeGain(fadeAt + offset + f) * Scale;
            for (int c = 0; c < PcmBuffer::Channels; ++c) {
                dst[f * PcmBuffer::Channels + c] += float(src[f * PcmBuffer::Channels + c]) * gain;
            }
        }
    };
    int at = 0;
    if (voice.stream) {
        std::array<qint16, Piece * PcmBuffer::Channels> samples;
        // The buffer on the stack holds Piece frames, hence the limit; read() may give fewer, and
        // the rest of out stays as it was.
        at = int(voice.stream->read(samples.data(), std::min(frames, Piece)));
        add(samples.data(), 0, at);
    } else {
        // Goes on into the next segment within the same piece, so queued segments join without a
        // gap.
        while (at < frames && voice.current < voice.segments.size()) {
            const PcmBuffer &pcm = *voice.segments[voice.current];
            const int n = int(std::min<qint64>(frames - at, pcm.frames() - voice.position));
            add(pcm.data() + voice.position * PcmBuffer::Channels, at, n);
            at += n;
            voice.position += n;
            if (voice.position >= pcm.frames()) {
                ++voice.current;
                voice.position = 0;
            }
        }
    }
    voice.played += at;
    return at;
}

void Mixer::render(float *out, int frames)
{
    std::memset(out, 0, size_t(frames) * PcmBuffer::Channels * sizeof(float));
    const std::lock_guard lock(m_mutex);
    for (int from = 0; from < frames; from += Piece) {
        float *piece = out + qint64(from) * PcmBuffer::Channels;
        const int n = std::min(Piece, frames - from);
        for (auto &[name, voice] : m_voices) {
            mixVoice(voice, piece, n, -1);
        }
        for (Fade &fade : m_fades) {
            if (fade.done < FadeFrames) {
                const int wanted = std::min(n, FadeFrames - fade.done);
                const int had = mixVoice(fade.voice, piece, wanted, fade.done);
                // A fade whose sound ran out (or is not decoded yet) is over.
                fade.done = had < wanted ? FadeFrames : fade.done + had;
            }
        }
    }
    for (int i = 0; i < frames * PcmBuffer::Channels; ++i) {
        // Applied to the finished sum, since voices that are each below the knee can exceed it
        // together.
        out[i] = softLimit(out[i]);
    }
    // A stream still waiting for its decoder counts as sounding: its first
    // part may come any moment.
    bool sound = false;
    for (const auto &[name, voice] : m_voices) {
        sound = sound || sounding(voice);
    }
    for (const Fade &fade : m_fades) {
        sound = sound || (fade.done < FadeFrames && sounding(fade.voice));
    }
    m_silentFrames = sound ? 0 : m_silentFrames + frames;
    // With m_idleFrames = 1000 and renders of 256 frames, the fourth silent one (1024) makes the
    // mixer idle. Stored under the lock, so it cannot overwrite the false of a sound added
    // meanwhile.
    m_idle.store(!sound && m_silentFrames >= m_idleFrames);
}

void Mixer::waitUntilReady(int frames)
{
    // The streams are held by shared pointers and waited for without the lock, so play(), stop()
    // and render() go on meanwhile and a cut cannot free a stream being waited for.
    std::vector<std::pair<std::shared_ptr<SoundStream>, qint64>> streams;
    {
        const std::lock_guard lock(m_mutex);
        for (const auto &[name, voice] : m_voices) {
            if (voice.stream) {
                streams.emplace_back(voice.stream, frames);
            }
        }
        for (const Fade &fade : m_fades) {
            if (fade.voice.stream && fade.done < FadeFrames) {
                streams.emplace_back(fade.voice.stream, std::min(frames, FadeFrames - fade.done));
            }
        }
    }
    for (const auto &[stream, wanted] : streams) {
        // The timeout counts for each stream in turn, so several stalled ones add up.
        stream->waitForFrames(wanted, ReadyTimeout);
    }
}

} // namespace mireka
