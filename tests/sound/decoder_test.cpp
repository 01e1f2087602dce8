#include "sound/midirenderer.h"
#include "sound/midisynthpool.h"
#include "sound/resampler.h"
#include "sound/sndfiledecoder.h"
#include "sound/soundloader.h"
#include "sound/soundstream.h"

#include "sound/soundtestfiles.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <limits>

namespace mireka {
namespace {

using test::sampleSound;
using test::toneLevel;

constexpr qint64 FramesPerMs = PcmBuffer::SampleRate / 1000;
// No cut: the whole sound.
constexpr qint64 Unlimited = std::numeric_limits<qint64>::max();

std::vector<float> asFloat(const PcmBuffer &pcm)
{
    std::vector<float> out(pcm.samples().size());
    for (size_t i = 0; i < out.size(); ++i) {
        out[i] = float(pcm.samples()[i]) / 32768.0f;
    }
    return out;
}

// Keeps the parts a decoder hands out, to check them against the whole.
class PartCollector
{
public:
    PcmSink sink()
    {
        return [this](const std::shared_ptr<const PcmBuffer> &part) { m_parts.push_back(part); };
    }
    // Several parts, the first no longer than firstMs, together the whole.
    void expectToMake(const PcmBuffer &whole, qint64 firstMs) const
    {
        ASSERT_GT(m_parts.size(), 2u);
        EXPECT_LE(m_parts.front()->durationMs(), firstMs);
        PcmBuffer joined;
        for (const auto &part : m_parts) {
            joined.append(*part);
        }
        EXPECT_EQ(joined.samples(), whole.samples());
    }

    // The longest part in milliseconds.
    qint64 longestMs() const
    {
        qint64 longest = 0;
        for (const auto &part : m_parts) {
            longest = std::max(longest, part->durationMs());
        }
        return longest;
    }

private:
    std::vector<std::shared_ptr<const PcmBuffer>> m_parts;
};

class DecoderTest : public testing::Test
{
protected:
    QString path(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }
    QTemporaryDir dir;
};

TEST_F(DecoderTest, ReadsWaveFilesOfAnyRateAndChannelCount)
{
    struct Case {
        int rate;
        int channels;
    };
    for (const Case c : {Case{48000, 2}, Case{44100, 1}, Case{22050, 2}, Case{8000, 1}}) {
        ASSERT_TRUE(test::writeToneWave(path("t.wav"), 440, 500, c.rate, c.channels, 0.5));
        const std::optional<PcmBuffer> pcm = decodeWithSndfile(path("t.wav"), true, Unlimited);
        ASSERT_TRUE(pcm) << c.rate << "/" << c.channels;
        EXPECT_NEAR(double(pcm->frames()), 500.0 * FramesPerMs, 10) << c.rate;
        EXPECT_NEAR(toneLevel(asFloat(*pcm), 0, pcm->frames(), 440), 0.5, 0.02) << c.rate;
    }
}

TEST_F(DecoderTest, RefusesWhatIsNoSoundAndWhatIsNoWaveWhenWaveIsAsked)
{
    ASSERT_TRUE(test::writeBytes(path("junk.wav"), QByteArray("this is not a sound file at all", 31)));
    ASSERT_TRUE(test::writeBytes(path("empty.wav"), QByteArray()));
    EXPECT_FALSE(decodeWithSndfile(path("junk.wav"), true, Unlimited));
    EXPECT_FALSE(decodeWithSndfile(path("empty.wav"), false, Unlimited));
    EXPECT_FALSE(decodeWithSndfile(path("missing.wav"), false, Unlimited));
    // MP3 data is no wave file, but any readable format is MPEG-type audio.
    EXPECT_FALSE(decodeWithSndfile(sampleSound(QStringLiteral("prebroadcast.mp3")), true, Unlimited));
    EXPECT_TRUE(decodeWithSndfile(sampleSound(QStringLiteral("prebroadcast.wav")), false, Unlimited));
}

// A header's rate sizes the resampler's filter and every part read: a rate
// no sound has (up to 2^31 Hz in a user's file, or down to 1 Hz, where the
// filter's reach is seconds) is refused, not allocated for.
TEST_F(DecoderTest, RefusesRatesNoSoundHas)
{
    struct Case {
        quint32 rate;
        bool plays;
    };
    static const Case cases[] = {{1, false},     {999, false},    {1000, true},       {8000, true},
                                 {768000, true}, {768001, false}, {2000000000, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rate);
        ASSERT_TRUE(test::writeToneWave(path("t.wav"), 440, 10, 8000, 1, 0.5));
        QFile file(path("t.wav"));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        ASSERT_EQ(bytes.mid(12, 4), QByteArrayLiteral("fmt "));
        qToLittleEndian(c.rate, bytes.data() + 24);
        file.close();
        ASSERT_TRUE(test::writeBytes(path("t.wav"), bytes));
        EXPECT_EQ(decodeWithSndfile(path("t.wav"), true, Unlimited).has_value(), c.plays);
        EXPECT_EQ(SoundLoader().measureFrames(path("t.wav"), SoundType::Wave) > 0, c.plays);
    }
}

// Many channels are read in parts of bounded size, and come out whole.
TEST_F(DecoderTest, ReadsManyChannelsInBoundedParts)
{
    ASSERT_TRUE(test::writeToneWave(path("wide.wav"), 440, 300, 48000, 200, 0.5));
    const std::optional<PcmBuffer> pcm = decodeWithSndfile(path("wide.wav"), true, Unlimited);
    ASSERT_TRUE(pcm);
    EXPECT_EQ(pcm->frames(), 300 * FramesPerMs);
}

TEST_F(DecoderTest, CutsOverlongSoundsAtTheLimit)
{
    ASSERT_TRUE(test::writeToneWave(path("long.wav"), 440, 1000, 22050, 1));
    const std::optional<PcmBuffer> pcm = decodeWithSndfile(path("long.wav"), true, 300 * FramesPerMs);
    ASSERT_TRUE(pcm);
    EXPECT_NEAR(double(pcm->frames()), 300.0 * FramesPerMs, 10);
}

TEST_F(DecoderTest, TheSampleSoundsSoundAsMade)
{
    struct Case {
        const char *name;
        int ms;
        double firstTone; // Hz of the first tone heard
    };
    for (const Case c : {Case{"routeset.wav", 1600, 784.0}, Case{"step.wav", 70, 2000.0},
                         Case{"prebroadcast.wav", 2200, 784.0}, Case{"prebroadcast.mp3", 2200, 784.0}}) {
        const QString name = QString::fromUtf8(c.name);
        const std::optional<PcmBuffer> pcm = decodeWithSndfile(sampleSound(name), !name.endsWith(u"mp3"), Unlimited);
        ASSERT_TRUE(pcm) << c.name;
        // An MP3 carries the encoder's delay and padding: some tens of ms.
        EXPECT_NEAR(double(pcm->durationMs()), c.ms, name.endsWith(u"mp3") ? 80 : 2) << c.name;
        const std::vector<float> s = asFloat(*pcm);
        const qint64 window = std::min<qint64>(pcm->frames() / 2, 200 * FramesPerMs);
        const qint64 start = name.endsWith(u"mp3") ? 60 * FramesPerMs : 0;
        const double level = toneLevel(s, start, start + window, c.firstTone);
        EXPECT_GT(level, 0.1) << c.name;
        EXPECT_GT(level, 5 * toneLevel(s, start, start + window, c.firstTone * 1.25)) << c.name;
    }
}

// Largest step between neighbouring left samples, away from the first and
// last 10 ms (where the filter rings at the sine's abrupt start and end): a
// sine of amplitude a at f Hz never steps more than 2 pi f a / 48000, a seam
// or a gap would.
double largestStep(const std::vector<float> &stereo)
{
    double step = 0;
    const size_t margin = 2 * 480;
    for (size_t i = margin + 2; i + margin < stereo.size(); i += 2) {
        step = std::max(step, double(std::fabs(stereo[i] - stereo[i - 2])));
    }
    return step;
}

TEST(Resampler, ConvertsPieceByPieceToTheExactLengthWithoutSeams)
{
    for (const int rate : {8000, 22050, 44100, 96000}) {
        const qint64 frames = rate * 3 / 2; // 1.5 s
        std::vector<float> in(size_t(frames) * 2);
        for (qint64 i = 0; i < frames; ++i) {
            in[size_t(i) * 2] = in[size_t(i) * 2 + 1] = float(0.5 * std::sin(2 * M_PI * 440 * double(i) / rate));
        }
        Resampler resampler(rate);
        ASSERT_TRUE(resampler.isValid());
        std::vector<float> out;
        // Uneven pieces, as a decoder delivers them.
        for (qint64 at = 0, piece = 100; at < frames; at += piece, piece = piece * 3 % 7919 + 1) {
            ASSERT_TRUE(resampler.push(in.data() + at * 2, std::min(piece, frames - at), out));
        }
        ASSERT_TRUE(resampler.finish(out));
        EXPECT_EQ(qint64(out.size()) / 2, 72000) << rate;
        EXPECT_NEAR(toneLevel(out, 0, 72000, 440), 0.5, 0.01) << rate;
        EXPECT_LT(largestStep(out), 2 * M_PI * 440 * 0.5 / 48000 * 1.1) << rate;
    }
}

TEST(Resampler, LetsNothingAboveTheNewNyquistRateFoldBack)
{
    // 30 kHz at 96 kHz would fold back to 18 kHz at 48 kHz.
    const qint64 frames = 96000 / 2;
    std::vector<float> in(size_t(frames) * 2);
    for (qint64 i = 0; i < frames; ++i) {
        in[size_t(i) * 2] = in[size_t(i) * 2 + 1] = float(0.5 * std::sin(2 * M_PI * 30000 * double(i) / 96000));
    }
    Resampler resampler(96000);
    std::vector<float> out;
    ASSERT_TRUE(resampler.push(in.data(), frames, out));
    ASSERT_TRUE(resampler.finish(out));
    EXPECT_LT(toneLevel(out, 1000, 23000, 18000), 0.001);
}

TEST_F(DecoderTest, HandsOutTheSoundInPartsTheFirstOneSmall)
{
    ASSERT_TRUE(test::writeToneWave(path("long.wav"), 440, 3000, 22050, 1));
    PartCollector parts;
    const std::optional<PcmBuffer> whole = decodeWithSndfile(path("long.wav"), true, Unlimited, parts.sink());
    ASSERT_TRUE(whole);
    parts.expectToMake(*whole, 110);
    EXPECT_EQ(whole->durationMs(), 3000);
    EXPECT_LT(largestStep(asFloat(*whole)), 2 * M_PI * 440 * 0.5 / 48000 * 1.1);
}

// A file of a low rate is read in parts as short as any other's: every read
// took at least 256 frames, a first part of a quarter second at 1 kHz (and
// one of four minutes at 1 Hz, a rate now refused).
TEST_F(DecoderTest, HandsOutLowRateSoundsInShortPartsToo)
{
    for (const int rate : {1000, 2000}) {
        SCOPED_TRACE(rate);
        ASSERT_TRUE(test::writeToneWave(path("low.wav"), rate / 5.0, 5000, rate, 1));
        PartCollector parts;
        const std::optional<PcmBuffer> whole = decodeWithSndfile(path("low.wav"), true, Unlimited, parts.sink());
        ASSERT_TRUE(whole);
        parts.expectToMake(*whole, 110);
        EXPECT_LE(parts.longestMs(), 600);
        EXPECT_EQ(whole->durationMs(), 5000);
    }
}

TEST(MidiRenderer, FindsTheSystemSoundFont)
{
    const QString font = MidiRenderer::defaultSoundFont();
    ASSERT_FALSE(font.isEmpty());
    EXPECT_TRUE(font.endsWith(QStringLiteral(".sf2")));
    EXPECT_TRUE(QFile::exists(font));
}

TEST(MidiRenderer, RecognisesStandardAndRiffMidiFilesOnly)
{
    const QByteArray smf = test::oneNoteMidi(69, 500);
    EXPECT_EQ(MidiRenderer::standardMidiFile(smf), smf);
    QByteArray rmid("RIFF");
    const auto le32 = [](quint32 v) { return QByteArray(reinterpret_cast<const char *>(&v), 4); };
    rmid += le32(quint32(4 + 8 + smf.size())) + "RMID" + "data" + le32(quint32(smf.size())) + smf;
    EXPECT_EQ(MidiRenderer::standardMidiFile(rmid), smf);
    EXPECT_TRUE(MidiRenderer::standardMidiFile(QByteArray("MThd")).isEmpty());
    EXPECT_TRUE(MidiRenderer::standardMidiFile(QByteArray("RIFF\x04\0\0\0WAVE", 12)).isEmpty());
    EXPECT_TRUE(MidiRenderer::standardMidiFile(smf.mid(4).prepend("MThx")).isEmpty());
}

class MidiRenderTest : public DecoderTest
{
protected:
    MidiRenderer renderer;
};

TEST_F(MidiRenderTest, RendersTheNoteToItsEndWithoutTheTrailingSilence)
{
    // A4 on the organ (program 19), which sounds as long as it is held.
    ASSERT_TRUE(test::writeBytes(path("a.mid"), test::oneNoteMidi(69, 500, 19)));
    const std::optional<PcmBuffer> pcm = renderer.render(path("a.mid"), Unlimited);
    ASSERT_TRUE(pcm);
    // The note, its release, but not the seconds of silence rendered after.
    EXPECT_GT(pcm->durationMs(), 500);
    EXPECT_LT(pcm->durationMs(), 1500);
    const std::vector<float> s = asFloat(*pcm);
    const double a4 = toneLevel(s, 100 * FramesPerMs, 400 * FramesPerMs, 440);
    EXPECT_GT(a4, 0.01);
    EXPECT_GT(a4, 4 * toneLevel(s, 100 * FramesPerMs, 400 * FramesPerMs, 494));
    // The very end is still sound: nothing silent was left there.
    EXPECT_GT(std::fabs(s[s.size() - 2]) + std::fabs(s[s.size() - 1]), 0.0f);
}

TEST_F(MidiRenderTest, RendersTheSampleTuneAgainAndAgainTheSame)
{
    const std::optional<PcmBuffer> first = renderer.render(sampleSound(QStringLiteral("melody.mid")), Unlimited);
    ASSERT_TRUE(first);
    // Seven notes over 3 s at 120 beats a minute, with the last one ringing.
    EXPECT_GT(first->durationMs(), 3000);
    EXPECT_LT(first->durationMs(), 6000);
    const std::vector<float> s = asFloat(*first);
    // The first note is E5 (659 Hz), the next G5 (784 Hz) from 250 ms; the
    // vibraphone lets the first ring on a little into the second.
    EXPECT_GT(toneLevel(s, 20 * FramesPerMs, 230 * FramesPerMs, 659.3),
              3 * toneLevel(s, 20 * FramesPerMs, 230 * FramesPerMs, 784.0));
    EXPECT_GT(toneLevel(s, 375 * FramesPerMs, 500 * FramesPerMs, 784.0),
              3 * toneLevel(s, 375 * FramesPerMs, 500 * FramesPerMs, 659.3));
    // The synthesiser is used again from a reset: nothing of the first
    // render rings over into the silence before the second's first note.
    const std::optional<PcmBuffer> second = renderer.render(sampleSound(QStringLiteral("melody.mid")), Unlimited);
    ASSERT_TRUE(second);
    EXPECT_NEAR(double(second->durationMs()), double(first->durationMs()), 100);
    const std::vector<float> s2 = asFloat(*second);
    EXPECT_LT(*std::max_element(s2.begin(), s2.begin() + 2 * 40,
                                [](float a, float b) { return std::fabs(a) < std::fabs(b); }),
              0.001f);
}

TEST_F(MidiRenderTest, HandsOutTheTuneInPartsWhileRendering)
{
    PartCollector parts;
    const std::optional<PcmBuffer> whole =
        renderer.render(sampleSound(QStringLiteral("melody.mid")), Unlimited, parts.sink());
    ASSERT_TRUE(whole);
    parts.expectToMake(*whole, 120);
}

TEST_F(MidiRenderTest, FailsForWhatIsNoMidiFile)
{
    ASSERT_TRUE(test::writeToneWave(path("wave.mid"), 440, 100));
    ASSERT_TRUE(test::writeBytes(path("cut.mid"), test::oneNoteMidi(69, 500).left(12)));
    EXPECT_FALSE(renderer.render(path("wave.mid"), Unlimited));
    EXPECT_FALSE(renderer.render(path("cut.mid"), Unlimited));
    EXPECT_FALSE(renderer.render(path("missing.mid"), Unlimited));
}

TEST(MidiRendererWithoutFont, FailsSilently)
{
    QTemporaryDir dir;
    const QString tune = dir.filePath(QStringLiteral("a.mid"));
    ASSERT_TRUE(test::writeBytes(tune, test::oneNoteMidi(69, 200)));
    MidiRenderer renderer(dir.filePath(QStringLiteral("no-such-font.sf2")));
    EXPECT_FALSE(renderer.render(tune, Unlimited));
}

// Opens a wave file and lets its stream decode to the end; the next open of
// an unchanged short sound then gives the kept PCM, which is returned.
std::shared_ptr<const PcmBuffer> openKept(SoundLoader &loader, const QString &path)
{
    SoundLoader::Sound sound = loader.open(path, SoundType::Wave);
    if (sound.stream) {
        EXPECT_TRUE(sound.stream->waitForFrames(SoundStream::AheadFrames, std::chrono::seconds(10)));
        EXPECT_TRUE(sound.stream->isFinished());
        sound = loader.open(path, SoundType::Wave);
    }
    return sound.pcm;
}

TEST(MidiSynthPool, MakesSynthesisersInTheBackgroundAndKeepsOneSpare)
{
    MidiSynthPool pool(MidiRenderer::defaultSoundFont());
    pool.warmUp();
    std::unique_ptr<MidiSynthPool::Synth> first = pool.take();
    ASSERT_TRUE(first);
    // Taking the one ready starts another, so a second tune at once has its
    // own.
    std::unique_ptr<MidiSynthPool::Synth> second = pool.take();
    ASSERT_TRUE(second);
    EXPECT_NE(first->get(), second->get());
    pool.giveBack(std::move(first));
    EXPECT_TRUE(pool.tryTake()) << "one given back is ready at once";
    EXPECT_FALSE(pool.failed());
}

TEST(MidiSynthPool, WithoutAUsableFontMakesNoneAndSaysSo)
{
    QTemporaryDir dir;
    ASSERT_TRUE(test::writeBytes(dir.filePath(QStringLiteral("bad.sf2")), QByteArray(300, 'x')));
    for (const QString &font :
         {QString(), dir.filePath(QStringLiteral("missing.sf2")), dir.filePath(QStringLiteral("bad.sf2"))}) {
        MidiSynthPool pool(font);
        pool.warmUp();
        EXPECT_FALSE(pool.take()) << font.toStdString();
        EXPECT_TRUE(pool.failed()) << font.toStdString();
        EXPECT_FALSE(pool.tryTake()) << font.toStdString();
    }
}

TEST_F(DecoderTest, TheLoaderKeepsDecodedSoundsUntilTheFileChanges)
{
    SoundLoader loader;
    ASSERT_TRUE(test::writeToneWave(path("c.wav"), 440, 100));
    // The first time it is decoded while it plays.
    const SoundLoader::Sound fresh = loader.open(path("c.wav"), SoundType::Wave);
    EXPECT_TRUE(fresh.stream);
    EXPECT_FALSE(fresh.pcm);
    const auto first = openKept(loader, path("c.wav"));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->durationMs(), 100);
    EXPECT_EQ(loader.open(path("c.wav"), SoundType::Wave).pcm, first);
    // Asked as another type, the file is opened anew (and may fail).
    EXPECT_FALSE(loader.open(path("c.wav"), SoundType::Midi));
    // Rewritten with another length: decoded again.
    ASSERT_TRUE(test::writeToneWave(path("c.wav"), 440, 200));
    EXPECT_FALSE(loader.open(path("c.wav"), SoundType::Wave).pcm);
    const auto second = openKept(loader, path("c.wav"));
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->durationMs(), 200);
    EXPECT_EQ(loader.cachedCount(), 1);
}

TEST_F(DecoderTest, TheLoaderForgetsTheLeastRecentlyUsedBeyondItsBudget)
{
    // Room for two sounds of 100 ms (19200 bytes each).
    SoundLoader loader(QString(), 2 * 19200);
    for (const char *name : {"a.wav", "b.wav", "c.wav"}) {
        ASSERT_TRUE(test::writeToneWave(path(name), 440, 100));
    }
    const auto a = openKept(loader, path("a.wav"));
    ASSERT_TRUE(a);
    ASSERT_TRUE(openKept(loader, path("b.wav")));
    EXPECT_EQ(loader.open(path("a.wav"), SoundType::Wave).pcm, a); // a is now the newest
    ASSERT_TRUE(openKept(loader, path("c.wav"))); // b goes
    EXPECT_EQ(loader.cachedCount(), 2);
    EXPECT_EQ(loader.open(path("a.wav"), SoundType::Wave).pcm, a);
    EXPECT_FALSE(loader.open(path("b.wav"), SoundType::Wave).pcm);
}

} // namespace
} // namespace mireka
