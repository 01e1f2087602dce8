#pragma once

#include "pcmbuffer.h"
#include "soundtype.h"

#include <QString>

#include <memory>

namespace mireka {

class Clock;
class Mixer;
class SoundLoader;

// One named sound channel: it holds at most one open sound, which it plays
// on the mixer voice of its own name. Opening decodes the whole file, so
// that playing starts at once. A new open or a close ends what the channel
// played; the open sound stays after it has ended, until then.
class SoundChannel
{
public:
    SoundChannel(const QString &name, Mixer &mixer, SoundLoader &loader, Clock &clock);

    QString name() const { return m_name; }

    // Closes the channel, then opens path as type; false (the channel stays
    // closed) when the file cannot be used as that type.
    bool open(const QString &path, SoundType type);
    // open() and play(false) in one: the sound starts with its first decoded
    // part, while the rest is still being decoded, so that even a long file
    // or a MIDI tune to render starts at once. Returns when all is decoded.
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

    bool isOpen() const { return m_pcm != nullptr; }
    bool isPlaying() const;
    // Length of the open sound; 0 when closed.
    qint64 durationMs() const { return m_pcm ? m_pcm->durationMs() : 0; }

private:
    QString m_name;
    Mixer &m_mixer;
    SoundLoader &m_loader;
    Clock &m_clock;
    std::shared_ptr<const PcmBuffer> m_pcm;
    // Counts opens and closes, so a wait notices that a call made meanwhile
    // (from an event run during the wait) replaced the sound.
    quint64 m_generation = 0;
};

} // namespace mireka
