#include "sound/espeakengine.h"

#include <espeak-ng/speak_lib.h>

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

// The callback has no context of its own; each synthesis passes its buffer
// as the user data of its events.
int collect(short *wav, int count, espeak_EVENT *events)
{
    std::vector<qint16> *buffer = nullptr;
    // The list ends with an event of type LIST_TERMINATED.
    for (espeak_EVENT *e = events; e && !buffer; ++e) {
        buffer = static_cast<std::vector<qint16> *>(e->user_data);
        if (e->type == espeakEVENT_LIST_TERMINATED) {
            break;
        }
    }
    if (buffer && wav && count > 0) {
        buffer->insert(buffer->end(), wav, wav + count);
    }
    return 0;
}

// Starts the library once per process; its sample rate, or 0 when it cannot
// start. DONT_EXIT: without its data the library would end the process.
int librarySampleRate()
{
    static const int rate = [] {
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
    if (ok) {
        *ok = true;
    }
    if (text.trimmed().isEmpty()) {
        return pcm;
    }
    const VoiceSettings s = settings.clamped();
    if (espeak_SetVoiceByName(s.voice.toUtf8().constData()) != EE_OK) {
        espeak_SetVoiceByName(m_voices.front().id.toUtf8().constData());
    }
    espeak_SetParameter(espeakRATE, s.rate, 0);
    espeak_SetParameter(espeakPITCH, s.pitch, 0);
    espeak_SetParameter(espeakVOLUME, s.volume, 0);

    const QByteArray utf8 = text.toUtf8();
    const espeak_ERROR result = espeak_Synth(utf8.constData(), size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8,
                                             nullptr, &pcm);
    if (result != EE_OK) {
        if (ok) {
            *ok = false;
        }
        pcm.clear();
    }
    return pcm;
}

} // namespace mireka
