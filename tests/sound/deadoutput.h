#pragma once

#include "sound/audiooutput.h"

namespace mireka::test {

// An audio output that never starts, as where there is no sound device.
class DeadOutput : public AudioOutput
{
public:
    bool start(AudioSource *) override { return false; }
    void stop() override {}
    int latencyMs() const override { return 0; }
};

} // namespace mireka::test
