#pragma once

#include "audiosource.h"
#include "pcmbuffer.h"

#include <QString>

#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace mireka {

class AudioOutput;

// Mixes named voices into one audio output. A voice plays one PCM buffer
// (or a queue of them) from its start; playing a voice again replaces what
// it held, so a voice is a channel on which a newer sound cuts off an older
// one, while different voices sound together. The sound channels use the
// voices "S1" to "S4"; the speech uses its own. Calls come from the user
// interface thread; render() runs on the output's thread.
class Mixer : public AudioSource
{
public:
    // Starts output with this mixer as its source; stops it on destruction,
    // so output must outlive the mixer.
    explicit Mixer(AudioOutput &output);
    ~Mixer() override;
    Mixer(const Mixer &) = delete;
    Mixer &operator=(const Mixer &) = delete;

    // False when the output could not be started: nothing is heard, and
    // play() and append() do nothing.
    bool hasOutput() const { return m_started; }
    int outputLatencyMs() const;

    // Plays pcm on voice from its first sample, stopping whatever the voice
    // played before. A null or empty buffer just stops the voice.
    void play(const QString &voice, std::shared_ptr<const PcmBuffer> pcm);
    // Queues pcm after what the voice still has to play, or starts it when
    // the voice is idle; for sound produced piece by piece.
    void append(const QString &voice, std::shared_ptr<const PcmBuffer> pcm);
    // Silences the voice at once (from the next rendered sample).
    void stop(const QString &voice);
    void stopAll();

    // True while the voice has samples not yet handed to the output.
    bool isPlaying(const QString &voice) const;
    qint64 remainingFrames(const QString &voice) const;
    // remainingFrames as milliseconds, rounded up.
    qint64 remainingMs(const QString &voice) const;

    void render(float *out, int frames) override;

private:
    using Segments = std::vector<std::shared_ptr<const PcmBuffer>>;
    struct Voice
    {
        Segments segments;
        size_t current = 0;   // segment being played
        qint64 position = 0;  // next frame of that segment
    };
    static qint64 remaining(const Voice &voice);

    AudioOutput &m_output;
    bool m_started = false;
    mutable std::mutex m_mutex;
    std::map<QString, Voice> m_voices;
};

} // namespace mireka
