#pragma once

#include "pcmbuffer.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

namespace mireka {

class MidiSynthPool;
class SoundDecoder;

// Renders standard MIDI files to PCM with FluidSynth and a General MIDI
// sound font. The synthesisers come from a pool that loads them in the
// background (warmUp()), since loading the font takes far longer than a
// sound may wait for its first note; a tune is rendered part by part while
// it plays (openTune()).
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

    // Starts loading a synthesiser with the font in the background, so that
    // the first tune need not wait for it.
    void warmUp();

    // A decoder rendering the tune in the file at path part by part; null
    // when the file is not a regular file of at most MaxFileBytes holding a
    // MIDI tune. A font that does
    // not load shows only as the decoder failing.
    std::unique_ptr<SoundDecoder> openTune(const QString &path);

    // The whole tune at once (see openTune()); empty when the file is not a
    // MIDI file, when no sound font loads, or when rendering fails. Tunes
    // longer than maxFrames are cut there. When given, sink gets the sound
    // part by part while it is rendered, the first part (0.1 s) at once.
    std::optional<PcmBuffer> render(const QString &path, qint64 maxFrames, const PcmSink &sink = {});

    // The standard MIDI file inside data: data itself, or the data chunk of
    // a RIFF RMID file; empty when data holds neither.
    static QByteArray standardMidiFile(const QByteArray &data);

private:
    // Shared with the decoders, which may outlive the renderer.
    std::shared_ptr<MidiSynthPool> m_pool;
};

} // namespace mireka
