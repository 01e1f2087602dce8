#pragma once

#include "sound/espeakengine.h"
#include "sound/kanaconverter.h"
#include "sound/mecabreader.h"
#include "sound/readingdictionary.h"
#include "sound/speechcomponent.h"
#include "sound/speechworker.h"
#include "sound/voicesettings.h"

#include <QObject>

#include <functional>
#include <memory>

namespace mireka {

class SpeechAudioSink;
class VoiceSettingsStore;

// The program's speech component: an announcement, bounded to
// speechtext::kMaxSpokenCharacters, is read into kana (KanaConverter, with
// the reading dictionary of the route's broadcast folder, read again only
// when the file has changed) and then synthesised by EspeakEngine piece by
// piece (speechpieces), all on the SpeechWorker, each piece handed to the
// sound mixer through SpeechAudioSink as soon as it is made. So Speak returns
// at once, the first words sound after the reading and one piece, and Cancel
// silences the voice at once and stops the synthesis within one piece. The
// end of an announcement comes back to the window thread as a queued call,
// and so does the notice that a reading dictionary is there but not used
// (once for each version of the file), for the notice runner to show. The
// voice settings come from the store at creation and go back to it when
// changed. The voice dialog itself is a window and is run by whoever sets
// the runner (speechcomponentfactory).
class EspeakSpeech : public SpeechComponent
{
public:
    using VoiceDialogRunner = std::function<void(EspeakSpeech &speech, QWidget *owner, const QString &caption)>;
    // Shows text to the operator, on the window thread.
    using NoticeRunner = std::function<void(const QString &text)>;

    // nullptr when no engine or no voice baseVoice (the Japanese voice) is
    // present. Without a worker the synthesis runs on a ThreadSpeechWorker.
    static std::unique_ptr<EspeakSpeech> create(SpeechAudioSink &sink, VoiceSettingsStore &store,
                                                const QString &baseVoice = QStringLiteral("ja"),
                                                std::unique_ptr<SpeechWorker> worker = nullptr);
    EspeakSpeech(std::unique_ptr<EspeakEngine> engine, SpeechAudioSink &sink, VoiceSettingsStore &store,
                 std::unique_ptr<SpeechWorker> worker = nullptr);
    ~EspeakSpeech() override;

    void Speak(const QString &text) override;
    void Cancel() override;
    // 0, or -1 once the synthesis of the last announcement has failed.
    int Status() const override { return m_status; }
    void VoiceDialog(QWidget *owner, const QString &caption) override;
    // The first route with a broadcast file also loads the word reader on
    // the worker, and each reads the folder's reading dictionary there,
    // ahead of the first announcement.
    void setReadingFolder(const QString &folder) override;

    // What Speak says for text: its kana reading, with the reading
    // dictionary of the reading folder as the file is now, so an edit takes
    // effect at the next announcement.
    QString readingOf(const QString &text) const;
    // Speaks text with settings that are not (yet) the component's: the
    // voice dialog's trial.
    void speakWith(const QString &text, const VoiceSettings &settings);
    // True from Speak until the last piece of that announcement has been
    // made (or it was cancelled), as the window thread has been told.
    bool isSynthesizing() const { return m_current != nullptr; }

    const VoiceSettings &voiceSettings() const { return m_voice; }
    // Takes new settings and stores them for the next run.
    void setVoiceSettings(const VoiceSettings &settings);

    const EspeakEngine &engine() const { return *m_engine; }
    void setVoiceDialogRunner(VoiceDialogRunner runner) { m_runner = std::move(runner); }
    void setNoticeRunner(NoticeRunner runner) { m_noticeRunner = std::move(runner); }

    // What the operator is told when the reading dictionary at path is there
    // but not used, why being the file's fault in words.
    static QString dictionaryNotice(const QString &path, const QString &why);

private:
    class Utterance;

    QString dictionaryPath() const;
    // On the worker: reads text and queues its pieces and its end.
    void readAndQueue(const std::shared_ptr<Utterance> &utterance, const QString &text, const VoiceSettings &settings,
                      const QString &dictionaryPath);
    void finished(const std::shared_ptr<Utterance> &utterance, bool failed);

    std::unique_ptr<EspeakEngine> m_engine;
    SpeechAudioSink &m_sink;
    VoiceSettingsStore &m_store;
    MecabReader m_reader; // loads its dictionary at the first reading
    KanaConverter m_converter{m_reader};
    VoiceSettings m_voice;
    QString m_readingFolder;
    bool m_hasReadingFolder = false; // no route loaded yet: no dictionary
    mutable ReadingDictionaryCache m_dictionaries;
    VoiceDialogRunner m_runner;
    NoticeRunner m_noticeRunner;
    int m_status = 0;
    std::shared_ptr<Utterance> m_current;
    // Receives the queued end of an announcement on the window thread.
    QObject m_context;
    // Last: gone (its running task finished) before anything it reaches.
    std::unique_ptr<SpeechWorker> m_worker;
};

} // namespace mireka
