#include "sound/espeakspeech.h"

#include "sound/readingdictionary.h"
#include "sound/speechaudiosink.h"
#include "sound/voicesettingsstore.h"

namespace mireka {

std::unique_ptr<EspeakSpeech> EspeakSpeech::create(SpeechAudioSink &sink, VoiceSettingsStore &store, const QString &baseVoice)
{
    std::unique_ptr<EspeakEngine> engine = EspeakEngine::create(baseVoice);
    if (!engine) {
        return nullptr;
    }
    return std::make_unique<EspeakSpeech>(std::move(engine), sink, store);
}

EspeakSpeech::EspeakSpeech(std::unique_ptr<EspeakEngine> engine, SpeechAudioSink &sink, VoiceSettingsStore &store)
    : m_engine(std::move(engine))
    , m_sink(sink)
    , m_store(store)
    , m_voice(store.load())
{
}

EspeakSpeech::~EspeakSpeech()
{
    m_sink.stop();
}

QString EspeakSpeech::readingOf(const QString &text) const
{
    if (!m_hasReadingFolder) {
        return m_converter.toKana(text);
    }
    return m_converter.toKana(text, ReadingDictionary::loadFromFolder(m_readingFolder));
}

void EspeakSpeech::Speak(const QString &text)
{
    speakWith(text, m_voice);
}

void EspeakSpeech::speakWith(const QString &text, const VoiceSettings &settings)
{
    bool ok = true;
    std::vector<qint16> pcm = m_engine->synthesize(readingOf(text), settings, &ok);
    m_status = ok ? 0 : -1;
    if (!ok || pcm.empty()) {
        return;
    }
    m_sink.play(std::move(pcm), m_engine->sampleRate());
}

void EspeakSpeech::Cancel()
{
    m_sink.stop();
}

void EspeakSpeech::VoiceDialog(QWidget *owner, const QString &caption)
{
    if (m_runner) {
        m_runner(*this, owner, caption);
    }
}

void EspeakSpeech::setVoiceSettings(const VoiceSettings &settings)
{
    m_voice = settings.clamped();
    m_store.save(m_voice);
}

} // namespace mireka
