#pragma once

#include "audiooutput.h"

#include <QString>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace mireka {

class SdlLibrary;

// The sound device through SDL2: one device, opened with a callback and a
// small buffer so that a sound starts within a few milliseconds. Where no
// device opens, SDL's dummy driver takes its place: silent, but it consumes
// samples at real time, so the timing of the program stays the same.
//
// The device is opened on a thread of the output's own, started with it,
// so that the program's start-up never waits for the sound system (SDL2
// itself is loaded there, and finding that no device opens takes a tenth of
// a second); the first sound waits for it, if it is not open by then. While
// the source is idle the device is closed, since SDL's audio thread wakes
// every buffer even while paused, and a sound opens it again (a fraction of
// a millisecond; a sound asked for while SDL is closing it, some 15 ms, waits
// for the close). Opened WhenWanted, the thread (and with it SDL and the
// sound system's libraries) starts only at prepare() or at the first sound,
// for a program that may run without ever making one. What plays, and when
// the source counts as idle, is the source's matter.
class SdlAudioOutput : public AudioOutput
{
public:
    enum class Opening {
        AtStart,
        WhenWanted
    };

    // bufferFrames: the device buffer asked for (256 frames = 5.3 ms).
    explicit SdlAudioOutput(int bufferFrames = 256, Opening opening = Opening::AtStart);
    // Stops (out of line, where SdlLibrary is complete).
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput &) = delete;
    SdlAudioOutput &operator=(const SdlAudioOutput &) = delete;

    bool start(AudioSource *source) override;
    void stop() override;
    int latencyMs() const override;
    bool waitUntilOpen() override;
    void prepare() override;
    void resume() override;

    // The SDL driver in use ("pulseaudio", "alsa", "dummy", "disk" ...),
    // empty before start() or when none started; waits for the device
    // being opened.
    QString driverName();
    // True while the device is open or being closed (it is closed while the
    // source is idle); for inspection.
    bool isDeviceOpen() const;
    // True once the output's thread has been started; for inspection.
    bool isLaunched() const;

private:
    static void callback(void *userdata, unsigned char *stream, int len);
    // The output's thread: opens the device, then closes and opens it again
    // as the source goes idle and has sound again, until stop().
    void run();
    // Opens and starts the device on the driver set up; false when none.
    bool openDevice();
    // Loads SDL, sets up its audio and opens the device, falling back to
    // the dummy driver; false when not even that opens.
    bool openFirstDevice();
    // Starts the output's thread if start() left it for later; with m_mutex
    // held.
    void launchLocked();

    const int m_bufferFrames;
    const Opening m_openingMode;
    AudioSource *m_source = nullptr;
    // Only the output's thread touches these three.
    std::unique_ptr<const SdlLibrary> m_sdl;
    unsigned m_device = 0;
    bool m_subsystemUp = false;
    std::atomic<int> m_obtainedFrames{0};
    // The callback has asked for the close since it last saw sound.
    std::atomic<bool> m_idleSeen{false};

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_deferred = false; // started, the thread not yet launched
    bool m_opening = false; // the first open is under way
    bool m_available = false; // a device opened (a silent one maybe)
    bool m_open = false; // it is open now
    bool m_closing = false; // it is being closed
    bool m_closeAsked = false; // the source went idle
    bool m_openAsked = false; // it has sound again
    bool m_stopping = false;
    QString m_driver;
    std::thread m_thread;
};

} // namespace mireka
