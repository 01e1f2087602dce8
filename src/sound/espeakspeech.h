#pragma once

#include "sound/espeakengine.h"
#include "sound/kanaconverter.h"
#include "sound/mecabreader.h"
#include "sound/speechcomponent.h"
#include "sound/voicesettings.h"

#include <functional>
#include <memory>

namespace mireka {

class SpeechAudioSink;
class VoiceSettingsStore;

// The program's speech component: an announcement is read into kana
// (KanaConverter, with the reading dictionary of the route's broadcast
// folder), synthesised whole by EspeakEngine and handed to the sound mixer
// through SpeechAudioSink, so that Speak returns while the voice plays and
// Cancel silences it at once. The voice settings come from the store at
// creation and go back to it when changed. The voice dialog itself is a
// window and is run by whoever sets the runner (speechcomponentfactory).
class EspeakSpeech : public SpeechComponent
{
public:
    using VoiceDialogRunner = std::function<void(EspeakSpeech &speech, QWidget *owner, const QString &caption)>;

    // nullptr when no engine or no voice baseVoice (the Japanese voice) is
    // present.
    static std::unique_ptr<EspeakSpeech> create(SpeechAudioSink &sink, VoiceSettingsStore &store, const QString &baseVoice = QStringLiteral("ja"));
    EspeakSpeech(std::unique_ptr<EspeakEngine> engine, SpeechAudioSink &sink, VoiceSettingsStore &store);
    ~EspeakSpeech() override;

    void Speak(const QString &text) override;
    void Cancel() override;
    int Status() const override { return m_status; }
    void VoiceDialog(QWidget *owner, const QString &caption) override;
    void setReadingFolder(const QString &folder) override
    {
        m_readingFolder = folder;
        m_hasReadingFolder = true;
    }

    // What Speak says for text: its kana reading, the reading dictionary of
    // the reading folder read afresh, so an edit takes effect at the next
    // announcement.
    QString readingOf(const QString &text) const;
    // Speaks text with settings that are not (yet) the component's: the
    // voice dialog's trial.
    void speakWith(const QString &text, const VoiceSettings &settings);

    const VoiceSettings &voiceSettings() const { return m_voice; }
    // Takes new settings and stores them for the next run.
    void setVoiceSettings(const VoiceSettings &settings);

    const EspeakEngine &engine() const { return *m_engine; }
    void setVoiceDialogRunner(VoiceDialogRunner runner) { m_runner = std::move(runner); }

private:
    std::unique_ptr<EspeakEngine> m_engine;
    SpeechAudioSink &m_sink;
    VoiceSettingsStore &m_store;
    MecabReader m_reader; // loads its dictionary at the first reading
    KanaConverter m_converter{m_reader};
    VoiceSettings m_voice;
    QString m_readingFolder;
    bool m_hasReadingFolder = false; // no route loaded yet: no dictionary
    VoiceDialogRunner m_runner;
    int m_status = 0;
};

} // namespace mireka
