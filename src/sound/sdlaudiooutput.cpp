#include "sdlaudiooutput.h"

#include "audiosource.h"
#include "pcmbuffer.h"
#include "sdllibrary.h"

namespace mireka {

SdlAudioOutput::SdlAudioOutput(int bufferFrames, Opening opening)
    : m_bufferFrames(bufferFrames)
    , m_openingMode(opening)
{
}

SdlAudioOutput::~SdlAudioOutput()
{
    stop();
}

void SdlAudioOutput::callback(void *userdata, unsigned char *stream, int len)
{
    auto *self = static_cast<SdlAudioOutput *>(userdata);
    const int frames = len / int(sizeof(float) * PcmBuffer::Channels);
    self->m_source->render(reinterpret_cast<float *>(stream), frames);
    if (!self->m_source->isIdle()) {
        self->m_idleSeen.store(false, std::memory_order_relaxed);
    } else if (!self->m_idleSeen.exchange(true)) {
        // Once per idle spell: the output's thread closes the device.
        {
            const std::lock_guard lock(self->m_mutex);
            self->m_closeAsked = true;
        }
        self->m_changed.notify_all();
    }
}

bool SdlAudioOutput::openDevice()
{
    SDL_AudioSpec want{};
    want.freq = PcmBuffer::SampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = PcmBuffer::Channels;
    want.samples = Uint16(m_bufferFrames);
    want.callback = &SdlAudioOutput::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    m_idleSeen.store(false);
    // No format change allowed: SDL converts to the device, so the callback
    // always sees the mixer's format.
    m_device = m_sdl->SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (m_device == 0) {
        return false;
    }
    m_obtainedFrames.store(have.samples);
    m_sdl->SDL_PauseAudioDevice(m_device, 0);
    return true;
}

bool SdlAudioOutput::openFirstDevice()
{
    m_sdl = SdlLibrary::load();
    if (!m_sdl) {
        return false;
    }
    m_sdl->SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    m_sdl->SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Mireka");
    const auto tryDriver = [this] {
        if (m_sdl->SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            return false;
        }
        if (openDevice()) {
            m_subsystemUp = true;
            return true;
        }
        m_sdl->SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    };
    if (tryDriver()) {
        return true;
    }
    // No usable device: keep the timing with the silent dummy driver.
    // Override: the environment's driver choice would win over a hint.
    m_sdl->SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    const bool opened = tryDriver();
    m_sdl->SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    return opened;
}

void SdlAudioOutput::run()
{
    const bool opened = openFirstDevice();
    std::unique_lock lock(m_mutex);
    m_opening = false;
    m_available = opened;
    m_open = opened;
    m_driver = opened ? QString::fromUtf8(m_sdl->SDL_GetCurrentAudioDriver()) : QString();
    m_changed.notify_all();
    while (opened && !m_stopping) {
        if (m_open && m_closeAsked) {
            m_closeAsked = false;
            // A sound that came since the callback asked keeps it open.
            if (!m_source->isIdle()) {
                continue;
            }
            m_open = false;
            m_closing = true;
            lock.unlock();
            // Closing waits for a running callback, so none runs after. It
            // takes SDL two buffers and more (it lets the device drain); a
            // sound asked for meanwhile opens the device again after it.
            m_sdl->SDL_CloseAudioDevice(m_device);
            m_device = 0;
            lock.lock();
            m_closing = false;
        } else if (!m_open && m_openAsked) {
            m_openAsked = false;
            lock.unlock();
            // The driver found at the start is the one still set up. Should
            // the device have gone, sound is lost until the next play.
            const bool reopened = openDevice();
            lock.lock();
            m_open = reopened;
        } else {
            m_changed.wait(lock);
        }
    }
    m_open = false;
    lock.unlock();
    if (m_device != 0) {
        m_sdl->SDL_CloseAudioDevice(m_device);
        m_device = 0;
    }
    if (m_subsystemUp) {
        m_sdl->SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_subsystemUp = false;
    }
    // SDL keeps per-thread data (its error text) for every thread that calls
    // it; this thread is not one of SDL's own, so SDL would not free it.
    if (m_sdl) {
        m_sdl->SDL_TLSCleanup();
    }
}

bool SdlAudioOutput::start(AudioSource *source)
{
    stop();
    if (!source) {
        return false;
    }
    m_source = source;
    const std::lock_guard lock(m_mutex);
    m_available = false;
    m_closeAsked = false;
    m_openAsked = false;
    m_stopping = false;
    m_deferred = true;
    if (m_openingMode == Opening::AtStart) {
        launchLocked();
    }
    return true;
}

void SdlAudioOutput::launchLocked()
{
    if (!m_deferred) {
        return;
    }
    m_deferred = false;
    m_opening = true;
    m_thread = std::thread(&SdlAudioOutput::run, this);
}

void SdlAudioOutput::prepare()
{
    const std::lock_guard lock(m_mutex);
    launchLocked();
}

bool SdlAudioOutput::isLaunched() const
{
    const std::lock_guard lock(m_mutex);
    return m_thread.joinable();
}

void SdlAudioOutput::stop()
{
    {
        const std::lock_guard lock(m_mutex);
        m_deferred = false;
    }
    if (!m_thread.joinable()) {
        m_source = nullptr;
        return;
    }
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_thread.join();
    const std::lock_guard lock(m_mutex);
    m_source = nullptr;
    m_available = false;
    m_driver.clear();
}

bool SdlAudioOutput::waitUntilOpen()
{
    std::unique_lock lock(m_mutex);
    launchLocked();
    m_changed.wait(lock, [this] { return !m_opening; });
    return m_available;
}

void SdlAudioOutput::resume()
{
    {
        const std::lock_guard lock(m_mutex);
        launchLocked();
        if (m_open || !m_available || m_opening) {
            return;
        }
        m_openAsked = true;
    }
    m_changed.notify_all();
}

QString SdlAudioOutput::driverName()
{
    waitUntilOpen();
    const std::lock_guard lock(m_mutex);
    return m_driver;
}

bool SdlAudioOutput::isDeviceOpen() const
{
    const std::lock_guard lock(m_mutex);
    return m_open || m_closing;
}

int SdlAudioOutput::latencyMs() const
{
    const int frames = m_obtainedFrames.load();
    return (frames > 0 ? frames : m_bufferFrames) * 1000 / PcmBuffer::SampleRate;
}

} // namespace mireka
