#pragma once

#include "sound/speechcomponent.h"
#include "sound/speechworker.h"

#include <QString>

namespace mireka {

class ModalHost;
class SpeechAudioSink;
class VoiceSettingsStore;

// The desktop's speech component for Announcements: EspeakSpeech playing on
// sink, its voice dialog VoiceDialog and its notices (a reading dictionary
// not used) run through modalHost, its voice
// settings kept in store, its synthesis on the worker that workers makes
// (its own thread when empty). The factory returns nullptr where espeak-ng
// or its voice baseVoice (the Japanese voice) is missing.
SpeechComponentFactory espeakSpeechFactory(SpeechAudioSink &sink, ModalHost &modalHost, VoiceSettingsStore &store,
                                           const QString &baseVoice = QStringLiteral("ja"),
                                           SpeechWorkerFactory workers = {});
// What a SpeechLoader runs ahead of that factory: opens and starts espeak-ng
// and looks for the voice baseVoice, once per process, so that the factory
// then makes its component at once.
std::function<void()> espeakSpeechLoad(const QString &baseVoice = QStringLiteral("ja"));
// Whether that factory can be expected to make its component, from the files
// installed alone (nothing opened or started).
std::function<bool()> espeakSpeechProbe(const QString &baseVoice = QStringLiteral("ja"));

} // namespace mireka
