#pragma once

#include "sound/voicesettings.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace mireka {

// The speech synthesiser: libespeak-ng in its synchronous mode with the
// Japanese voice, turning kana into PCM collected from its callback, so that
// the caller decides where the voice is played. The library keeps one state
// per process, and it hangs when terminated a second time after starting
// again: it is started once, at the first engine, and left running until the
// process ends. Engines are handles on it that set their voice at each
// synthesis; every use of the library is serialised, so engines may
// synthesise from any thread.
class EspeakEngine
{
public:
    struct VoiceChoice {
        QString id;    // espeak-ng voice name, "ja" or "ja+<variant>"
        QString label; // as the voice dialog lists it
    };

    // nullptr when the library cannot start or the voice baseVoice (the
    // Japanese voice "ja") is missing.
    static std::unique_ptr<EspeakEngine> create(const QString &baseVoice = QStringLiteral("ja"));
    ~EspeakEngine();

    EspeakEngine(const EspeakEngine &) = delete;
    EspeakEngine &operator=(const EspeakEngine &) = delete;

    int sampleRate() const { return m_sampleRate; }
    // The voices present, the plain base voice first.
    const std::vector<VoiceChoice> &voices() const { return m_voices; }

    // Mono 16-bit PCM of text at sampleRate(), voiced as settings say (an
    // unknown voice falls back to the base voice). ok, when given, is false when the
    // library failed; empty text gives empty PCM and success.
    std::vector<qint16> synthesize(const QString &text, const VoiceSettings &settings, bool *ok = nullptr);

    // Takes the PCM as the library makes it, a fraction of a second at a
    // time; returning false stops the synthesis there.
    using ChunkSink = std::function<bool(const qint16 *samples, int count)>;
    // The same synthesis handing the voice to chunk as it is made. False
    // when the library failed (a stop asked by chunk is no failure).
    bool synthesize(const QString &text, const VoiceSettings &settings, const ChunkSink &chunk);

private:
    EspeakEngine(int sampleRate, std::vector<VoiceChoice> voices);

    int m_sampleRate;
    std::vector<VoiceChoice> m_voices;
};

} // namespace mireka
