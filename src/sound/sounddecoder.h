#pragma once

#include "pcmbuffer.h"

#include <functional>
#include <optional>

namespace mireka {

// A sound file decoded part by part into the mixer's format, so that it can
// play while the rest is still being decoded (SoundStream) and never needs
// to be held whole. The wave and MPEG decoder (SndfileDecoder) and the MIDI
// renderer (MidiDecoder) are the kinds; where the parts go is left to the
// caller.
class SoundDecoder
{
public:
    enum class Status {
        More, // part holds the next part (maybe none); call again
        Wait, // nothing yet (the MIDI synthesiser is still loading); call again later
        End, // part holds the last part (maybe none)
        Failed, // the file cannot be decoded further; part holds nothing
    };

    virtual ~SoundDecoder() = default;

    // Decodes the next part into part (replacing what it held). The first
    // part is short (about 0.1 s), so that playing starts at once; later
    // ones are about a second at most.
    virtual Status next(PcmBuffer &part) = 0;
    // Blocks until next() no longer answers Wait; for decoding outside a
    // stream, where waiting is allowed.
    virtual void waitUntilReady() {}
    // The length of the whole sound in frames when the file tells it before
    // decoding (a wave file); -1 when only decoding to the end finds it.
    virtual qint64 totalFrames() const { return -1; }
};

// Runs the decoder to its end, waiting where it must, and hands every part
// to take, in order, until take answers false; false when the decoder
// failed.
bool decodeToEnd(SoundDecoder &decoder, const std::function<bool(const PcmBuffer &part)> &take);

// The rest of the sound, whole, cut after maxFrames; empty when the decoder
// failed. When given, sink gets every part as it comes.
std::optional<PcmBuffer> decodeAll(SoundDecoder &decoder, qint64 maxFrames, const PcmSink &sink = {});

} // namespace mireka
