#include "midirenderer.h"

#include "reslib/regularfile.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <fluidsynth.h>

#include <cmath>
#include <vector>

namespace mireka {

namespace {

constexpr const char *SoundFontFolder = "/usr/share/sounds/sf2";
// After the last event, notes still ring out; this much more is rendered and
// the silence at its end is trimmed.
constexpr qint64 ReleaseTailFrames = PcmBuffer::SampleRate * 3;
constexpr int Block = 512;
// Below this a rendered sample counts as silence (about -78 dBFS).
constexpr float SilenceLevel = 1.0f / 8192;

void silenceFluidSynthLog()
{
    // FluidSynth prints its complaints about a bad file on the console;
    // failures are silent here, so its messages are dropped.
    static const bool done = [] {
        for (int level = FLUID_PANIC; level <= FLUID_DBG; ++level) {
            fluid_set_log_function(level, nullptr, nullptr);
        }
        return true;
    }();
    Q_UNUSED(done);
}

// A standard MIDI file starts with an MThd chunk of at least 6 bytes (format,
// track count, division), followed by its tracks.
bool isStandardMidiFile(const QByteArray &data)
{
    if (data.size() < 14 || !data.startsWith("MThd")) {
        return false;
    }
    const auto *bytes = reinterpret_cast<const uchar *>(data.constData());
    const quint32 headerLength = qFromBigEndian<quint32>(bytes + 4);
    const quint16 format = qFromBigEndian<quint16>(bytes + 8);
    const quint16 tracks = qFromBigEndian<quint16>(bytes + 10);
    return headerLength >= 6 && format <= 2 && tracks >= 1 && qint64(headerLength) + 8 < data.size();
}

} // namespace

struct MidiRenderer::Engine
{
    fluid_settings_t *settings = nullptr;
    fluid_synth_t *synth = nullptr;

    ~Engine()
    {
        if (synth) {
            delete_fluid_synth(synth);
        }
        if (settings) {
            delete_fluid_settings(settings);
        }
    }
};

MidiRenderer::MidiRenderer(const QString &soundFont)
    : m_soundFont(soundFont)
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
            const QByteArray inner = data.mid(at + 8, length);
            return isStandardMidiFile(inner) ? inner : QByteArray();
        }
        at += 8 + length + (length & 1);
    }
    return {};
}

bool MidiRenderer::ensureEngine()
{
    if (m_engine) {
        return true;
    }
    if (m_failed) {
        return false;
    }
    silenceFluidSynthLog();
    const QString fontPath = m_soundFont.isEmpty() ? defaultSoundFont() : m_soundFont;
    auto engine = std::make_unique<Engine>();
    engine->settings = new_fluid_settings();
    if (!engine->settings || fontPath.isEmpty()) {
        m_failed = true;
        return false;
    }
    fluid_settings_setnum(engine->settings, "synth.sample-rate", PcmBuffer::SampleRate);
    // FluidSynth's own default gain (0.2) is far quieter than usual sound
    // files; 0.8 brings a tune near the level of the sample chimes.
    fluid_settings_setnum(engine->settings, "synth.gain", 0.8);
    // The chorus runs on between renders and would make the same tune come
    // out a little different each time.
    fluid_settings_setint(engine->settings, "synth.chorus.active", 0);
    fluid_settings_setint(engine->settings, "synth.cpu-cores", 1);
    // Rendering offline: the player must follow the rendered samples, not
    // the wall clock, or it never reaches its end.
    fluid_settings_setstr(engine->settings, "player.timing-source", "sample");
    engine->synth = new_fluid_synth(engine->settings);
    if (!engine->synth
        || fluid_synth_sfload(engine->synth, QFile::encodeName(fontPath).constData(), 1) == FLUID_FAILED) {
        m_failed = true;
        return false;
    }
    m_engine = std::move(engine);
    return true;
}

std::optional<PcmBuffer> MidiRenderer::render(const QString &path, qint64 maxFrames, const PcmSink &sink)
{
    const RegularFile::Content content = RegularFile::read(path, MaxFileBytes);
    if (!content.ok()) {
        return std::nullopt;
    }
    const QByteArray tune = standardMidiFile(content.bytes);
    if (tune.isEmpty() || !ensureEngine()) {
        return std::nullopt;
    }
    fluid_synth_t *synth = m_engine->synth;
    fluid_synth_system_reset(synth);
    fluid_player_t *player = new_fluid_player(synth);
    if (!player) {
        return std::nullopt;
    }
    if (fluid_player_add_mem(player, tune.constData(), size_t(tune.size())) != FLUID_OK
        || fluid_player_play(player) != FLUID_OK) {
        delete_fluid_player(player);
        return std::nullopt;
    }

    // Rendered samples wait in pending while they may be the silence at the
    // very end, which is never handed out and is dropped; a longer silence
    // inside the tune goes out once it is longer than HeldSilence.
    constexpr qint64 HeldSilence = PcmBuffer::SampleRate / 2;
    PcmBuffer whole;
    std::vector<float> pending;
    qint64 silentFrames = 0; // at the end of what was rendered
    qint64 partFrames = PcmBuffer::SampleRate / 10; // the first part: 0.1 s
    const auto deliver = [&](qint64 frames) {
        const qint64 kept = std::min<qint64>(frames, maxFrames - whole.frames());
        if (kept > 0) {
            auto part = std::make_shared<const PcmBuffer>(PcmBuffer::fromFloat(pending.data(), kept, 2, PcmBuffer::SampleRate));
            whole.append(*part);
            if (sink) {
                sink(part);
            }
        }
        pending.erase(pending.begin(), pending.begin() + frames * 2);
    };
    bool ok = true;
    const auto renderBlock = [&] {
        const size_t at = pending.size();
        pending.resize(at + Block * 2);
        ok = fluid_synth_write_float(synth, Block, pending.data() + at, 0, 2, pending.data() + at, 1, 2) == FLUID_OK;
        qint64 frame = Block;
        while (frame > 0 && std::fabs(pending[at + size_t(frame) * 2 - 1]) < SilenceLevel
               && std::fabs(pending[at + size_t(frame) * 2 - 2]) < SilenceLevel) {
            --frame;
        }
        silentFrames = frame > 0 ? Block - frame : silentFrames + Block;
        const qint64 ready = qint64(pending.size()) / 2 - std::min(silentFrames, HeldSilence);
        if (ready >= partFrames) {
            deliver(ready);
            partFrames = PcmBuffer::SampleRate;
        }
    };
    const auto rendered = [&] { return whole.frames() + qint64(pending.size()) / 2; };
    // The player reports playing for seconds after its last event; the tune
    // ends at that event's tick (the total is known once the file is loaded).
    const auto playing = [&] {
        const int total = fluid_player_get_total_ticks(player);
        return fluid_player_get_status(player) == FLUID_PLAYER_PLAYING
               && (total <= 0 || fluid_player_get_current_tick(player) < total);
    };
    while (ok && playing() && rendered() < maxFrames) {
        renderBlock();
    }
    fluid_player_stop(player);
    delete_fluid_player(player);
    // The notes still sounding at the end ring out, until a quarter of a
    // second of silence or the longest tail.
    for (qint64 tail = 0; ok && tail < ReleaseTailFrames && rendered() < maxFrames
                          && silentFrames < PcmBuffer::SampleRate / 4;
         tail += Block) {
        renderBlock();
    }
    fluid_synth_system_reset(synth);
    if (!ok) {
        return std::nullopt;
    }
    const qint64 heard = qint64(pending.size()) / 2 - std::min(silentFrames, qint64(pending.size()) / 2);
    deliver(heard);
    return whole;
}

} // namespace mireka
