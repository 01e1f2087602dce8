#pragma once

#include "audiooutput.h"

#include <QString>

namespace mireka {

// The sound device through SDL2: one device, opened with a callback and a
// small buffer so that a sound starts within a few milliseconds. Where no
// device opens, SDL's dummy driver takes its place: silent, but it consumes
// samples at real time, so the timing of the program stays the same.
class SdlAudioOutput : public AudioOutput
{
public:
    // bufferFrames: the device buffer asked for (256 frames = 5.3 ms).
    explicit SdlAudioOutput(int bufferFrames = 256);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput &) = delete;
    SdlAudioOutput &operator=(const SdlAudioOutput &) = delete;

    bool start(AudioSource *source) override;
    void stop() override;
    int latencyMs() const override;

    // The SDL driver in use ("pulseaudio", "alsa", "dummy", "disk" ...),
    // empty before start() or when none started.
    QString driverName() const { return m_driver; }

private:
    static void callback(void *userdata, unsigned char *stream, int len);
    bool openDevice();

    int m_bufferFrames;
    unsigned m_device = 0;
    int m_obtainedFrames = 0;
    bool m_subsystemUp = false;
    AudioSource *m_source = nullptr;
    QString m_driver;
};

} // namespace mireka
