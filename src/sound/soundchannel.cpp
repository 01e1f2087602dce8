#include "soundchannel.h"

#include "mixer.h"
#include "soundloader.h"

#include "reslib/clock.h"

#include <algorithm>

namespace mireka {

namespace {

// A blocking play gives up this long after the sound should have ended, in
// case the output stopped taking samples.
constexpr qint64 StallMarginMs = 1000;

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
    m_pcm = m_loader.open(path, type);
    ++m_generation;
    return m_pcm != nullptr;
}

bool SoundChannel::openAndPlay(const QString &path, SoundType type)
{
    close();
    bool first = true;
    m_pcm = m_loader.open(path, type, [&](const std::shared_ptr<const PcmBuffer> &part) {
        if (first) {
            m_mixer.play(m_name, part);
            first = false;
        } else {
            m_mixer.append(m_name, part);
        }
    });
    ++m_generation;
    if (!m_pcm) {
        m_mixer.stop(m_name); // a file that failed after its first parts
        return false;
    }
    return true;
}

void SoundChannel::play(bool wait)
{
    if (!m_pcm) {
        return;
    }
    m_mixer.play(m_name, m_pcm);
    if (wait) {
        waitForEnd();
    }
}

void SoundChannel::waitForEnd()
{
    if (!m_pcm) {
        return;
    }
    const quint64 generation = m_generation;
    if (!m_mixer.hasOutput()) {
        // Nothing consumes samples: keep the time the sound would take.
        m_clock.block(int(m_pcm->durationMs()));
        return;
    }
    const qint64 giveUpAt = m_clock.elapsedMs() + m_mixer.remainingMs(m_name) + StallMarginMs;
    while (m_generation == generation && m_mixer.isPlaying(m_name) && m_clock.elapsedMs() < giveUpAt) {
        m_clock.block(int(std::max<qint64>(1, m_mixer.remainingMs(m_name))));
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
    if (m_pcm) {
        m_mixer.stop(m_name);
        m_pcm.reset();
    }
    ++m_generation;
}

bool SoundChannel::isPlaying() const
{
    return m_pcm && m_mixer.isPlaying(m_name);
}

} // namespace mireka
