#pragma once

#include "soundloader.h"
#include "soundtype.h"

#include <QString>

#include <memory>

namespace mireka {

class Clock;
class Mixer;
class SoundStream;

// One named sound channel: it holds at most one open sound, which it plays
// on the mixer voice of its own name. Opening looks at the file's header
// and starts decoding; playing streams it (or plays it from memory when the
// loader kept it), so that even a long file or a MIDI tune to render starts
// at once. A new open or a close ends what the channel played; the open
// sound stays after it has ended, until then.
class SoundChannel
{
public:
    SoundChannel(const QString &name, Mixer &mixer, SoundLoader &loader, Clock &clock);

    QString name() const { return m_name; }

    // Closes the channel, then opens path as type; false (the channel stays
    // closed) when the file cannot be used as that type.
    bool open(const QString &path, SoundType type);
    // open() and play(false) in one; returns at once.
    bool openAndPlay(const QString &path, SoundType type);
    // Plays the open sound from its start. With wait it returns only once
    // the sound has been heard to its end (or the channel was reopened or
    // closed meanwhile); the wait goes through the clock, which blocks the
    // operator while the windows keep painting.
    void play(bool wait);
    // Blocks as play(true) does, for a sound already playing.
    void waitForEnd();
    void stop();
    void close();

    bool isOpen() const { return bool(m_sound); }
    bool isPlaying() const;
    // Length of the open sound; 0 when closed. A sound whose file does not
    // tell its length (MPEG audio, MIDI) is decoded through to find it.
    qint64 durationMs();
    // The stream the channel plays or is about to play; null when closed or
    // when it plays a sound the loader kept. For inspection.
    const SoundStream *stream() const { return m_sound.stream.get(); }

private:
    QString m_name;
    Mixer &m_mixer;
    SoundLoader &m_loader;
    Clock &m_clock;
    QString m_path;
    SoundType m_type = SoundType::Wave;
    SoundLoader::Sound m_sound;
    // The stream was handed to the mixer: playing again needs a new one.
    bool m_streamPlayed = false;
    qint64 m_durationMs = -1; // once measured
    // Counts opens and closes, so a wait notices that a call made meanwhile
    // (from an event run during the wait) replaced the sound.
    quint64 m_generation = 0;
};

} // namespace mireka
