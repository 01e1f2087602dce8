/*
 * Passes speech samples on to one voice of the mixer, wrapping each block in a PcmBuffer first;
 * play() replaces what the voice held, while append() queues behind it.
 */
#include "mixerspeechsink.h"

#include "mixer.h"
#include "pcmbuffer.h"

namespace mireka {

MixerSpeechSink::MixerSpeechSink(Mixer &mixer, const QString &voice)
    : m_mixer(mixer)
    , m_voice(voice)
{
}

namespace {

// Shared by play() and append(), so that a block queued later is converted the same way as the one
// it follows.
std::shared_ptr<const PcmBuffer> mixerPcm(const std::vector<qint16> &samples, int sampleRate)
{
    return std::make_shared<const PcmBuffer>(
        PcmBuffer::fromInt16(samples.data(), qint64(samples.size()), 1, sampleRate));
}

} // namespace

void MixerSpeechSink::play(std::vector<qint16> samples, int sampleRate)
{
    m_mixer.play(m_voice, mixerPcm(samples, sampleRate));
}

void MixerSpeechSink::append(std::vector<qint16> samples, int sampleRate)
{
    m_mixer.append(m_voice, mixerPcm(samples, sampleRate));
}

void MixerSpeechSink::stop()
{
    m_mixer.stop(m_voice);
}

bool MixerSpeechSink::isPlaying() const
{
    return m_mixer.isPlaying(m_voice);
}

} // namespace mireka
