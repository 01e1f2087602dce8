#pragma once

#include "pcmbuffer.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

namespace mireka {

// Renders a standard MIDI file to PCM ahead of playing, with FluidSynth and
// a General MIDI sound font. The synthesiser and its sound font are loaded
// on the first render and kept, since loading the font takes far longer
// than rendering a short tune.
class MidiRenderer
{
public:
    // The largest MIDI file read: tunes are a few kilobytes, a long
    // orchestral piece a few hundred; a larger file is not played.
    static constexpr qint64 MaxFileBytes = 16 * 1024 * 1024;

    // soundFont: the .sf2 file to use; empty finds the system's General MIDI
    // font (defaultSoundFont()).
    explicit MidiRenderer(const QString &soundFont = QString());
    ~MidiRenderer();
    MidiRenderer(const MidiRenderer &) = delete;
    MidiRenderer &operator=(const MidiRenderer &) = delete;

    // The system's General MIDI sound font: default-GM.sf2, else
    // TimGM6mb.sf2, else any .sf2 file in /usr/share/sounds/sf2; empty
    // when there is none.
    static QString defaultSoundFont();

    // The tune as it sounds, its release tail included and the silence
    // after it trimmed. Empty when the file is not a regular file of at most
    // MaxFileBytes holding a MIDI file, when no sound font loads, or when
    // rendering fails. Tunes longer than maxFrames are cut there. When given, sink gets the sound part by part while it
    // is rendered, the first part (0.1 s) at once.
    std::optional<PcmBuffer> render(const QString &path, qint64 maxFrames, const PcmSink &sink = {});

    // The standard MIDI file inside data: data itself, or the data chunk of
    // a RIFF RMID file; empty when data holds neither.
    static QByteArray standardMidiFile(const QByteArray &data);

private:
    struct Engine; // the FluidSynth settings and synthesiser
    bool ensureEngine();

    QString m_soundFont;
    std::unique_ptr<Engine> m_engine;
    bool m_failed = false; // the engine could not be made; not tried again
};

} // namespace mireka
