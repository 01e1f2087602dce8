#pragma once

#include "audiosource.h"
#include "pcmbuffer.h"

#include <QString>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace mireka {

class AudioOutput;
class SoundStream;

// Mixes named voices into one audio output. A voice plays one PCM buffer (or
// a queue of them) or one stream decoded while it plays, from its start;
// playing a voice again replaces what it held, so a voice is a channel on
// which a newer sound cuts off an older one, while different voices sound
// together. A sound cut off fades out over a few milliseconds instead of
// stopping dead (a click), and where voices together go beyond -3 dBFS a
// soft limiter bends them below full scale instead of clipping them flat;
// a sound below that passes unchanged. The sound channels use the voices
// "S1" to "S4"; the speech uses its own. After a second with nothing to play
// the mixer counts as idle (isIdle()), so that the output may stop pulling,
// and the next sound resumes it. Calls come from the user interface thread
// (the speech sink's from its worker too); render() runs on the output's
// thread.
class Mixer : public AudioSource
{
public:
    // A cut-off fades out over this many frames (3 ms).
    static constexpr int FadeFrames = PcmBuffer::SampleRate * 3 / 1000;
    // Below this level (-3 dBFS) the mix passes the limiter unchanged.
    static constexpr float LimiterKnee = 0.70794578f;
    // After this much silence (1 s) the mixer is idle: long enough that key
    // and step sounds in a row keep the device running, short enough that
    // an idle program is soon silent for good.
    static constexpr qint64 IdleFrames = PcmBuffer::SampleRate;

    // Starts output with this mixer as its source; stops it on destruction,
    // so output must outlive the mixer. idleFrames: the silence after which
    // the mixer is idle.
    explicit Mixer(AudioOutput &output, qint64 idleFrames = IdleFrames);
    ~Mixer() override;
    Mixer(const Mixer &) = delete;
    Mixer &operator=(const Mixer &) = delete;

    // False when the output could not be started: nothing is heard, and
    // play() and append() do nothing. Waits for a device still being opened.
    bool hasOutput() const;
    int outputLatencyMs() const;
    // A sound may come soon: the output gets ready for it (AudioOutput::
    // prepare()).
    void prepareOutput();

    // Plays pcm on voice from its first sample, cutting off whatever the
    // voice played before. A null or empty buffer just cuts the voice off.
    void play(const QString &voice, std::shared_ptr<const PcmBuffer> pcm);
    // Plays the stream on voice as it is decoded, cutting off what the voice
    // played before; a cut-off stream is cancelled.
    void play(const QString &voice, std::shared_ptr<SoundStream> stream);
    // Queues pcm after what the voice still has to play, or starts it when
    // the voice is idle; for sound produced piece by piece. A stream the
    // voice plays is cut off first.
    void append(const QString &voice, std::shared_ptr<const PcmBuffer> pcm);
    // Cuts the voice off: it counts as silent at once and fades out within
    // FadeFrames.
    void stop(const QString &voice);
    void stopAll();

    // True while the voice has samples not yet handed to the output (for a
    // stream: until it is decoded to its end and all handed over).
    bool isPlaying(const QString &voice) const;
    // Exact for buffers and streams of known length; for a stream whose
    // length is not known yet, what it has decoded.
    qint64 remainingFrames(const QString &voice) const;
    // remainingFrames as milliseconds, rounded up.
    qint64 remainingMs(const QString &voice) const;
    // Frames of the voice's sound handed to the output so far.
    qint64 playedFrames(const QString &voice) const;

    void render(float *out, int frames) override;
    void waitUntilReady(int frames) override;
    bool isIdle() const override { return m_idle.load(); }

    // The limiter's curve: x itself up to LimiterKnee in magnitude, above it
    // rising ever more slowly towards full scale, which it reaches only for
    // hundreds of times full scale.
    static float softLimit(float x);

private:
    using Segments = std::vector<std::shared_ptr<const PcmBuffer>>;
    struct Voice {
        Segments segments;
        size_t current = 0; // segment being played
        qint64 position = 0; // next frame of that segment
        std::shared_ptr<SoundStream> stream; // instead of segments
        qint64 played = 0;
    };
    struct Fade {
        Voice voice;
        int done = 0; // frames of the fade rendered
    };
    // Rendered in pieces of at most this many frames.
    static constexpr int Piece = 256;

    static qint64 remaining(const Voice &voice);
    static bool sounding(const Voice &voice);
    // Moves what voice still has to play into a fade; with m_mutex held.
    // What is let go goes into gone, to be released outside the lock.
    void cutLocked(Voice &voice, std::vector<Fade> &gone);
    // Drops finished fades and ended streams into gone; with m_mutex held.
    void sweepLocked(std::vector<Fade> &gone);
    // Adds up to frames frames of voice to out, from fade frame fadeAt on
    // when fading (-1: not fading); the number of frames it had.
    static int mixVoice(Voice &voice, float *out, int frames, int fadeAt);
    // append() under the lock.
    void queueSegment(const QString &voice, std::shared_ptr<const PcmBuffer> pcm);
    // A sound was added: not idle any more; with m_mutex held.
    void wakeLocked();

    AudioOutput &m_output;
    const qint64 m_idleFrames;
    bool m_started = false;
    mutable std::mutex m_mutex;
    std::map<QString, Voice> m_voices;
    std::vector<Fade> m_fades;
    qint64 m_silentFrames = 0; // rendered since the last sound ended
    std::atomic<bool> m_idle{false};
};

} // namespace mireka
