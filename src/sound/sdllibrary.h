#pragma once

#include <SDL.h>

#include <memory>

namespace mireka {

// SDL2, opened at run time (the Debian library, by its soname) by the sound
// output's own thread rather than linked: SDL brings the X11 extension,
// Wayland, libdecor and DRM libraries with it, several milliseconds and
// megabytes that the program's start-up need not wait for. The few audio
// functions the output calls are looked up once, with SDL's header giving
// their types; the members carry the C names. Where the library or one of
// them is missing, load() gives null and the program has no sound output,
// as where no driver starts. Using them is SdlAudioOutput's matter.
class SdlLibrary
{
public:
    static std::unique_ptr<const SdlLibrary> load();

    static constexpr const char *FileName = "libSDL2-2.0.so.0";

    decltype(&::SDL_SetHint) SDL_SetHint = nullptr;
    decltype(&::SDL_SetHintWithPriority) SDL_SetHintWithPriority = nullptr;
    decltype(&::SDL_ResetHint) SDL_ResetHint = nullptr;
    decltype(&::SDL_InitSubSystem) SDL_InitSubSystem = nullptr;
    decltype(&::SDL_QuitSubSystem) SDL_QuitSubSystem = nullptr;
    decltype(&::SDL_OpenAudioDevice) SDL_OpenAudioDevice = nullptr;
    decltype(&::SDL_CloseAudioDevice) SDL_CloseAudioDevice = nullptr;
    decltype(&::SDL_PauseAudioDevice) SDL_PauseAudioDevice = nullptr;
    decltype(&::SDL_GetCurrentAudioDriver) SDL_GetCurrentAudioDriver = nullptr;
    decltype(&::SDL_TLSCleanup) SDL_TLSCleanup = nullptr;

private:
    SdlLibrary() = default;
};

} // namespace mireka
