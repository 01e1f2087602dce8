/*
 * Sounds are played through a real SoundPlayer and Mixer into an output that records, and the
 * recording is then measured: the level of a tone over a span, the first loud frame, the end of
 * the sound. Playback moves on only when samples are pulled, either by a test or by the clock's
 * block hook while the player waits. Positions in a recording are therefore exact frame counts
 * from the last clearRecording(). Tones of different frequencies tell sounds apart where they
 * overlap or replace one another.
 */
#include "sound/midirenderer.h"
#include "sound/mixer.h"
#include "sound/recordingaudiooutput.h"
#include "sound/sndfiledecoder.h"
#include "sound/soundplayer.h"
#include "sound/soundstream.h"

#include "sound/deadoutput.h"
#include "sound/soundtestfiles.h"
#include "support/manualclock.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <numeric>

namespace mireka {
namespace {

using test::toneLevel;

// At 48000 frames a second this is 48. The division is a whole-number one, so a rate that is no
// multiple of 1000 would shift the positions computed from it.
constexpr qint64 FramesPerMs = PcmBuffer::SampleRate / 1000;

// A player on a recording output. The clock's block() lets the output take
// as many samples as the blocked time would have played, so a synchronous
// sound runs its course without the test sleeping.
class SoundPlayerTest : public testing::Test
{
protected:
    // The hook reads the flag at each block, so a test can switch the pulling off, or put its own
    // hook in place, after the player has been built.
    SoundPlayerTest()
    {
        clock.onBlock = [this](int ms) {
            if (pullWhileBlocked) {
                output.pullMs(ms);
            }
        };
    }

    // A 48 kHz mono tone file in the test folder.
    QString tone(const QString &name, double frequency, int ms, double amplitude = 0.5)
    {
        const QString path = dir.filePath(name);
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot
        // stand in a function that has a result. After a failed write the path is still returned.
        EXPECT_TRUE(test::writeToneWave(path, frequency, ms, 48000, 1, amplitude));
        return path;
    }
    double level(qint64 fromMs, qint64 toMs, double frequency) const
    {
        // The times count from the last clearRecording(), not from the start of the test:
        // level(100, 300, f) looks at frames 4800 to 14400.
        return toneLevel(output.recorded(), fromMs * FramesPerMs, toMs * FramesPerMs, frequency);
    }
    // The sum covers the waits since clock.blocks was last cleared, so a test that plays several
    // sounds in turn clears the list in between.
    int blockedMs() const { return std::accumulate(clock.blocks.begin(), clock.blocks.end(), 0); }

    QTemporaryDir dir;
    // The order of these members matters: the mixer is built on the output and the player on the
    // mixer and the clock, so each comes after what it uses and is destroyed before it.
    RecordingAudioOutput output;
    Mixer mixer{output};
    test::ManualClock clock;
    SoundPlayer player{mixer, clock};
    bool pullWhileBlocked = true;
};

TEST_F(SoundPlayerTest, ASoundOnAChannelCutsOffTheOlderOneThere)
{
    const QString first = tone(QStringLiteral("first.wav"), 1000, 500);
    const QString second = tone(QStringLiteral("second.wav"), 1500, 200);
    player.PlaySoundFile(first, QStringLiteral("S1"), false, 0);
    EXPECT_TRUE(clock.blocks.empty()); // returns at once
    output.pullMs(100);
    player.PlaySoundFile(second, QStringLiteral("S1"), false, 0);
    // The first sound would run until 500 ms if it were not cut, and the second ends at 100 + 200
    // = 300 ms. Pulling to 500 ms therefore shows both the cut and the silence after the second.
    output.pullMs(400);
    EXPECT_GT(level(0, 100, 1000), 0.45);
    // The fade-out of the first sound falls into this span, but it is too short to lift the level
    // over 200 ms to 0.01.
    EXPECT_LT(level(100, 300, 1000), 0.01);
    EXPECT_GT(level(100, 300, 1500), 0.45);
    // The search starts one frame after the end at 300 ms, which is frame 14400; -1 means that
    // nothing loud was found from there on.
    EXPECT_EQ(output.firstLoudFrame(300 * FramesPerMs + 1), -1);
}

TEST_F(SoundPlayerTest, ALongSoundPlaysWhileItIsDecodedAndJoinsSeamlessly)
{
    const QString path = dir.filePath(QStringLiteral("long.wav"));
    // At 44100 Hz the sound has to be resampled to the mixer's rate, so the joins between parts
    // are checked with the resampling running across them.
    ASSERT_TRUE(test::writeToneWave(path, 440, 2000, 44100, 2));
    player.PlaySoundFile(path, QStringLiteral("S1"), false, 0);
    // The 100 ms beyond the sound's 2000 bring its end into the recording.
    output.pullMs(2100);
    // What was heard is exactly the decoded sound, part after part.
    const std::optional<PcmBuffer> whole = decodeWithSndfile(path, true, 10 * PcmBuffer::SampleRate);
    ASSERT_TRUE(whole);
    // A lost or doubled part already shows in the length, before any samples are compared.
    ASSERT_EQ(output.endOfSound(), whole->frames());
    for (qint64 i = 0; i < whole->frames() * 2; ++i) {
        // A single sound below the limiter's knee passes through unchanged, so a 16-bit sample of
        // 16384 must come out as 0.5. Samples are interleaved stereo, hence two for each frame.
        ASSERT_FLOAT_EQ(output.recorded()[size_t(i)], float(whole->samples()[size_t(i)]) / 32768.0f) << i;
    }
}

TEST_F(SoundPlayerTest, ASoundLongerThanTenMinutesStreamsWholeInBoundedMemory)
{
    // 10.5 minutes, silent but for a tone at its start and one at its end.
    constexpr int Seconds = 630;
    const QString path = dir.filePath(QStringLiteral("long.wav"));
    ASSERT_TRUE(test::writeLongWave(path, Seconds, 1000, 1500, 200));
    player.PlaySoundFile(path, QStringLiteral("S1"), false, 0);
    EXPECT_TRUE(clock.blocks.empty());
    // This points to the stream held by the channel and is used until the end of the test, so S1
    // must not be closed or given another sound before then.
    const SoundStream *stream = player.channel(QStringLiteral("S1"))->stream();
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->totalFrames(), qint64(Seconds) * PcmBuffer::SampleRate);
    // The call returned long before the file was decoded, and decoding stops
    // a few seconds ahead of what was played.
    EXPECT_FALSE(stream->isFinished());
    // Once AheadFrames are there the decoding has gone as far ahead as it may. That the stream is
    // still unfinished then comes from this limit and not from a slow start.
    EXPECT_TRUE(stream->waitForFrames(SoundStream::AheadFrames, std::chrono::seconds(10)));
    EXPECT_FALSE(stream->isFinished());

    // Played through ten seconds at a time, keeping only the last ten.
    qint64 pulled = 0;
    // Both positions are frames from the start of the file: the frames pulled in earlier turns
    // plus the place within the ten seconds just recorded. -1 means not heard yet.
    qint64 endToneAt = -1;
    qint64 lastSoundAt = -1;
    // The loop takes 64 turns: after 63 of them 630 s are pulled, still below 631, and the last
    // turn runs past the end so that the channel can be seen to have stopped.
    while (pulled < qint64(Seconds + 1) * PcmBuffer::SampleRate) {
        output.clearRecording();
        output.pullMs(10000);
        if (pulled == 0) {
            EXPECT_GT(level(0, 200, 1000), 0.45);
            EXPECT_LT(output.firstLoudFrame(), 2);
        } else if (output.firstLoudFrame() >= 0 && endToneAt < 0) {
            // Only the first hit counts, and none in the first turn, where the opening tone
            // sounds. It should come at 629800 ms.
            endToneAt = pulled + output.firstLoudFrame();
        }
        if (output.endOfSound() > 0) {
            lastSoundAt = pulled + output.endOfSound();
        }
        pulled += output.recordedFrames();
        ASSERT_LE(stream->peakAheadFrames(), 4 * PcmBuffer::SampleRate);
    }
    // Nothing cut: the end tone sounds where it is in the file, to the end.
    EXPECT_NEAR(double(endToneAt), double(Seconds * 1000 - 200) * FramesPerMs, 4);
    EXPECT_NEAR(double(lastSoundAt), double(Seconds) * PcmBuffer::SampleRate, 4);
    EXPECT_FALSE(player.channel(QStringLiteral("S1"))->isPlaying());
    // Never more than a few seconds decoded at once, and not kept whole.
    EXPECT_LE(stream->peakAheadFrames(), 4 * PcmBuffer::SampleRate);
    // The length is known from the start and is too great for a sound to be kept, so no whole copy
    // is even begun.
    EXPECT_EQ(stream->peakWholeFrames(), 0);
}

TEST_F(SoundPlayerTest, AShortSoundPlayedAgainPlaysFromMemoryTheSame)
{
    const QString path = tone(QStringLiteral("step.wav"), 2000, 70);
    player.PlaySoundFile(path, QStringLiteral("S2"), false, 0);
    EXPECT_NE(player.channel(QStringLiteral("S2"))->stream(), nullptr) << "the first time it streams";
    // Pulling 100 ms runs past the sound's 70, so the stream gets to its end. One cancelled on the
    // way would have no whole copy to keep.
    output.pullMs(100);
    player.PlaySoundFile(path, QStringLiteral("S2"), false, 0);
    EXPECT_EQ(player.channel(QStringLiteral("S2"))->stream(), nullptr) << "then it is kept";
    output.pullMs(100);
    const auto &rec = output.recorded();
    // Two pulls of 100 ms give 200 * 48 * 2 = 19200 floats. With any other size the comparison
    // below would set shifted halves against each other or read past the end.
    ASSERT_EQ(rec.size(), size_t(200 * FramesPerMs * 2));
    EXPECT_TRUE(std::equal(rec.begin(), rec.begin() + 100 * FramesPerMs * 2, rec.begin() + 100 * FramesPerMs * 2));
    EXPECT_GT(level(0, 70, 2000), 0.45);
}

TEST_F(SoundPlayerTest, ASoundCutOffFadesOutWithoutAJump)
{
    struct Case {
        const char *what;
        std::function<void(SoundPlayer &, const QString &quiet)> cut;
        bool followed; // the quiet tone plays after the cut
    };
    const Case cases[] = {
        {"a newer sound on the channel",
         [](SoundPlayer &p, const QString &quiet) { p.PlaySoundFile(quiet, QStringLiteral("S1"), false, 0); }, true},
        {"a file of another type on the channel",
         [](SoundPlayer &p, const QString &quiet) {
             // The .txt file is a copy of the quiet tone made further down. It has to exist,
             // because a missing file would leave the loud tone playing and nothing would be cut.
             p.PlaySoundFile(QString(quiet).replace(QStringLiteral(".wav"), QStringLiteral(".txt")),
                             QStringLiteral("S1"), false, 0);
         },
         false},
        {"all sounds closed", [](SoundPlayer &p, const QString &) { p.CloseAllSounds(); }, false},
    };
    // A loud 100 Hz tone (just below the limiter's knee), cut at its peak
    // (2.5 ms in).
    const QString loud = tone(QStringLiteral("loud.wav"), 100, 1000, 0.7);
    const QString quiet = tone(QStringLiteral("quiet.wav"), 150, 100, 0.5);
    QFile::copy(quiet, QString(quiet).replace(QStringLiteral(".wav"), QStringLiteral(".txt")));
    for (const Case &c : cases) {
        // Closing starts the fade-out of whatever the last case left playing, and the 10 ms let it
        // run out before the recording is cleared. Otherwise its tail would count as a part of
        // this case.
        player.CloseAllSounds();
        output.pullMs(10);
        output.clearRecording();
        player.PlaySoundFile(loud, QStringLiteral("S1"), false, 0);
        // 120 frames at 48 a millisecond are 2.5 ms, a quarter of the tone's period of 10 ms.
        output.pull(120);
        c.cut(player, quiet);
        output.pullMs(50);
        // The tone steps 0.009 at most; a sudden stop would step 0.7.
        EXPECT_LT(test::largestStep(output.recorded()), 0.03f) << c.what;
        if (c.followed) {
            // The quiet tone comes in at 2.5 ms, so the span from 5 ms on lies wholly within it.
            EXPECT_GT(level(5, 50, 150), 0.45) << c.what;
        } else {
            // Silence is asked for only after the fade, which begins at the cut in frame 120.
            EXPECT_EQ(output.firstLoudFrame(120 + Mixer::FadeFrames), -1) << c.what;
        }
    }
}

TEST_F(SoundPlayerTest, AMidiSoundAskedForWhileTheSynthesiserLoadsStartsFromItsFirstNote)
{
    // As at start-up: the synthesiser is being loaded when the sound comes.
    player.loader().warmUp();
    const QString tune = test::sampleSound(QStringLiteral("melody.mid"));
    player.PlaySoundFile(tune, QStringLiteral("S1"), false, 0);
    EXPECT_TRUE(clock.blocks.empty()); // the call does not wait for it
    output.pullMs(1000);
    // Heard from the tune's first sample on, exactly as rendering it whole.
    MidiRenderer renderer;
    const std::optional<PcmBuffer> whole = renderer.render(tune, 1000 * FramesPerMs);
    ASSERT_TRUE(whole);
    // The rendering was limited to the same 1000 ms that were pulled, so equal lengths also show
    // that the tune did not end early in either.
    ASSERT_EQ(whole->frames(), output.recordedFrames());
    for (qint64 i = 0; i < whole->frames() * 2; ++i) {
        // The comparison is exact: a tune begun even one frame late would be out of step with the
        // rendering from its first note on.
        ASSERT_EQ(output.recorded()[size_t(i)], float(whole->samples()[size_t(i)]) / 32768.0f) << i;
    }
    // Two tunes at once each have their synthesiser.
    player.PlaySoundFile(tune, QStringLiteral("S2"), false, 0);
    // Clearing makes the start of S2 the zero of the recording, while S1 is already a second into
    // the same tune. The tone looked for is one that S2 plays early on.
    output.clearRecording();
    output.pullMs(300);
    EXPECT_GT(toneLevel(output.recorded(), 20 * FramesPerMs, 230 * FramesPerMs, 659.3), 0.01);
}

TEST_F(SoundPlayerTest, SoundsOnDifferentChannelsPlayTogether)
{
    // Together below the limiter's knee, so each keeps its level exactly.
    player.PlaySoundFile(tone(QStringLiteral("a.wav"), 1000, 300, 0.2), QStringLiteral("S1"), false, 0);
    output.pullMs(100);
    player.PlaySoundFile(tone(QStringLiteral("b.wav"), 1500, 100, 0.2), QStringLiteral("S2"), false, 0);
    player.PlaySoundFile(tone(QStringLiteral("c.wav"), 700, 100, 0.2), QStringLiteral("S3"), false, 0);
    // S1 lasts from 0 to 300 ms, S2 and S3 from 100 to 200 ms. All three overlap for 100 ms, where
    // their amplitudes of 0.2 add up to 0.6 at most, and S1 is alone again after that.
    output.pullMs(300);
    EXPECT_GT(level(100, 200, 1000), 0.19); // S1 goes on under S2 and S3
    EXPECT_GT(level(100, 200, 1500), 0.19);
    EXPECT_GT(level(100, 200, 700), 0.19);
    EXPECT_GT(level(200, 300, 1000), 0.19);
    EXPECT_TRUE(player.channel(QStringLiteral("S2"))->isOpen()); // stays open after its end
    EXPECT_FALSE(player.channel(QStringLiteral("S2"))->isPlaying());
}

TEST_F(SoundPlayerTest, TheTypeComesFromTheNameEnding)
{
    struct Case {
        const char *name;
        bool plays;
    };
    // All hold wave data; only the name decides how the channel opens them.
    const Case cases[] = {
        {"a.wav", true},   {"b.Wav", true},   {"c.WAV", true},
        {"dwav", true},    {"e.mp3", true}, // MPEG-type audio takes whatever the decoder reads
        {"f.wave", false}, {"g.wav ", false}, {"h.midi", false},
        {"i.txt", false},  {"j.mid", false}, // opened as MIDI, which wave data is not
    };
    // The table shows how names are matched: upper and lower case are alike and no dot is needed,
    // as dwav plays, but the letters must be the very last ones. So f.wave, h.midi and a name with
    // a blank at its end play nothing.
    for (const Case &c : cases) {
        const QString path = tone(QString::fromUtf8(c.name), 1000, 50);
        output.clearRecording();
        player.PlaySoundFile(path, QStringLiteral("S2"), false, 0);
        output.pullMs(60);
        // The quotes in the message make the blank at the end of a name visible.
        EXPECT_EQ(output.firstLoudFrame() >= 0, c.plays) << '"' << c.name << '"';
        // The cases share S2, so a name that does not play must also close what an earlier case
        // left open there.
        EXPECT_EQ(player.channel(QStringLiteral("S2"))->isOpen(), c.plays) << '"' << c.name << '"';
    }
}

TEST_F(SoundPlayerTest, EveryFailureIsSilentAndOnlyAnExistingFileClosesTheChannel)
{
    struct Case {
        const char *what;
        QString path;
        bool cutsOff; // ends the sound the channel was playing
    };
    ASSERT_TRUE(test::writeBytes(dir.filePath(QStringLiteral("junk.wav")), QByteArray(200, 'x')));
    ASSERT_TRUE(test::writeBytes(dir.filePath(QStringLiteral("junk.mp3")), QByteArray(200, 'x')));
    ASSERT_TRUE(test::writeBytes(dir.filePath(QStringLiteral("junk.mid")), QByteArray(200, 'x')));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.wav")));
    // A folder and a hidden file are treated like a missing one and leave the running sound alone.
    // A plain file ends it, even if its ending or its content then turns out to be of no use.
    const Case cases[] = {
        {"empty path", QString(), false},
        {"missing file", dir.filePath(QStringLiteral("missing.wav")), false},
        {"folder", dir.filePath(QStringLiteral("folder.wav")), false},
        {"hidden file", tone(QStringLiteral(".hidden.wav"), 1500, 50), false},
        {"unknown ending", tone(QStringLiteral("tone.ogg"), 1500, 50), true},
        {"unusable wave", dir.filePath(QStringLiteral("junk.wav")), true},
        {"unusable mp3", dir.filePath(QStringLiteral("junk.mp3")), true},
        {"unusable midi", dir.filePath(QStringLiteral("junk.mid")), true},
    };
    const QString running = tone(QStringLiteral("running.wav"), 1000, 1000);
    for (const Case &c : cases) {
        // Starting the long tone again and clearing the recording gives each case the same
        // beginning, whether or not the one before cut the tone off.
        player.PlaySoundFile(running, QStringLiteral("S1"), false, 0);
        output.clearRecording();
        output.pullMs(50);
        // The calls are synchronous, so that waiting for a sound that never started would leave an
        // entry in clock.blocks. S1 shows what becomes of a running sound, S2 whether a failed
        // open leaves an idle channel open.
        player.PlaySoundFile(c.path, QStringLiteral("S1"), true, 0);
        player.PlaySoundFile(c.path, QStringLiteral("S2"), true, 0);
        output.pullMs(100);
        EXPECT_TRUE(clock.blocks.empty()) << c.what; // nothing was waited for
        EXPECT_FALSE(player.channel(QStringLiteral("S2"))->isOpen()) << c.what;
        // 1500 Hz is the tone in the hidden file and in tone.ogg. Both hold good wave data and
        // must still not be heard.
        EXPECT_LT(level(50, 150, 1500), 0.01) << c.what;
        // Comparing the two truth values tests both ways: the running tone must be gone where the
        // case cuts it off and must go on where it does not.
        EXPECT_EQ(level(50, 150, 1000) < 0.01, c.cutsOff) << c.what;
    }
}

TEST_F(SoundPlayerTest, AnotherChannelNamePlaysNothing)
{
    const QString path = tone(QStringLiteral("a.wav"), 1000, 50);
    // Channel names are matched exactly, so s1 is not S1. The mixer takes a channel called speech,
    // as a later test shows, but PlaySoundFile does not reach it.
    for (const char *name : {"S0", "S5", "s1", "", "speech"}) {
        player.PlaySoundFile(path, QString::fromUtf8(name), false, 0);
        EXPECT_FALSE(mixer.isPlaying(QString::fromUtf8(name))) << name;
    }
    EXPECT_EQ(player.channel(QStringLiteral("S5")), nullptr);
}

TEST_F(SoundPlayerTest, ASynchronousSoundReturnsWhenItHasEnded)
{
    const QString path = tone(QStringLiteral("sync.wav"), 1000, 250);
    int started = 0;
    int finished = 0;
    QObject::connect(&player, &SoundPlayer::synchronousPlayStarted, [&] { ++started; });
    QObject::connect(&player, &SoundPlayer::synchronousPlayFinished, [&] { ++finished; });
    bool blockingSeen = false;
    // This takes the place of the fixture's hook, so it has to pull the samples itself. Without
    // that the sound would stand still and the wait would end only by giving up.
    clock.onBlock = [&](int ms) {
        // Looked at in the middle of the wait, when the start has been signalled and the end has
        // not. Counting after the call alone could not show this order.
        blockingSeen = player.isSynchronousPlaying() && started == 1 && finished == 0;
        output.pullMs(ms);
    };
    player.PlaySoundFile(path, QStringLiteral("S2"), true, 0);
    EXPECT_TRUE(blockingSeen);
    EXPECT_EQ(blockedMs(), 250); // exactly the sound's length
    EXPECT_FALSE(player.channel(QStringLiteral("S2"))->isPlaying());
    EXPECT_NEAR(double(output.endOfSound()), 250.0 * FramesPerMs, 2);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(player.isSynchronousPlaying());
}

TEST_F(SoundPlayerTest, ThePauseFollowsTheEndOfASynchronousSoundOnly)
{
    const QString path = tone(QStringLiteral("p.wav"), 1000, 100);
    player.PlaySoundFile(path, QStringLiteral("S2"), true, 40);
    // The 140 ms are 100 of sound and 40 of pause. The pause is a block of its own and the last
    // one, so it begins only after the sound has ended.
    EXPECT_EQ(blockedMs(), 140);
    EXPECT_EQ(clock.blocks.back(), 40);
    clock.blocks.clear();
    player.PlaySoundFile(path, QStringLiteral("S2"), false, 40);
    EXPECT_TRUE(clock.blocks.empty());
    player.PlaySoundFile(path, QStringLiteral("S2"), true, -1); // no endless sleep
    // A negative pause adds no block. The list was still empty after the asynchronous call, so the
    // 100 ms are this sound alone.
    EXPECT_EQ(blockedMs(), 100);
}

TEST_F(SoundPlayerTest, ASoundReplacedDuringTheWaitEndsTheWait)
{
    const QString longSound = tone(QStringLiteral("long.wav"), 1000, 1000);
    const QString click = tone(QStringLiteral("click.wav"), 1500, 600);
    // An event that runs while the program waits plays on the same channel.
    bool clicked = false;
    // Playing from inside the hook puts the new sound in the middle of the player's own wait. The
    // flag keeps this to the first block, so further blocks would only pull and be counted.
    clock.onBlock = [&](int ms) {
        if (clicked) {
            output.pullMs(ms);
            return;
        }
        clicked = true;
        output.pullMs(100);
        player.PlaySoundFile(click, QStringLiteral("S2"), false, 0);
    };
    player.PlaySoundFile(longSound, QStringLiteral("S2"), true, 0);
    // One block means that the wait follows its own sound and not the channel. Waiting for S2 to
    // fall silent would have taken further blocks for the 600 ms click.
    EXPECT_EQ(clock.blocks.size(), 1u);
    EXPECT_TRUE(player.channel(QStringLiteral("S2"))->isPlaying()); // the click goes on
}

TEST_F(SoundPlayerTest, ASynchronousWaitGivesUpWhenTheOutputStandsStill)
{
    // With nothing pulled the sound never gets to its end in the mixer, so only the blocked time
    // can end the wait.
    pullWhileBlocked = false;
    player.PlaySoundFile(tone(QStringLiteral("s.wav"), 1000, 200), QStringLiteral("S2"), true, 0);
    // The wait goes on for at least 1000 ms beyond the sound's 200 before it gives up, and for
    // 1400 ms in all at most.
    EXPECT_GE(blockedMs(), 1200);
    EXPECT_LE(blockedMs(), 1200 + 200);
}

TEST(SoundPlayerWithoutOutput, StillWaitsTheSoundsLength)
{
    test::DeadOutput output;
    Mixer mixer(output);
    test::ManualClock clock;
    SoundPlayer player(mixer, clock);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.wav"));
    ASSERT_TRUE(test::writeToneWave(path, 1000, 300));
    player.PlaySoundFile(path, QStringLiteral("S1"), true, 0);
    // Without an output there is no playing to follow, so the wait is the sound's length in a
    // single block, with none of the extra time spent on an output that stands still.
    EXPECT_EQ(clock.blocks, std::vector<int>{300});
}

TEST_F(SoundPlayerTest, AChannelOpensPlaysStopsAndCloses)
{
    // This is a channel apart from the player's own S4, but it plays under the same name in the
    // mixer. So nothing may be played on the player's S4 in this test.
    SoundChannel channel(QStringLiteral("S4"), mixer, player.loader(), clock);
    const QString path = tone(QStringLiteral("c.wav"), 1000, 200);
    ASSERT_TRUE(channel.open(path, SoundType::Wave));
    EXPECT_TRUE(channel.isOpen());
    EXPECT_FALSE(channel.isPlaying()); // opening plays nothing yet
    EXPECT_EQ(channel.durationMs(), 200);
    channel.play(false);
    EXPECT_TRUE(channel.isPlaying());
    output.pullMs(50);
    channel.stop();
    EXPECT_FALSE(channel.isPlaying());
    EXPECT_TRUE(channel.isOpen()); // stopped, still open
    channel.play(true); // again from the start, to the end
    // Starting again takes the full 200 ms; going on from where it was stopped would take only
    // 150. After the 50 ms pulled before, the tone lies between 50 and 250 ms of the recording.
    EXPECT_EQ(blockedMs(), 200);
    EXPECT_GT(level(50, 250, 1000), 0.45);
    channel.close();
    EXPECT_FALSE(channel.isOpen());
    channel.play(false); // a closed channel plays nothing
    EXPECT_FALSE(mixer.isPlaying(QStringLiteral("S4")));
    // The type passed in decides and not the name: c.wav opened as MIDI fails and leaves the
    // channel closed.
    EXPECT_FALSE(channel.open(path, SoundType::Midi));
    EXPECT_FALSE(channel.isOpen());
}

TEST_F(SoundPlayerTest, CloseAllSoundsEndsEveryChannel)
{
    const QString path = tone(QStringLiteral("a.wav"), 1000, 500);
    for (const QString &name : SoundPlayer::ChannelNames()) {
        player.PlaySoundFile(path, name, false, 0);
    }
    // This goes straight to the mixer under a name that is not in ChannelNames(), to show that
    // closing the sounds leaves other mixer channels alone. The limit of one second is above the
    // tone's 500 ms, so it is decoded whole.
    mixer.play(QStringLiteral("speech"),
               std::make_shared<const PcmBuffer>(*decodeWithSndfile(path, true, PcmBuffer::SampleRate)));
    output.pullMs(50);
    player.CloseAllSounds();
    for (const QString &name : SoundPlayer::ChannelNames()) {
        EXPECT_FALSE(player.channel(name)->isOpen()) << name.toStdString();
        EXPECT_FALSE(mixer.isPlaying(name)) << name.toStdString();
    }
    EXPECT_TRUE(mixer.isPlaying(QStringLiteral("speech"))); // not a sound channel
    // Stopped at the same 50 ms as the sound channels, so a single fade later the whole output
    // must be silent.
    mixer.stop(QStringLiteral("speech"));
    output.pullMs(50);
    // Silent once the cut-offs have faded out.
    EXPECT_EQ(output.firstLoudFrame(50 * FramesPerMs + Mixer::FadeFrames), -1);
    // The channels open again afterwards.
    player.PlaySoundFile(path, QStringLiteral("S4"), false, 0);
    EXPECT_TRUE(mixer.isPlaying(QStringLiteral("S4")));
}

TEST_F(SoundPlayerTest, TheSampleSoundsPlayOnTheirChannels)
{
    struct Case {
        const char *name;
        qint64 minMs;
        qint64 maxMs;
    };
    // The bounds are in milliseconds. They are narrow for wave files, whose frame count fixes
    // their length, and wider for MP3 and MIDI.
    for (const Case c :
         {Case{"routeset.wav", 1590, 1610}, Case{"step.wav", 60, 80}, Case{"prebroadcast.wav", 2190, 2210},
          Case{"prebroadcast.mp3", 2150, 2300}, Case{"melody.mid", 3000, 6000}}) {
        clock.blocks.clear();
        output.clearRecording();
        // A synchronous call makes the blocked time the length of the sound, and the whole sound
        // is in the recording when the call returns.
        player.PlaySoundFile(test::sampleSound(QString::fromUtf8(c.name)), QStringLiteral("S3"), true, 0);
        EXPECT_GE(blockedMs(), c.minMs) << c.name;
        EXPECT_LE(blockedMs(), c.maxMs) << c.name;
        EXPECT_GE(output.firstLoudFrame(), 0) << c.name;
        // The sound may begin with up to 60 ms of silence, which is 2880 frames.
        EXPECT_LT(output.firstLoudFrame(), 60 * FramesPerMs) << c.name;
    }
}

// What the options dialog is told of a sound file, by the checks
// PlaySoundFile makes; and none of it plays.
TEST_F(SoundPlayerTest, FileProblemTellsWhyASoundWouldPlayNothing)
{
    const QString mp3 = dir.filePath(QStringLiteral("chime.mp3"));
    ASSERT_TRUE(QFile::copy(test::sampleSound(QStringLiteral("prebroadcast.mp3")), mp3));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.wav")));
    const struct {
        QString path;
        SoundFileProblem problem;
    } cases[] = {
        {tone(QStringLiteral("tone.wav"), 1000, 100), SoundFileProblem::None},
        {tone(QStringLiteral("TONE.WAV"), 1000, 100), SoundFileProblem::None},
        {mp3, SoundFileProblem::None},
        {test::sampleSound(QStringLiteral("melody.mid")), SoundFileProblem::None},
        {QString(), SoundFileProblem::Missing},
        {dir.filePath(QStringLiteral("gone.wav")), SoundFileProblem::Missing},
        {dir.filePath(QStringLiteral("folder.wav")), SoundFileProblem::Missing},
        {tone(QStringLiteral(".hidden.wav"), 1000, 100), SoundFileProblem::Missing},
        {tone(QStringLiteral("tone.wave"), 1000, 100), SoundFileProblem::UnknownType},
        {tone(QStringLiteral("tone.ogg"), 1000, 100), SoundFileProblem::UnknownType},
        {[&] {
             const QString path = dir.filePath(QStringLiteral("text.wav"));
             // The file is written while the table is being built, so it exists before the loop
             // asks about its path.
             EXPECT_TRUE(test::writeBytes(path, "This is not a sound.\n"));
             return path;
         }(),
         SoundFileProblem::Undecodable},
        {[&] {
             const QString path = dir.filePath(QStringLiteral("notes.mid"));
             // A standard MIDI file begins with the letters MThd. This one passes a look at its
             // first four bytes and fails only when it is really parsed.
             EXPECT_TRUE(test::writeBytes(path, "MThd? no.\n"));
             return path;
         }(),
         SoundFileProblem::Undecodable},
        {[&] {
             // An MP3 file is read as a wave only by a .wav name.
             const QString path = dir.filePath(QStringLiteral("really-mp3.wav"));
             // The same bytes are without a problem as chime.mp3 above, so only the name makes the
             // difference.
             EXPECT_TRUE(QFile::copy(mp3, path));
             return path;
         }(),
         SoundFileProblem::Undecodable},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(player.fileProblem(c.path), c.problem) << c.path.toStdString();
    }
    // A sound started by mistake would reach the recording only when samples are pulled, so some
    // are pulled before looking.
    output.pullMs(200);
    EXPECT_EQ(output.firstLoudFrame(), -1);
}

} // namespace
} // namespace mireka
