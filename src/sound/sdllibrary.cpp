/*
 * Opens the library and fills the function pointers of a new object, which is handed over only
 * when every lookup succeeded.
 */
#include "sdllibrary.h"

#include "platform/sharedlibrary.h"

namespace mireka {

std::unique_ptr<const SdlLibrary> SdlLibrary::load()
{
    SharedLibrary library(QString::fromLatin1(FileName));
    if (!library.open()) {
        return nullptr;
    }
    std::unique_ptr<SdlLibrary> lib(new SdlLibrary);
// One name gives both the symbol looked up and the member filled, so the two cannot drift apart.
#define MIREKA_RESOLVE(name) library.resolve(#name, lib->name)
    const bool all = MIREKA_RESOLVE(SDL_SetHint) && MIREKA_RESOLVE(SDL_SetHintWithPriority)
        && MIREKA_RESOLVE(SDL_ResetHint) && MIREKA_RESOLVE(SDL_InitSubSystem) && MIREKA_RESOLVE(SDL_QuitSubSystem)
        && MIREKA_RESOLVE(SDL_OpenAudioDevice) && MIREKA_RESOLVE(SDL_CloseAudioDevice)
        && MIREKA_RESOLVE(SDL_PauseAudioDevice) && MIREKA_RESOLVE(SDL_GetCurrentAudioDriver)
        && MIREKA_RESOLVE(SDL_TLSCleanup);
#undef MIREKA_RESOLVE
    if (!all) {
        return nullptr;
    }
    return lib;
}

} // namespace mireka
