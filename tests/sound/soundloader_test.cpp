/*
 * Loading is checked to be lazy, and loading early to change nothing about what a later open()
 * gives. The first test goes through SoundPlayer::prepare() and reads the state back from the
 * player's loader; the other two drive a SoundLoader directly. No sound is played here, so a dead
 * output and a manual clock are enough to build a player.
 */
#include "sound/soundloader.h"
#include "sound/soundplayer.h"
#include "sound/soundstream.h"

#include "sound/deadoutput.h"
#include "sound/mixer.h"
#include "sound/soundtestfiles.h"
#include "support/manualclock.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace mireka {
namespace {

// What loading each kind of sound needs begins only when a sound of that
// kind is named or played.
TEST(SoundLoaderPrepare, LoadsNothingUntilASoundOfTheKindIsNamed)
{
    struct Case {
        QStringList paths;
        bool wave;
        bool midi;
    };
    static const Case cases[] = {
        {{}, false, false},
        {{QStringLiteral("/none/a.txt"), QStringLiteral("/none/a.wave")}, false, false},
        {{QStringLiteral("/none/a.WAV")}, true, false},
        {{QStringLiteral("/none/a.mp3")}, true, false},
        {{QStringLiteral("/none/a.Mid")}, false, true},
        {{QStringLiteral("/none/a.wav"), QStringLiteral("/none/b.mid")}, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.paths.join(u' ').toStdString());
        // A fresh player for each case, since what an earlier case prepared could still count as
        // prepared in a later one.
        test::DeadOutput output;
        Mixer mixer(output);
        test::ManualClock clock;
        SoundPlayer player(mixer, clock);
        player.prepare(c.paths);
        EXPECT_EQ(player.loader().isPrepared(SoundType::Wave), c.wave);
        // Wave and MPEG share one expected value because both need libsndfile: a.mp3 alone must
        // make Wave ready, and a.WAV alone Mpeg.
        EXPECT_EQ(player.loader().isPrepared(SoundType::Mpeg), c.wave);
        EXPECT_EQ(player.loader().isPrepared(SoundType::Midi), c.midi);
    }
}

TEST(SoundLoaderPrepare, APreparedLibraryPlaysAsOneLoadedAtTheFirstSound)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.wav"));
    ASSERT_TRUE(test::writeToneWave(path, 440, 50, 48000, 1, 0.5));
    SoundLoader prepared;
    prepared.prepare(SoundType::Wave);
    SoundLoader unprepared;
    const SoundLoader::Sound a = prepared.open(path, SoundType::Wave);
    const SoundLoader::Sound b = unprepared.open(path, SoundType::Wave);
    ASSERT_TRUE(a);
    ASSERT_TRUE(b);
    // prepare() was not called on this loader, so it was open() that made the library ready.
    EXPECT_TRUE(unprepared.isPrepared(SoundType::Wave));
    EXPECT_EQ(a.stream->totalFrames(), b.stream->totalFrames());
}

// Without libsndfile wave and MPEG sounds play nothing, like files that
// cannot be opened; MIDI sounds are not touched by it.
TEST(SoundLoaderPrepare, WithoutLibsndfileWaveAndMpegPlayNothing)
{
    QTemporaryDir dir;
    const QString wave = dir.filePath(QStringLiteral("t.wav"));
    ASSERT_TRUE(test::writeToneWave(wave, 440, 50, 48000, 1, 0.5));
    // The failure must look the same whether prepare() has already met it or open() is the first
    // to do so.
    for (bool prepared : {false, true}) {
        SCOPED_TRACE(prepared);
        SoundLoader loader(QString(), 64 << 20, "libmireka-no-such-library.so.1");
        if (prepared) {
            loader.prepare(SoundType::Wave);
        }
        EXPECT_FALSE(loader.open(wave, SoundType::Wave));
        EXPECT_FALSE(loader.open(test::sampleSound(QStringLiteral("prebroadcast.mp3")), SoundType::Mpeg));
        // A length that cannot be measured is -1, which no real frame count can be.
        EXPECT_EQ(loader.measureFrames(wave, SoundType::Wave), -1);
        EXPECT_TRUE(loader.open(test::sampleSound(QStringLiteral("melody.mid")), SoundType::Midi));
    }
}

} // namespace
} // namespace mireka
