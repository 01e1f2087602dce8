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
    // started at all; the caller then simply has no sound.
    virtual bool start(AudioSource *source) = 0;
    // Stops pulling; when it returns, source is no longer called.
    virtual void stop() = 0;
    // How long a sample takes from render() to being heard, in milliseconds.
    virtual int latencyMs() const = 0;
};

} // namespace mireka
