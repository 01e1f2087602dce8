#pragma once

namespace mireka {

// What an audio output pulls its samples from: the mixer. render() may be
// called on the output's own thread and must then neither block long nor
// allocate.
class AudioSource
{
public:
    virtual ~AudioSource() = default;

    // Fills frames frames of interleaved 48 kHz stereo floats.
    virtual void render(float *out, int frames) = 0;
    // For an output not bound to real time (the recorder), before each
    // render(): waits until the next frames frames of every sound are
    // decoded, as they would have been in time for a device. A device's
    // output never calls it.
    virtual void waitUntilReady(int frames) { (void)frames; }
    // True once render() has given nothing but silence for a while and will
    // go on doing so until the source has sound again, when it calls its
    // output's AudioOutput::resume(): meanwhile the output may stop pulling
    // (and a device stop waking up). Read on the output's thread after
    // render().
    virtual bool isIdle() const { return false; }
};

} // namespace mireka
