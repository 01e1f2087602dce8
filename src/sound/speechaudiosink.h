#pragma once

#include <QtGlobal>

#include <vector>

namespace mireka {

// Where the speech engine sends the voice it has synthesised: the sound
// mixer implements it, so that speech shares the output with the sound
// channels and a cancel stops the voice at once. The engine synthesises a
// whole announcement before handing it over; the sink only plays it.
class SpeechAudioSink
{
public:
    virtual ~SpeechAudioSink() = default;

    // Starts playing mono signed 16-bit samples at sampleRate Hz and returns
    // at once. A voice still playing is cut off by the new one.
    virtual void play(std::vector<qint16> samples, int sampleRate) = 0;
    // Stops the voice at once; nothing when none plays.
    virtual void stop() = 0;
    // True while a voice given to play() is still sounding.
    virtual bool isPlaying() const = 0;
};

} // namespace mireka
