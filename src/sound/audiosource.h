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
};

} // namespace mireka
