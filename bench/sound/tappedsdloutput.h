#pragma once

#include "sound/audiooutput.h"
#include "sound/audiosource.h"
#include "sound/sdlaudiooutput.h"

#include <QString>

#include <atomic>
#include <chrono>

namespace mireka::bench {

// The SDL output (the device when there is one, else SDL's dummy driver,
// which takes samples at real time like a device), noting when the first
// loud sample after arm() was rendered for it.
class TappedSdlOutput : public AudioOutput, private AudioSource
{
public:
    using SteadyClock = std::chrono::steady_clock;

    explicit TappedSdlOutput(SdlAudioOutput::Opening opening = SdlAudioOutput::Opening::AtStart)
        : m_inner(256, opening)
    {
    }

    bool start(AudioSource *source) override;
    void stop() override;
    int latencyMs() const override { return m_inner.latencyMs(); }
    bool waitUntilOpen() override { return m_inner.waitUntilOpen(); }
    void prepare() override { m_inner.prepare(); }
    void resume() override { m_inner.resume(); }
    QString driverName() { return m_inner.driverName(); }
    bool isDeviceOpen() const { return m_inner.isDeviceOpen(); }

    void arm();
    // When the first loud sample after arm() was rendered; false when none
    // came within timeout.
    bool waitForLoud(SteadyClock::time_point &at, std::chrono::milliseconds timeout);

private:
    void render(float *out, int frames) override;
    bool isIdle() const override { return m_source->isIdle(); }

    SdlAudioOutput m_inner;
    AudioSource *m_source = nullptr;
    std::atomic<bool> m_armed{false};
    std::atomic<SteadyClock::rep> m_loudAt{0};
};

} // namespace mireka::bench
