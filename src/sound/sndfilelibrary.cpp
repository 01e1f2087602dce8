/*
 * Opens the shared library by name and fills in the function pointers, all or nothing: one missing
 * symbol gives null, so a caller never gets a half-filled table.
 */
#include "sndfilelibrary.h"

#include "platform/sharedlibrary.h"

namespace mireka {

std::shared_ptr<const SndfileLibrary> SndfileLibrary::load(const char *fileName)
{
    SharedLibrary library(QString::fromLatin1(fileName));
    if (!library.open()) {
        return nullptr;
    }
    std::shared_ptr<SndfileLibrary> lib(new SndfileLibrary);
// The one name gives both the symbol to look up and the member to fill, so they cannot differ.
#define MIREKA_RESOLVE(name) library.resolve(#name, lib->name)
    const bool all = MIREKA_RESOLVE(sf_open_fd) && MIREKA_RESOLVE(sf_close) && MIREKA_RESOLVE(sf_readf_float)
        && MIREKA_RESOLVE(sf_error);
#undef MIREKA_RESOLVE
    if (!all) {
        return nullptr;
    }
    return lib;
}

} // namespace mireka
