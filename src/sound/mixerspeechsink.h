#pragma once

#include "speechaudiosink.h"

#include <QString>

namespace mireka {

class Mixer;

// The speech engine's output on the mixer: each announcement plays on one
// voice of its own ("speech" unless told), beside the sound channels, so a
// pre-broadcast sound and the speech can overlap and a cancel silences the
// speech at once without touching the sounds.
class MixerSpeechSink : public SpeechAudioSink
{
public:
    explicit MixerSpeechSink(Mixer &mixer, const QString &voice = QStringLiteral("speech"));

    void play(std::vector<qint16> samples, int sampleRate) override;
    void append(std::vector<qint16> samples, int sampleRate) override;
    void stop() override;
    bool isPlaying() const override;

private:
    Mixer &m_mixer;
    QString m_voice;
};

} // namespace mireka
