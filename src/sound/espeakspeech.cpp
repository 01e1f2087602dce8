#include "sound/espeakspeech.h"

#include "sound/readingdictionary.h"
#include "sound/speechaudiosink.h"
#include "sound/speechpieces.h"
#include "sound/threadspeechworker.h"
#include "sound/voicesettingsstore.h"

#include <QMetaObject>

#include <mutex>

namespace mireka {

// One announcement on its way from the worker to the sink. Its lock makes a
// cancel and the hand-over of a piece exclusive, so that no piece reaches
// the sink after the cancel that stopped the voice.
class EspeakSpeech::Utterance
{
public:
    explicit Utterance(SpeechAudioSink &sink)
        : m_sink(sink)
    {
    }

    bool isCancelled() const
    {
        const std::lock_guard lock(m_mutex);
        return m_cancelled;
    }
    void cancel()
    {
        const std::lock_guard lock(m_mutex);
        m_cancelled = true;
        m_sink.stop();
    }
    // The first piece starts the voice, cutting off whatever it played; the
    // others queue behind it. False once cancelled.
    bool deliver(std::vector<qint16> samples, int sampleRate)
    {
        const std::lock_guard lock(m_mutex);
        if (m_cancelled) {
            return false;
        }
        if (m_started) {
            m_sink.append(std::move(samples), sampleRate);
        } else {
            m_sink.play(std::move(samples), sampleRate);
            m_started = true;
        }
        return true;
    }

private:
    SpeechAudioSink &m_sink;
    mutable std::mutex m_mutex;
    bool m_cancelled = false;
    bool m_started = false;
};

std::unique_ptr<EspeakSpeech> EspeakSpeech::create(SpeechAudioSink &sink, VoiceSettingsStore &store,
                                                   const QString &baseVoice, std::unique_ptr<SpeechWorker> worker)
{
    std::unique_ptr<EspeakEngine> engine = EspeakEngine::create(baseVoice);
    if (!engine) {
        return nullptr;
    }
    return std::make_unique<EspeakSpeech>(std::move(engine), sink, store, std::move(worker));
}

EspeakSpeech::EspeakSpeech(std::unique_ptr<EspeakEngine> engine, SpeechAudioSink &sink, VoiceSettingsStore &store,
                           std::unique_ptr<SpeechWorker> worker)
    : m_engine(std::move(engine))
    , m_sink(sink)
    , m_store(store)
    , m_voice(store.load())
    , m_worker(worker ? std::move(worker) : std::make_unique<ThreadSpeechWorker>())
{
}

EspeakSpeech::~EspeakSpeech()
{
    Cancel();
    m_sink.stop();
    // The worker is destroyed first (the last member), waiting for a
    // running piece, which the cancel ends within one piece.
}

QString EspeakSpeech::readingOf(const QString &text) const
{
    if (!m_hasReadingFolder) {
        return m_converter.toKana(text);
    }
    return m_converter.toKana(text, *m_dictionaries.get(dictionaryPath(), false).dictionary);
}

QString EspeakSpeech::dictionaryPath() const
{
    return m_readingFolder + ReadingDictionary::FileName;
}

void EspeakSpeech::setReadingFolder(const QString &folder)
{
    if (!m_hasReadingFolder) {
        // The worker goes before the reader does.
        const MecabReader *reader = &m_reader;
        m_worker->post([reader] { reader->isAvailable(); });
    }
    m_readingFolder = folder;
    m_hasReadingFolder = true;
    // The route's dictionary is read ahead of its first announcement; what
    // is wrong with it is told at that announcement.
    ReadingDictionaryCache *dictionaries = &m_dictionaries;
    m_worker->post([dictionaries, path = dictionaryPath()] { dictionaries->get(path, false); });
}

void EspeakSpeech::Speak(const QString &text)
{
    speakWith(text, m_voice);
}

void EspeakSpeech::speakWith(const QString &text, const VoiceSettings &settings)
{
    Cancel();
    m_status = 0;
    const QString spoken = speechpieces::spokenPart(text);
    if (spoken.trimmed().isEmpty()) {
        return;
    }
    auto utterance = std::make_shared<Utterance>(m_sink);
    m_current = utterance;
    // Read on the worker too: the dictionary, when it has changed, and the
    // word reader take their time there, not the windows'.
    const QString path = m_hasReadingFolder ? dictionaryPath() : QString();
    m_worker->post([this, utterance, spoken, settings, path] { readAndQueue(utterance, spoken, settings, path); });
}

void EspeakSpeech::readAndQueue(const std::shared_ptr<Utterance> &utterance, const QString &text,
                                const VoiceSettings &settings, const QString &dictionaryPath)
{
    if (utterance->isCancelled()) {
        return;
    }
    QString reading;
    if (dictionaryPath.isEmpty()) {
        reading = m_converter.toKana(text);
    } else {
        const ReadingDictionaryCache::Use use = m_dictionaries.get(dictionaryPath, true);
        if (!use.unusedBecause.isEmpty()) {
            const QString notice = dictionaryNotice(dictionaryPath, use.unusedBecause);
            QMetaObject::invokeMethod(
                &m_context,
                [this, notice] {
                    if (m_noticeRunner) {
                        m_noticeRunner(notice);
                    }
                },
                Qt::QueuedConnection);
        }
        reading = m_converter.toKana(text, *use.dictionary);
    }
    // Each piece a task of its own, so a cancel stops the synthesis within
    // one piece. The pieces hold the utterance, the engine and the settings,
    // not the component; this task and the end reach the component, which
    // outlives every task: its worker, the last member, goes first.
    auto failed = std::make_shared<bool>(false);
    EspeakEngine *engine = m_engine.get();
    const int rate = engine->sampleRate();
    for (const QString &piece : speechpieces::split(reading)) {
        m_worker->post([engine, utterance, failed, piece, settings, rate] {
            if (*failed || utterance->isCancelled()) {
                return;
            }
            std::vector<qint16> pcm;
            const bool ok = engine->synthesize(piece, settings, [&](const qint16 *samples, int count) {
                pcm.insert(pcm.end(), samples, samples + count);
                return !utterance->isCancelled();
            });
            if (!ok) {
                *failed = true;
            } else if (!pcm.empty()) {
                utterance->deliver(std::move(pcm), rate);
            }
        });
    }
    m_worker->post([this, utterance, failed] {
        const bool hasFailed = *failed;
        QMetaObject::invokeMethod(
            &m_context, [this, utterance, hasFailed] { finished(utterance, hasFailed); }, Qt::QueuedConnection);
    });
}

QString EspeakSpeech::dictionaryNotice(const QString &path, const QString &why)
{
    return QStringLiteral("読み辞書 %1 を使わずに読み上げます。\n%2\n辞書を直すと、次の放送から使われます。")
        .arg(path, why);
}

void EspeakSpeech::finished(const std::shared_ptr<Utterance> &utterance, bool failed)
{
    if (utterance != m_current) {
        return; // cancelled or replaced meanwhile
    }
    m_current.reset();
    if (failed) {
        // As the announcements cancel a failed speech: no piece after it.
        m_status = -1;
        utterance->cancel();
    }
}

void EspeakSpeech::Cancel()
{
    if (m_current) {
        m_current->cancel();
        m_current.reset();
    } else {
        m_sink.stop();
    }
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
