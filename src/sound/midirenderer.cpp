/*
 * Finds the tune in a file and sets up its rendering, which the decoders carry out. openTune()
 * reads the file, standardMidiFile() strips a RIFF wrapper if there is one, and the bytes go to a
 * MidiDecoder together with the shared pool; render() runs such a decoder through decodeAll(). The
 * font path is settled once, in the constructor, so a font installed later is not picked up.
 */
#include "midirenderer.h"

#include "mididecoder.h"
#include "midisynthpool.h"
#include "platform/regularfile.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

namespace mireka {

namespace {

constexpr const char *SoundFontFolder = "/usr/share/sounds/sf2";

// A standard MIDI file starts with an MThd chunk of at least 6 bytes (format,
// track count, division), followed by its tracks.
bool isStandardMidiFile(const QByteArray &data)
{
    // 14 is the 8 bytes of chunk name and length plus the 6 of the smallest header, so the reads
    // below stay inside data.
    if (data.size() < 14 || !data.startsWith("MThd")) {
        return false;
    }
    const auto *bytes = reinterpret_cast<const uchar *>(data.constData());
    const quint32 headerLength = qFromBigEndian<quint32>(bytes + 4);
    const quint16 format = qFromBigEndian<quint16>(bytes + 8);
    const quint16 tracks = qFromBigEndian<quint16>(bytes + 10);
    // At least one byte must follow the header chunk. The sum is taken in 64 bits, since a length
    // near 2^32 would wrap in 32.
    return headerLength >= 6 && format <= 2 && tracks >= 1 && qint64(headerLength) + 8 < data.size();
}

} // namespace

MidiRenderer::MidiRenderer(const QString &soundFont)
    : m_pool(std::make_shared<MidiSynthPool>(soundFont.isEmpty() ? defaultSoundFont() : soundFont))
{
}

MidiRenderer::~MidiRenderer() = default;

QString MidiRenderer::defaultSoundFont()
{
    const QDir folder(QString::fromLatin1(SoundFontFolder));
    for (const char *name : {"default-GM.sf2", "TimGM6mb.sf2"}) {
        const QString path = folder.filePath(QString::fromLatin1(name));
        if (QFile::exists(path)) {
            return path;
        }
    }
    const QStringList others = folder.entryList({QStringLiteral("*.sf2")}, QDir::Files, QDir::Name);
    return others.isEmpty() ? QString() : folder.filePath(others.first());
}

QByteArray MidiRenderer::standardMidiFile(const QByteArray &data)
{
    if (isStandardMidiFile(data)) {
        return data;
    }
    // RIFF RMID: "RIFF" size "RMID", then chunks; the tune is the "data" one.
    if (data.size() < 12 || !data.startsWith("RIFF") || data.mid(8, 4) != "RMID") {
        return {};
    }
    qint64 at = 12;
    while (at + 8 <= data.size()) {
        const auto *bytes = reinterpret_cast<const uchar *>(data.constData() + at);
        const qint64 length = qFromLittleEndian<quint32>(bytes + 4);
        if (data.mid(at, 4) == "data") {
            // mid() stops at the end of data, so a chunk length beyond the file yields what is
            // there.
            const QByteArray inner = data.mid(at + 8, length);
            return isStandardMidiFile(inner) ? inner : QByteArray();
        }
        // Chunks are padded to an even length: one of 5 bytes moves at by 8 + 5 + 1 = 14. Even an
        // empty chunk moves it by 8, so the loop ends.
        at += 8 + length + (length & 1);
    }
    return {};
}

void MidiRenderer::warmUp()
{
    m_pool->warmUp();
}

std::unique_ptr<SoundDecoder> MidiRenderer::openTune(const QString &path)
{
    const RegularFile::Content content = RegularFile::read(path, MaxFileBytes);
    if (!content.ok()) {
        return nullptr;
    }
    QByteArray tune = standardMidiFile(content.bytes);
    if (tune.isEmpty()) {
        return nullptr;
    }
    return std::make_unique<MidiDecoder>(std::move(tune), m_pool);
}

std::optional<PcmBuffer> MidiRenderer::render(const QString &path, qint64 maxFrames, const PcmSink &sink)
{
    const std::unique_ptr<SoundDecoder> decoder = openTune(path);
    if (!decoder) {
        return std::nullopt;
    }
    return decodeAll(*decoder, maxFrames, sink);
}

} // namespace mireka
