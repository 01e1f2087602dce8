#include "sdlaudiooutput.h"

#include "audiosource.h"
#include "pcmbuffer.h"

#include <SDL.h>

namespace mireka {

SdlAudioOutput::SdlAudioOutput(int bufferFrames)
    : m_bufferFrames(bufferFrames)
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
}

bool SdlAudioOutput::openDevice()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return false;
    }
    m_subsystemUp = true;
    SDL_AudioSpec want{};
    want.freq = PcmBuffer::SampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = PcmBuffer::Channels;
    want.samples = Uint16(m_bufferFrames);
    want.callback = &SdlAudioOutput::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No format change allowed: SDL converts to the device, so the callback
    // always sees the mixer's format.
    m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (m_device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_subsystemUp = false;
        return false;
    }
    m_obtainedFrames = have.samples;
    m_driver = QString::fromUtf8(SDL_GetCurrentAudioDriver());
    return true;
}

bool SdlAudioOutput::start(AudioSource *source)
{
    stop();
    if (!source) {
        return false;
    }
    m_source = source;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Mireka");
    if (!openDevice()) {
        // No usable device: keep the timing with the silent dummy driver.
        // Override: the environment's driver choice would win over a hint.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        const bool opened = openDevice();
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        if (!opened) {
            m_source = nullptr;
            return false;
        }
    }
    SDL_PauseAudioDevice(m_device, 0);
    return true;
}

void SdlAudioOutput::stop()
{
    if (m_device != 0) {
        // Closing waits for a running callback, so the source is free after.
        SDL_CloseAudioDevice(m_device);
        m_device = 0;
    }
    if (m_subsystemUp) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_subsystemUp = false;
    }
    m_source = nullptr;
    m_driver.clear();
}

int SdlAudioOutput::latencyMs() const
{
    return m_obtainedFrames * 1000 / PcmBuffer::SampleRate;
}

} // namespace mireka
