#include "soundplayer.h"

#include "mixer.h"

#include "platform/clock.h"
#include "platform/fileexists.h"

namespace mireka {

const QStringList &SoundPlayer::ChannelNames()
{
    static const QStringList names{QStringLiteral("S1"), QStringLiteral("S2"), QStringLiteral("S3"),
                                   QStringLiteral("S4")};
    return names;
}

SoundPlayer::SoundPlayer(Mixer &mixer, Clock &clock, const QString &soundFont, QObject *parent)
    : QObject(parent)
    , m_clock(clock)
    , m_loader(soundFont)
{
    for (size_t i = 0; i < m_channels.size(); ++i) {
        m_channels[i] = std::make_unique<SoundChannel>(ChannelNames().at(qsizetype(i)), mixer, m_loader, clock);
    }
}

SoundPlayer::~SoundPlayer()
{
    CloseAllSounds();
}

SoundChannel *SoundPlayer::findChannel(const QString &name)
{
    const qsizetype index = ChannelNames().indexOf(name);
    return index < 0 ? nullptr : m_channels[size_t(index)].get();
}

const SoundChannel *SoundPlayer::channel(const QString &name) const
{
    return const_cast<SoundPlayer *>(this)->findChannel(name);
}

void SoundPlayer::PlaySoundFile(const QString &path, const QString &channel, bool synchronous, int pause)
{
    SoundChannel *target = findChannel(channel);
    if (!target || path.isEmpty() || !FileExists(path)) {
        return;
    }
    // The channel is closed before the name is looked at: an existing file
    // of another type still ends what the channel played.
    target->close();
    const std::optional<SoundType> type = soundTypeForPath(path);
    // Open and play from the start in one step, so that the sound starts
    // while a long file is still being decoded.
    if (!type || !target->openAndPlay(path, *type)) {
        return;
    }
    if (!synchronous) {
        return;
    }
    if (m_syncDepth++ == 0) {
        emit synchronousPlayStarted();
    }
    target->waitForEnd();
    // A negative pause would be an endless wait; it is none.
    if (pause > 0) {
        m_clock.block(pause);
    }
    if (--m_syncDepth == 0) {
        emit synchronousPlayFinished();
    }
}

SoundFileProblem SoundPlayer::fileProblem(const QString &path)
{
    if (path.isEmpty() || !FileExists(path)) {
        return SoundFileProblem::Missing;
    }
    const std::optional<SoundType> type = soundTypeForPath(path);
    if (!type) {
        return SoundFileProblem::UnknownType;
    }
    return m_loader.canOpen(path, *type) ? SoundFileProblem::None : SoundFileProblem::Undecodable;
}

void SoundPlayer::prepare(const QStringList &paths)
{
    for (const QString &path : paths) {
        if (const std::optional<SoundType> type = soundTypeForPath(path)) {
            m_loader.prepare(*type);
        }
    }
}

void SoundPlayer::CloseAllSounds()
{
    for (const auto &channel : m_channels) {
        channel->close();
    }
}

} // namespace mireka
