// Fuzzes the MIDI sounds: the reading of a standard MIDI file (or a RIFF
// RMID file around one) and its rendering with FluidSynth, played as the
// mixer plays it, through a SoundStream. Any file must be refused or render
// without a fault of memory or arithmetic; the stream never holds more than
// its bound ahead of playing; and a sound kept whole is what was played. A
// tune may be long: what plays after a few seconds is cut.
#include "fuzzrequire.h"
#include "sound/midirenderer.h"
#include "sound/sounddecoder.h"
#include "sound/soundstream.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

using namespace mireka;

namespace {

// Rendering is slow: a few seconds show how a tune starts and goes on.
constexpr qint64 MaxPlayedFrames = qint64(PcmBuffer::SampleRate) * 4;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static QTemporaryDir dir;
    static MidiRenderer renderer;
    FUZZ_REQUIRE(dir.isValid() && !MidiRenderer::defaultSoundFont().isEmpty());
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString path = QDir(dir.path()).filePath(QStringLiteral("tune.mid"));
    {
        QFile file(path);
        FUZZ_REQUIRE(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size());
    }
    const QByteArray tune = MidiRenderer::standardMidiFile(bytes);
    FUZZ_REQUIRE(tune.isEmpty() || (tune.startsWith("MThd") && tune.size() <= bytes.size()));
    std::unique_ptr<SoundDecoder> decoder = renderer.openTune(path);
    FUZZ_REQUIRE((decoder != nullptr) == !tune.isEmpty());
    if (!decoder) {
        return 0;
    }
    SoundStream stream(std::move(decoder));
    std::vector<qint16> played;
    std::vector<qint16> buffer(std::size_t(PcmBuffer::SampleRate / 10) * PcmBuffer::Channels);
    bool cut = false;
    bool started = false;
    while (!stream.isAtEnd()) {
        const SoundStream::Fill fill = stream.fill();
        if (fill == SoundStream::Fill::Waiting) {
            // Only until the pool has a synthesiser (the first tune).
            FUZZ_REQUIRE(!started);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        started = true;
        const qint64 n = stream.read(buffer.data(), PcmBuffer::SampleRate / 10);
        played.insert(played.end(), buffer.begin(), buffer.begin() + n * PcmBuffer::Channels);
        if (qint64(played.size()) / PcmBuffer::Channels >= MaxPlayedFrames) {
            stream.cancel();
            cut = true;
        }
    }
    FUZZ_REQUIRE(stream.framesRead() == qint64(played.size()) / PcmBuffer::Channels);
    // Two seconds ahead, besides the part made last: a second, and the last
    // part of a tune also the half second of silence held back until the
    // decoder knows whether the tune goes on.
    FUZZ_REQUIRE(stream.peakAheadFrames() <= SoundStream::AheadFrames + PcmBuffer::SampleRate * 16 / 10);
    FUZZ_REQUIRE(stream.peakWholeFrames() <= SoundStream::MaxWholeFrames);
    if (const std::shared_ptr<const PcmBuffer> whole = stream.whole()) {
        // Decoded to its end before playing was cut, or played whole.
        const std::vector<qint16> &all = whole->samples();
        FUZZ_REQUIRE(cut ? all.size() >= played.size() && std::equal(played.begin(), played.end(), all.begin())
                         : all == played);
    }
    return 0;
}
