#include "soundchannel.h"

#include "mixer.h"
#include "soundstream.h"

#include "platform/clock.h"

#include <algorithm>

namespace mireka {

namespace {

// A blocking play gives up this long after the sound should have ended, in
// case the output stopped taking samples.
constexpr qint64 StallMarginMs = 1000;
// While a stream has nothing decoded yet (a MIDI synthesiser still loading),
// a blocking play waits for its decoder this long at a time between letting
// the windows paint.
constexpr auto DecoderWait = std::chrono::milliseconds(20);

qint64 framesToMs(qint64 frames)
{
    return (frames * 1000 + PcmBuffer::SampleRate - 1) / PcmBuffer::SampleRate;
}

} // namespace

SoundChannel::SoundChannel(const QString &name, Mixer &mixer, SoundLoader &loader, Clock &clock)
    : m_name(name)
    , m_mixer(mixer)
    , m_loader(loader)
    , m_clock(clock)
{
}

bool SoundChannel::open(const QString &path, SoundType type)
{
    close();
    m_path = path;
    m_type = type;
    m_sound = m_loader.open(path, type);
    return bool(m_sound);
}

bool SoundChannel::openAndPlay(const QString &path, SoundType type)
{
    if (!open(path, type)) {
        return false;
    }
    play(false);
    return true;
}

void SoundChannel::play(bool wait)
{
    if (!m_sound) {
        return;
    }
    if (m_sound.stream && m_streamPlayed) {
        // A stream plays once; from the start again is a new one (or the
        // kept sound, when it has been decoded whole meanwhile).
        m_sound = m_loader.open(m_path, m_type);
        m_streamPlayed = false;
        if (!m_sound) {
            m_mixer.stop(m_name);
            return;
        }
    }
    if (m_sound.pcm) {
        m_mixer.play(m_name, m_sound.pcm);
    } else {
        m_mixer.play(m_name, m_sound.stream);
        m_streamPlayed = true;
    }
    if (wait) {
        waitForEnd();
    }
}

void SoundChannel::waitForEnd()
{
    if (!m_sound) {
        return;
    }
    const quint64 generation = m_generation;
    if (!m_mixer.hasOutput()) {
        // Nothing consumes samples: keep the time the sound would take.
        m_clock.block(int(durationMs()));
        return;
    }
    const auto giveUpTime = [this] { return m_clock.elapsedMs() + m_mixer.remainingMs(m_name) + StallMarginMs; };
    qint64 giveUpAt = giveUpTime();
    qint64 played = m_mixer.playedFrames(m_name);
    while (m_generation == generation && m_mixer.isPlaying(m_name)) {
        SoundStream *stream = m_sound.stream.get();
        if (stream && stream->bufferedFrames() == 0 && !stream->isFinished()) {
            // Not decoded yet: that is a wait for the decoder, not a stalled
            // output.
            if (!stream->waitForFrames(1, DecoderWait)) {
                m_clock.block(1);
            }
            giveUpAt = giveUpTime();
            continue;
        }
        if (m_clock.elapsedMs() >= giveUpAt) {
            break;
        }
        m_clock.block(int(std::max<qint64>(1, m_mixer.remainingMs(m_name))));
        const qint64 nowPlayed = m_mixer.playedFrames(m_name);
        if (nowPlayed != played) {
            played = nowPlayed;
            giveUpAt = giveUpTime();
        }
    }
    // The last samples handed over are still in the device's buffer.
    const int latencyMs = m_mixer.outputLatencyMs();
    if (m_generation == generation && latencyMs > 0) {
        m_clock.block(latencyMs);
    }
}

void SoundChannel::stop()
{
    m_mixer.stop(m_name);
}

void SoundChannel::close()
{
    if (m_sound) {
        m_mixer.stop(m_name);
        if (m_sound.stream) {
            m_sound.stream->cancel(); // also when it never played
        }
        m_sound = {};
    }
    m_streamPlayed = false;
    m_durationMs = -1;
    ++m_generation;
}

bool SoundChannel::isPlaying() const
{
    return m_sound && m_mixer.isPlaying(m_name);
}

qint64 SoundChannel::durationMs()
{
    if (m_sound.pcm) {
        return m_sound.pcm->durationMs();
    }
    if (!m_sound.stream) {
        return 0;
    }
    if (m_sound.stream->totalFrames() >= 0) {
        return framesToMs(m_sound.stream->totalFrames());
    }
    if (m_durationMs < 0) {
        m_durationMs = framesToMs(std::max<qint64>(0, m_loader.measureFrames(m_path, m_type)));
    }
    return m_durationMs;
}

} // namespace mireka
