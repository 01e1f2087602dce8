#include "sound/espeakengine.h"

#include <espeak-ng/speak_lib.h>

#include <mutex>

namespace mireka {

namespace {

// The variants of the base voice offered in the voice dialog; only those
// the installed data holds are listed.
struct VoiceRow {
    const char *suffix;
    const char *label;
};
const VoiceRow voiceRows[] = {
    {"", "標準"},
    {"+m1", "男声 1"},
    {"+m2", "男声 2"},
    {"+m3", "男声 3"},
    {"+m4", "男声 4"},
    {"+f1", "女声 1"},
    {"+f2", "女声 2"},
    {"+f3", "女声 3"},
    {"+f4", "女声 4"},
};

// The library's one state: whoever sets a voice or synthesises holds this.
std::mutex &libraryLock()
{
    static std::mutex lock;
    return lock;
}

// The callback has no context of its own; each synthesis passes its chunk
// sink as the user data of its events. Returning 1 stops the synthesis.
int collect(short *wav, int count, espeak_EVENT *events)
{
    const EspeakEngine::ChunkSink *chunk = nullptr;
    // The list ends with an event of type LIST_TERMINATED.
    for (espeak_EVENT *e = events; e && !chunk; ++e) {
        chunk = static_cast<const EspeakEngine::ChunkSink *>(e->user_data);
        if (e->type == espeakEVENT_LIST_TERMINATED) {
            break;
        }
    }
    if (chunk && wav && count > 0 && !(*chunk)(wav, count)) {
        return 1;
    }
    return 0;
}

// Starts the library once per process; its sample rate, or 0 when it cannot
// start. DONT_EXIT: without its data the library would end the process.
int librarySampleRate()
{
    static const int rate = [] {
        const std::lock_guard lock(libraryLock());
        const int r = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
        if (r <= 0) {
            return 0;
        }
        espeak_SetSynthCallback(collect);
        return r;
    }();
    return rate;
}

} // namespace

std::unique_ptr<EspeakEngine> EspeakEngine::create(const QString &baseVoice)
{
    const int rate = librarySampleRate();
    if (rate <= 0) {
        return nullptr;
    }
    const std::lock_guard lock(libraryLock());
    std::vector<VoiceChoice> voices;
    for (const VoiceRow &row : voiceRows) {
        const QString id = baseVoice + QString::fromLatin1(row.suffix);
        if (espeak_SetVoiceByName(id.toUtf8().constData()) == EE_OK) {
            voices.push_back(VoiceChoice{id, QString::fromUtf8(row.label)});
        } else if (voices.empty()) {
            return nullptr; // the base voice itself is missing
        }
    }
    return std::unique_ptr<EspeakEngine>(new EspeakEngine(rate, std::move(voices)));
}

EspeakEngine::EspeakEngine(int sampleRate, std::vector<VoiceChoice> voices)
    : m_sampleRate(sampleRate)
    , m_voices(std::move(voices))
{
}

EspeakEngine::~EspeakEngine() = default;

std::vector<qint16> EspeakEngine::synthesize(const QString &text, const VoiceSettings &settings, bool *ok)
{
    std::vector<qint16> pcm;
    const bool done = synthesize(text, settings, [&pcm](const qint16 *samples, int count) {
        pcm.insert(pcm.end(), samples, samples + count);
        return true;
    });
    if (ok) {
        *ok = done;
    }
    if (!done) {
        pcm.clear();
    }
    return pcm;
}

bool EspeakEngine::synthesize(const QString &text, const VoiceSettings &settings, const ChunkSink &chunk)
{
    if (text.trimmed().isEmpty()) {
        return true;
    }
    const VoiceSettings s = settings.clamped();
    const QByteArray utf8 = text.toUtf8();
    const std::lock_guard lock(libraryLock());
    if (espeak_SetVoiceByName(s.voice.toUtf8().constData()) != EE_OK) {
        espeak_SetVoiceByName(m_voices.front().id.toUtf8().constData());
    }
    espeak_SetParameter(espeakRATE, s.rate, 0);
    espeak_SetParameter(espeakPITCH, s.pitch, 0);
    espeak_SetParameter(espeakVOLUME, s.volume, 0);
    const espeak_ERROR result = espeak_Synth(utf8.constData(), size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0,
                                             espeakCHARS_UTF8, nullptr, const_cast<ChunkSink *>(&chunk));
    return result == EE_OK;
}

} // namespace mireka
