#pragma once

#include <QtGlobal>

#include <vector>

namespace mireka {

// Where the speech engine sends the voice it has synthesised: the sound
// mixer implements it, so that speech shares the output with the sound
// channels and a cancel stops the voice at once. The engine hands over an
// announcement piece by piece as it makes them, from the speech worker's
// thread, while the window thread may stop the voice: implementations take
// calls from both.
class SpeechAudioSink
{
public:
    virtual ~SpeechAudioSink() = default;

    // Starts playing mono signed 16-bit samples at sampleRate Hz and returns
    // at once. A voice still playing is cut off by the new one.
    virtual void play(std::vector<qint16> samples, int sampleRate) = 0;
    // Queues the next piece of the same voice after what it still has to
    // play (or starts it when all has been played).
    virtual void append(std::vector<qint16> samples, int sampleRate) = 0;
    // Stops the voice at once; nothing when none plays.
    virtual void stop() = 0;
    // True while a voice given to play() is still sounding.
    virtual bool isPlaying() const = 0;
};

} // namespace mireka
