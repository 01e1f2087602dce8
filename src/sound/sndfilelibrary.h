#pragma once

#include <sndfile.h>

#include <memory>

namespace mireka {

// libsndfile, opened at run time (the Debian library, by its soname) when
// the first wave or MPEG sound is wanted rather than linked: it brings its
// codecs with it (FLAC, Vorbis, Opus, LAME, mpg123 ...), which would all be
// mapped and relocated before main although a run may never play a sound.
// The few functions the decoder calls are looked up once, with libsndfile's
// header giving their types; the members carry the C names. Where the
// library or one of them is missing, load() gives null and wave and MPEG
// sounds play nothing, as a file that cannot be opened. Decoding with them
// is SndfileDecoder's matter.
class SndfileLibrary
{
public:
    // The library with every function found; null when it cannot be opened.
    // fileName: another soname, for trying the program without it.
    static std::shared_ptr<const SndfileLibrary> load(const char *fileName = FileName);

    static constexpr const char *FileName = "libsndfile.so.1";

    decltype(&::sf_open_fd) sf_open_fd = nullptr;
    decltype(&::sf_close) sf_close = nullptr;
    decltype(&::sf_readf_float) sf_readf_float = nullptr;
    decltype(&::sf_error) sf_error = nullptr;

private:
    SndfileLibrary() = default;
};

} // namespace mireka
