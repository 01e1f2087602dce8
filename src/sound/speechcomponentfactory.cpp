/*
 * Joins the espeak-ng speech component to the sink, the settings store and the modal host. The
 * three public functions each return a closure and do no engine work until it is called: one makes
 * the component, one loads the engine ahead of it, one checks that it is installed. Dialogs and
 * notices reach the windows through runners set on the new component.
 */
#include "sound/speechcomponentfactory.h"

#include "sound/espeakengine.h"
#include "sound/espeakspeech.h"
#include "sound/voicedialog.h"

#include "platform/modalhost.h"

namespace mireka {

namespace {

void runVoiceDialog(ModalHost &modalHost, EspeakSpeech &speech, QWidget *owner, const QString &caption)
{
    VoiceDialog dialog(speech.engine().voices(), speech.voiceSettings(), owner);
    dialog.setWindowTitle(caption);
    // With the dialog as context the connection ends with it, so the captured speech is not called
    // from it later. A trial passes its settings along, as they are stored only on acceptance.
    QObject::connect(&dialog, &VoiceDialog::trialRequested, &dialog, [&speech](const VoiceSettings &settings) {
        speech.Cancel();
        speech.speakWith(VoiceDialog::TrialText, settings);
    });
    const int result = modalHost.execDialog(&dialog);
    // A trial still sounding ends with the dialog.
    speech.Cancel();
    if (result == QDialog::Accepted) {
        speech.setVoiceSettings(dialog.settings());
    }
}

} // namespace

SpeechComponentFactory espeakSpeechFactory(SpeechAudioSink &sink, ModalHost &modalHost, VoiceSettingsStore &store,
                                           const QString &baseVoice, SpeechWorkerFactory workers)
{
    // The sink, host and store are held by reference and must outlive the factory and its
    // components; the voice name and worker factory are copied.
    return [&sink, &modalHost, &store, baseVoice, workers]() -> std::unique_ptr<SpeechComponent> {
        // Calling an empty std::function would throw, hence the test; a null worker leaves the
        // choice to the component.
        std::unique_ptr<EspeakSpeech> speech =
            EspeakSpeech::create(sink, store, baseVoice, workers ? workers() : nullptr);
        if (speech) {
            speech->setVoiceDialogRunner([&modalHost](EspeakSpeech &s, QWidget *owner, const QString &caption) {
                runVoiceDialog(modalHost, s, owner, caption);
            });
            // As the run reports a failure: the text, OK, the program's title.
            speech->setNoticeRunner([&modalHost](const QString &text) {
                MessageRequest request;
                request.text = text;
                modalHost.messageBox(request);
            });
        }
        return speech;
    };
}

std::function<void()> espeakSpeechLoad(const QString &baseVoice)
{
    return [baseVoice] { EspeakEngine::load(baseVoice); };
}

std::function<bool()> espeakSpeechProbe(const QString &baseVoice)
{
    return [baseVoice] { return EspeakEngine::isInstalled(baseVoice); };
}

} // namespace mireka
