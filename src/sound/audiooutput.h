#pragma once

namespace mireka {

class AudioSource;

// Where the mixed sound goes: the sound device (SdlAudioOutput) or, in tests
// and benchmarks, a recorder that pulls samples only when told
// (RecordingAudioOutput). The format is always 48 kHz interleaved stereo
// float; converting to what a device wants is the output's matter.
class AudioOutput
{
public:
    virtual ~AudioOutput() = default;

    // Starts pulling from source until stop(). False when no output could be
    // started at all; the caller then simply has no sound. A device may still
    // be opening when it returns (see waitUntilOpen()).
    virtual bool start(AudioSource *source) = 0;
    // Stops pulling; when it returns, source is no longer called.
    virtual void stop() = 0;
    // How long a sample takes from render() to being heard, in milliseconds.
    virtual int latencyMs() const = 0;
    // Waits for a device still being opened after start(); false when none
    // opened at all, so that nothing will be heard.
    virtual bool waitUntilOpen() { return true; }
    // A sound may come soon: an output that opens its device only when
    // wanted begins opening it now, so that the sound need not wait for it.
    // Returns at once.
    virtual void prepare() {}
    // The source has sound again after it was idle (AudioSource::isIdle()):
    // an output that stopped pulling starts again now. Returns at once; any
    // thread.
    virtual void resume() {}
};

} // namespace mireka
