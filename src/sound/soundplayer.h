#pragma once

#include "run/runsound.h"
#include "settings/unplayablesounds.h"
#include "soundchannel.h"
#include "soundloader.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>

namespace mireka {

class Clock;
class Mixer;

// The program's sound channels "S1" to "S4", made once by the application
// and handed to whoever plays a sound. A sound on a channel cuts off the one
// before it on that channel; the channels sound together. Every failure is
// silent: a missing file, a name ending other than WAV, MP3 or MID, or a file
// that cannot be opened simply plays nothing. Which caller uses which
// channel, and when synchronously, is the callers' matter.
class SoundPlayer : public QObject, public RunSound
{
    Q_OBJECT

public:
    // The four channel names, in the order CloseAllSounds closes them.
    static const QStringList &ChannelNames();

    // soundFont: the General MIDI font for MIDI files; empty finds the
    // system's.
    SoundPlayer(Mixer &mixer, Clock &clock, const QString &soundFont = QString(), QObject *parent = nullptr);
    ~SoundPlayer() override;

    // Plays the file at path on channel ("S1" to "S4"; another name plays
    // nothing). With synchronous it returns only when the sound has ended
    // and then waits pause milliseconds more; meanwhile the windows keep
    // painting but operator input has no effect. Without, it returns at once.
    void PlaySoundFile(const QString &path, const QString &channel, bool synchronous, int pause) override;
    // Starts loading in the background what the files at paths need to
    // play (by their names' types), so that none of them waits for it when
    // played; nothing is loaded for a sound never named.
    void prepare(const QStringList &paths);
    // Closes S1, S2, S3 and S4 in that order; at shut-down.
    void CloseAllSounds();
    // Why PlaySoundFile would play nothing of the file at path, by the same
    // checks (its header only is read); None when it would play. For the
    // options dialog, which warns of a sound that would stay silent.
    SoundFileProblem fileProblem(const QString &path);

    // True while a synchronous PlaySoundFile is waiting.
    bool isSynchronousPlaying() const { return m_syncDepth > 0; }

    // The channel of that name, or null; for inspection.
    const SoundChannel *channel(const QString &name) const;
    SoundLoader &loader() { return m_loader; }

signals:
    // Around the wait of a synchronous play (outermost one only): the whole
    // program stands still meanwhile, so a host keeps what runs on timers,
    // such as the stop-name scroll, still between these two.
    void synchronousPlayStarted();
    void synchronousPlayFinished();

private:
    SoundChannel *findChannel(const QString &name);

    Clock &m_clock;
    SoundLoader m_loader;
    std::array<std::unique_ptr<SoundChannel>, 4> m_channels;
    int m_syncDepth = 0;
};

} // namespace mireka
