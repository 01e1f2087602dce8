// Fuzzes the wave and MPEG audio decoder (libsndfile) played as the mixer
// plays it, through a SoundStream: any file must be refused or decode
// without a fault of memory or arithmetic; the stream never holds more than
// its bound ahead of playing; a sound kept whole is what was played; and
// what plays is no longer than the file says.
//
// The input: a mode byte (bit 0: opened as a wave channel's sound, so RIFF
// WAVE only; otherwise as an MPEG channel's, any format by content), then
// the file.
#include "fuzzrequire.h"
#include "sound/sndfiledecoder.h"
#include "sound/sndfilelibrary.h"
#include "sound/soundstream.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <vector>

using namespace mireka;

namespace {

// Enough for any part of a small file to show; the rest is cut.
constexpr qint64 MaxPlayedFrames = qint64(PcmBuffer::SampleRate) * 30;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static QTemporaryDir dir;
    static const std::shared_ptr<const SndfileLibrary> library = SndfileLibrary::load();
    FUZZ_REQUIRE(dir.isValid() && library);
    if (size == 0) {
        return 0;
    }
    const bool requireWave = (data[0] & 1) != 0;
    const QString path =
        QDir(dir.path()).filePath(requireWave ? QStringLiteral("sound.wav") : QStringLiteral("sound.mp3"));
    {
        QFile file(path);
        FUZZ_REQUIRE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)
                     && file.write(reinterpret_cast<const char *>(data + 1), qint64(size - 1)) == qint64(size - 1));
    }
    std::unique_ptr<SndfileDecoder> decoder = SndfileDecoder::open(library, path, requireWave);
    if (!decoder) {
        return 0;
    }
    const qint64 total = decoder->totalFrames();
    SoundStream stream(std::move(decoder));
    FUZZ_REQUIRE(stream.totalFrames() == total);
    std::vector<qint16> played;
    std::vector<qint16> buffer(std::size_t(PcmBuffer::SampleRate / 10) * PcmBuffer::Channels);
    bool cut = false;
    while (!stream.isAtEnd()) {
        const SoundStream::Fill fill = stream.fill();
        FUZZ_REQUIRE(fill != SoundStream::Fill::Waiting);
        const qint64 n = stream.read(buffer.data(), PcmBuffer::SampleRate / 10);
        played.insert(played.end(), buffer.begin(), buffer.begin() + n * PcmBuffer::Channels);
        if (qint64(played.size()) / PcmBuffer::Channels >= MaxPlayedFrames) {
            stream.cancel();
            cut = true;
        }
        if (fill == SoundStream::Fill::Done && n == 0) {
            FUZZ_REQUIRE(stream.isAtEnd());
        }
    }
    const qint64 frames = qint64(played.size()) / PcmBuffer::Channels;
    FUZZ_REQUIRE(stream.framesRead() == frames);
    // At most two seconds ahead, besides the part made last (a second).
    FUZZ_REQUIRE(stream.peakAheadFrames()
                 <= SoundStream::AheadFrames + PcmBuffer::SampleRate + PcmBuffer::SampleRate / 10);
    FUZZ_REQUIRE(stream.peakWholeFrames() <= SoundStream::MaxWholeFrames);
    if (total >= 0) {
        FUZZ_REQUIRE(frames <= total);
    }
    if (const std::shared_ptr<const PcmBuffer> whole = stream.whole()) {
        // Decoded to its end before playing was cut, or played whole.
        const std::vector<qint16> &all = whole->samples();
        FUZZ_REQUIRE(cut ? all.size() >= played.size() && std::equal(played.begin(), played.end(), all.begin())
                         : all == played);
    }
    return 0;
}
