#pragma once

#include "sound/voicesettings.h"

#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace mireka {

// The speech synthesiser: libespeak-ng in its synchronous mode with the
// Japanese voice, turning kana into PCM collected from its callback, so that
// the caller decides where the voice is played. The library is not linked:
// it is opened (dlopen) and started at the first load or engine, so that a
// run that never speaks never maps it, and it is missing silently. It keeps
// one state per process, and it hangs when terminated a second time after
// starting again: once started it is left running until the process ends.
// What the library has been asked once (whether a voice exists) is kept, so
// the dictionary of a voice is read only when the voice changes. Engines are
// handles on it that set their voice at each synthesis; every use of the
// library is serialised, so engines may be loaded and synthesise from any
// thread.
class EspeakEngine
{
public:
    struct VoiceChoice {
        QString id; // espeak-ng voice name, "ja" or "ja+<variant>"
        QString label; // as the voice dialog lists it
    };

    // The library as Debian installs it.
    static QString defaultLibrary();
    // Whether the library and the data of the voice baseVoice are installed
    // where the library looks for them, found from their files alone: the
    // library is neither opened nor started, so that this costs neither
    // memory nor time at start-up. A yes may still end in a load that fails
    // (a damaged file); a no is sure only of the places looked in, so a
    // caller that must not miss a voice finds out by loading.
    static bool isInstalled(const QString &baseVoice = QStringLiteral("ja"),
                            const QString &libraryFile = defaultLibrary());
    // Opens and starts the library and checks that it has the voice
    // baseVoice (the Japanese voice "ja"), the slow part of create: it may run
    // on any thread ahead of create. False when the library or the voice is
    // missing.
    static bool load(const QString &baseVoice = QStringLiteral("ja"), const QString &libraryFile = defaultLibrary());
    // nullptr when the library cannot start or the voice baseVoice is
    // missing.
    static std::unique_ptr<EspeakEngine> create(const QString &baseVoice = QStringLiteral("ja"),
                                                const QString &libraryFile = defaultLibrary());
    ~EspeakEngine();

    EspeakEngine(const EspeakEngine &) = delete;
    EspeakEngine &operator=(const EspeakEngine &) = delete;

    int sampleRate() const { return m_sampleRate; }
    // The voices present, the plain base voice first; the variants are
    // looked for at the first call (the voice dialog), not before.
    const std::vector<VoiceChoice> &voices() const;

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

    struct Library;

private:
    EspeakEngine(Library &library, int sampleRate, const QString &baseVoice);

    Library &m_library;
    int m_sampleRate;
    QString m_baseVoice;
    mutable std::once_flag m_voicesListed;
    mutable std::vector<VoiceChoice> m_voices;
};

} // namespace mireka
