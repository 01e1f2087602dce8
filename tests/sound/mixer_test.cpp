#include "sound/mixer.h"
#include "sound/mixerspeechsink.h"
#include "sound/pcmbuffer.h"
#include "sound/recordingaudiooutput.h"
#include "sound/sdlaudiooutput.h"
#include "sound/sounddecoder.h"
#include "sound/soundstream.h"
#include "sound/soundstreamer.h"

#include "sound/deadoutput.h"
#include "sound/recordingprint.h"
#include "sound/soundtestfiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <thread>

namespace mireka {
namespace {

using test::toneLevel;

// A 48 kHz stereo sine of ms milliseconds.
std::shared_ptr<const PcmBuffer> tone(double frequency, int ms, double amplitude = 0.5)
{
    const qint64 frames = qint64(PcmBuffer::SampleRate) * ms / 1000;
    std::vector<qint16> samples(size_t(frames) * 2);
    for (qint64 i = 0; i < frames; ++i) {
        const auto v =
            qint16(std::lround(amplitude * 32767 * std::sin(2 * M_PI * frequency * double(i) / PcmBuffer::SampleRate)));
        samples[size_t(i) * 2] = v;
        samples[size_t(i) * 2 + 1] = v;
    }
    return std::make_shared<const PcmBuffer>(PcmBuffer(std::move(samples)));
}

constexpr qint64 FramesPerMs = PcmBuffer::SampleRate / 1000;

class MixerTest : public testing::Test
{
protected:
    RecordingAudioOutput output;
    Mixer mixer{output};
};

TEST_F(MixerTest, PlaysAVoiceFromItsStartToItsEnd)
{
    ASSERT_TRUE(mixer.hasOutput());
    mixer.play(QStringLiteral("S1"), tone(1000, 100));
    EXPECT_TRUE(mixer.isPlaying(QStringLiteral("S1")));
    EXPECT_EQ(mixer.remainingMs(QStringLiteral("S1")), 100);
    output.pullMs(40);
    EXPECT_EQ(mixer.remainingFrames(QStringLiteral("S1")), 60 * FramesPerMs);
    output.pullMs(100);
    EXPECT_FALSE(mixer.isPlaying(QStringLiteral("S1")));
    EXPECT_EQ(output.firstLoudFrame(), 1); // sin(0) is silent
    EXPECT_NEAR(double(output.endOfSound()), 100.0 * FramesPerMs, 2);
    EXPECT_NEAR(toneLevel(output.recorded(), 0, 100 * FramesPerMs, 1000), 0.5, 0.01);
}

TEST_F(MixerTest, ANewSoundOnAVoiceCutsOffTheOlderOne)
{
    mixer.play(QStringLiteral("S1"), tone(1000, 500));
    output.pullMs(100);
    mixer.play(QStringLiteral("S1"), tone(1500, 200));
    output.pullMs(400);
    const auto &rec = output.recorded();
    EXPECT_NEAR(toneLevel(rec, 0, 100 * FramesPerMs, 1000), 0.5, 0.01);
    EXPECT_LT(toneLevel(rec, 100 * FramesPerMs, 300 * FramesPerMs, 1000), 0.01);
    EXPECT_NEAR(toneLevel(rec, 100 * FramesPerMs, 300 * FramesPerMs, 1500), 0.5, 0.01);
    // Nothing of the first sound is left after the second has ended.
    EXPECT_EQ(output.firstLoudFrame(300 * FramesPerMs + 1), -1);
}

TEST_F(MixerTest, DifferentVoicesSoundTogether)
{
    mixer.play(QStringLiteral("S1"), tone(1000, 300, 0.3));
    output.pullMs(100);
    mixer.play(QStringLiteral("speech"), tone(1500, 100, 0.3));
    output.pullMs(300);
    const auto &rec = output.recorded();
    EXPECT_NEAR(toneLevel(rec, 100 * FramesPerMs, 200 * FramesPerMs, 1000), 0.3, 0.01);
    EXPECT_NEAR(toneLevel(rec, 100 * FramesPerMs, 200 * FramesPerMs, 1500), 0.3, 0.01);
    EXPECT_NEAR(toneLevel(rec, 200 * FramesPerMs, 300 * FramesPerMs, 1000), 0.3, 0.01);
    EXPECT_LT(toneLevel(rec, 200 * FramesPerMs, 300 * FramesPerMs, 1500), 0.01);
}

TEST_F(MixerTest, StopSilencesAtOnceAndLeavesOtherVoices)
{
    mixer.play(QStringLiteral("S1"), tone(1000, 300));
    mixer.play(QStringLiteral("speech"), tone(1500, 300));
    output.pullMs(50);
    mixer.stop(QStringLiteral("speech"));
    EXPECT_FALSE(mixer.isPlaying(QStringLiteral("speech")));
    EXPECT_TRUE(mixer.isPlaying(QStringLiteral("S1")));
    output.pullMs(100);
    EXPECT_LT(toneLevel(output.recorded(), 50 * FramesPerMs, 150 * FramesPerMs, 1500), 0.01);
    mixer.stopAll();
    output.pullMs(50);
    // Silent once the cut-offs have faded out.
    EXPECT_EQ(output.firstLoudFrame(150 * FramesPerMs + Mixer::FadeFrames), -1);
}

TEST_F(MixerTest, ACutOffFadesOutWithinAFewMillisecondsWithoutAJump)
{
    struct Case {
        const char *what;
        std::function<void(Mixer &, MixerSpeechSink &)> cut;
        const char *voice;
        bool newSound; // a quieter tone follows on the voice
    };
    const Case cases[] = {
        {"a newer sound on the voice",
         [](Mixer &m, MixerSpeechSink &) { m.play(QStringLiteral("S1"), tone(150, 100)); }, "S1", true},
        {"stopped", [](Mixer &m, MixerSpeechSink &) { m.stop(QStringLiteral("S1")); }, "S1", false},
        {"all stopped", [](Mixer &m, MixerSpeechSink &) { m.stopAll(); }, "S1", false},
        {"the speech cancelled", [](Mixer &, MixerSpeechSink &speech) { speech.stop(); }, "speech", false},
    };
    MixerSpeechSink speech(mixer);
    for (const Case &c : cases) {
        output.clearRecording();
        // A loud 100 Hz tone (just below the limiter's knee), cut at its peak
        // (2.5 ms in), where a sudden stop would jump by 0.7.
        mixer.play(QString::fromLatin1(c.voice), tone(100, 1000, 0.7));
        output.pull(120);
        c.cut(mixer, speech);
        EXPECT_EQ(mixer.isPlaying(QString::fromLatin1(c.voice)), c.newSound) << c.what << ": silent at once";
        output.pullMs(50);
        // The tone itself steps at most 0.7 * 2 pi 100 / 48000 = 0.009; the
        // fade over 3 ms adds about as much again.
        EXPECT_LT(test::largestStep(output.recorded()), 0.03f) << c.what;
        EXPECT_GT(std::fabs(output.recorded()[2 * 121]), 0.65f) << c.what << ": the fade starts at the cut";
        // Gone after the fade.
        if (!c.newSound) {
            EXPECT_EQ(output.firstLoudFrame(120 + Mixer::FadeFrames), -1) << c.what;
        } else {
            EXPECT_NEAR(toneLevel(output.recorded(), 120 + Mixer::FadeFrames, 120 + 50 * FramesPerMs, 150), 0.5, 0.02)
                << c.what;
        }
        mixer.stopAll();
        output.pullMs(10);
    }
}

TEST_F(MixerTest, AppendedPiecesFollowEachOtherWithoutAGap)
{
    const QString voice = QStringLiteral("speech");
    mixer.append(voice, tone(1000, 100));
    mixer.append(voice, tone(1500, 100));
    EXPECT_EQ(mixer.remainingMs(voice), 200);
    output.pullMs(150);
    mixer.append(voice, tone(2000, 100)); // while the second piece plays
    EXPECT_EQ(mixer.remainingMs(voice), 150);
    output.pullMs(200);
    const auto &rec = output.recorded();
    EXPECT_NEAR(toneLevel(rec, 0, 100 * FramesPerMs, 1000), 0.5, 0.01);
    EXPECT_NEAR(toneLevel(rec, 100 * FramesPerMs, 200 * FramesPerMs, 1500), 0.5, 0.01);
    EXPECT_NEAR(toneLevel(rec, 200 * FramesPerMs, 300 * FramesPerMs, 2000), 0.5, 0.01);
    EXPECT_FALSE(mixer.isPlaying(voice));
    // Appending to an idle voice starts it.
    mixer.append(voice, tone(1000, 50));
    EXPECT_EQ(mixer.remainingMs(voice), 50);
}

TEST_F(MixerTest, LoudVoicesTogetherAreBentBelowFullScaleNotClippedFlat)
{
    // Two full-scale tones in step: twice full scale at their peaks.
    mixer.play(QStringLiteral("S1"), tone(1000, 50, 1.0));
    mixer.play(QStringLiteral("S2"), tone(1000, 50, 1.0));
    output.pullMs(50);
    const std::vector<float> &rec = output.recorded();
    float peak = 0;
    int run = 0; // equal neighbours in a row near full scale
    int longest = 0;
    for (size_t i = 0; i < rec.size(); i += 2) {
        peak = std::max(peak, std::fabs(rec[i]));
        run = i >= 2 && std::fabs(rec[i]) > 0.9f && rec[i] == rec[i - 2] ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    EXPECT_LT(peak, 1.0f);
    EXPECT_GT(peak, 0.9f);
    EXPECT_LT(longest, 2) << "a flat top: the mix was clipped";
    // The shape of the wave is kept: it rises and falls with the tones.
    EXPECT_GT(toneLevel(rec, 0, 50 * FramesPerMs, 1000), 0.7);
}

TEST(MixerLimiter, PassesWhatIsBelowTheKneeAndBendsTheRestSmoothlyBelowFullScale)
{
    struct Case {
        float in;
        float minOut;
        float maxOut;
    };
    static const Case cases[] = {
        {0.0f, 0.0f, 0.0f},        {0.25f, 0.25f, 0.25f},
        {-0.5f, -0.5f, -0.5f},     {Mixer::LimiterKnee, Mixer::LimiterKnee, Mixer::LimiterKnee},
        {0.8f, 0.77f, 0.8f},       {1.0f, 0.85f, 0.95f},
        {-2.0f, -0.999f, -0.95f},  {5.0f, 0.99f, 0.9999f}, // all voices at full scale at once
        {-50.0f, -1.0f, -0.9999f},
    };
    for (const Case &c : cases) {
        const float out = Mixer::softLimit(c.in);
        EXPECT_GE(out, c.minOut) << c.in;
        EXPECT_LE(out, c.maxOut) << c.in;
        EXPECT_LT(std::fabs(out), 1.0f) << c.in;
    }
    // Rising everywhere, with no kink at the knee.
    float last = 0;
    for (float x = 0.001f; x < 4.0f; x += 0.001f) {
        const float y = Mixer::softLimit(x);
        ASSERT_GT(y, last) << x;
        ASSERT_LE(y - last, 0.001f * 1.0001f) << x;
        last = y;
    }
}

TEST_F(MixerTest, TheSpeechSinkPlaysMonoPcmOnItsOwnVoice)
{
    MixerSpeechSink speech(mixer);
    // 0.5 s of a 600 Hz tone at 22050 Hz, as the speech engine makes it.
    std::vector<qint16> samples(22050 / 2);
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = qint16(std::lround(12000 * std::sin(2 * M_PI * 600 * double(i) / 22050)));
    }
    mixer.play(QStringLiteral("S3"), tone(1000, 1000, 0.3)); // a pre-broadcast sound
    speech.play(samples, 22050);
    EXPECT_TRUE(speech.isPlaying());
    EXPECT_EQ(mixer.remainingMs(QStringLiteral("speech")), 500);
    output.pullMs(200);
    speech.stop(); // cancel: the speech stops at once, the sound goes on
    EXPECT_FALSE(speech.isPlaying());
    EXPECT_TRUE(mixer.isPlaying(QStringLiteral("S3")));
    output.pullMs(200);
    const auto &rec = output.recorded();
    EXPECT_NEAR(toneLevel(rec, 0, 200 * FramesPerMs, 600), 12000.0 / 32768, 0.02);
    EXPECT_NEAR(toneLevel(rec, 0, 200 * FramesPerMs, 1000), 0.3, 0.01);
    EXPECT_LT(toneLevel(rec, 200 * FramesPerMs, 400 * FramesPerMs, 600), 0.01);
}

// After a second with nothing to play the output stops pulling (a device
// stops waking up) and records a stopped device's silence; the next sound,
// however it comes, resumes it at once and plays from its first sample, as
// it would have without the pause: nothing lost, nothing late, no step.
struct Resume {
    const char *how;
    std::function<void(Mixer &, std::shared_ptr<const PcmBuffer>)> start;
};
const Resume Resumes[] = {
    {"a sound on a channel", [](Mixer &m, std::shared_ptr<const PcmBuffer> pcm) { m.play(QStringLiteral("S1"), pcm); }},
    {"a sound on another", [](Mixer &m, std::shared_ptr<const PcmBuffer> pcm) { m.play(QStringLiteral("S3"), pcm); }},
    {"a piece of speech",
     [](Mixer &m, std::shared_ptr<const PcmBuffer> pcm) { m.append(QStringLiteral("speech"), pcm); }},
};

TEST_F(MixerTest, StopsTheOutputWhileIdleAndResumesItForTheNextSoundWithoutDelayOrStep)
{
    for (const Resume &c : Resumes) {
        SCOPED_TRACE(c.how);
        output.clearRecording();
        const qint64 rendered = output.renderedFrames();
        const int pauses = output.pauseCount();
        mixer.play(QStringLiteral("S1"), tone(1000, 100));
        EXPECT_FALSE(output.isPaused());
        output.pullMs(2500);
        // It went on for the second after the sound, not longer.
        EXPECT_TRUE(mixer.isIdle());
        EXPECT_TRUE(output.isPaused());
        EXPECT_EQ(output.pauseCount(), pauses + 1);
        const qint64 ran = output.renderedFrames() - rendered;
        // (counted in the output's blocks)
        EXPECT_GT(ran, 100 * FramesPerMs + Mixer::IdleFrames - RecordingAudioOutput::BlockFrames);
        EXPECT_LT(ran, 100 * FramesPerMs + Mixer::IdleFrames + RecordingAudioOutput::BlockFrames);
        EXPECT_EQ(output.firstLoudFrame(100 * FramesPerMs), -1);

        const qint64 at = output.recordedFrames();
        const std::shared_ptr<const PcmBuffer> next = tone(1500, 100);
        c.start(mixer, next);
        EXPECT_FALSE(output.isPaused());
        EXPECT_FALSE(mixer.isIdle());
        output.pullMs(200);
        // From its first sample: sin(0) is silent, the next one is not.
        EXPECT_EQ(output.firstLoudFrame(at), at + 1);
        const auto &rec = output.recorded();
        for (qint64 i = 0; i < next->frames() * 2; ++i) {
            ASSERT_EQ(rec[size_t(at * 2 + i)], float(next->samples()[size_t(i)]) / 32768.0f) << "sample " << i;
        }
        // Out of the silence no faster than the sound itself rises.
        const float own = 0.5f * float(2 * M_PI * 1500 / PcmBuffer::SampleRate) * 1.01f;
        EXPECT_LE(test::largestStep(rec, at - 100, at + 100), own);
    }
}

TEST_F(MixerTest, ACutOffSoundFadesOutBeforeTheOutputStops)
{
    mixer.play(QStringLiteral("S1"), tone(1000, 5000));
    output.pullMs(100);
    mixer.stop(QStringLiteral("S1"));
    EXPECT_FALSE(mixer.isIdle());
    output.pullMs(1500);
    EXPECT_TRUE(output.isPaused());
    const auto &rec = output.recorded();
    // Down to silence within the fade, no faster than the tone moves.
    const float own = 0.5f * float(2 * M_PI * 1000 / PcmBuffer::SampleRate) * 1.01f;
    EXPECT_LE(test::largestStep(rec, 90 * FramesPerMs, 110 * FramesPerMs), own);
    EXPECT_EQ(output.firstLoudFrame(100 * FramesPerMs + Mixer::FadeFrames), -1);
    EXPECT_GT(output.renderedFrames(), 100 * FramesPerMs + Mixer::IdleFrames - RecordingAudioOutput::BlockFrames);
}

TEST(MixerWithoutOutput, PlaysNothing)
{
    test::DeadOutput output;
    Mixer mixer(output);
    EXPECT_FALSE(mixer.hasOutput());
    mixer.play(QStringLiteral("S1"), tone(1000, 100));
    EXPECT_FALSE(mixer.isPlaying(QStringLiteral("S1")));
}

TEST(PcmBuffer, ConvertsRateAndChannelsToTheMixerFormat)
{
    // One second of a 1 kHz mono tone at 22050 Hz becomes one second of
    // the same tone on both channels at 48 kHz.
    std::vector<qint16> mono(22050);
    for (size_t i = 0; i < mono.size(); ++i) {
        mono[i] = qint16(std::lround(16000 * std::sin(2 * M_PI * 1000 * double(i) / 22050)));
    }
    const PcmBuffer pcm = PcmBuffer::fromInt16(mono.data(), qint64(mono.size()), 1, 22050);
    EXPECT_NEAR(double(pcm.frames()), 48000.0, 48);
    EXPECT_EQ(pcm.durationMs(), (pcm.frames() * 1000 + 47999) / 48000);
    std::vector<float> stereo(pcm.samples().size());
    for (size_t i = 0; i < stereo.size(); ++i) {
        stereo[i] = float(pcm.samples()[i]) / 32768.0f;
    }
    EXPECT_NEAR(toneLevel(stereo, 1000, 47000, 1000), 16000.0 / 32768, 0.02);
    EXPECT_LT(toneLevel(stereo, 1000, 47000, 1200), 0.01);
    for (size_t i = 0; i + 1 < stereo.size(); i += 2) {
        ASSERT_EQ(stereo[i], stereo[i + 1]);
    }
}

TEST(PcmBuffer, KeepsTheFirstTwoOfManyChannelsAndClipsFloats)
{
    const float frames[] = {0.25f, -0.5f, 0.9f, 2.0f, -3.0f, 0.1f};
    const PcmBuffer pcm = PcmBuffer::fromFloat(frames, 2, 3, PcmBuffer::SampleRate);
    ASSERT_EQ(pcm.frames(), 2);
    EXPECT_EQ(pcm.samples(), (std::vector<qint16>{8192, -16384, 32767, -32767}));
    EXPECT_TRUE(PcmBuffer::fromFloat(frames, 0, 3, 48000).isEmpty());
    EXPECT_TRUE(PcmBuffer::fromFloat(frames, 2, 0, 48000).isEmpty());
}

// The device is closed while the mixer is idle, since SDL's audio thread
// wakes every buffer even while paused, and opened again for the next sound,
// which it then plays. On SDL's dummy driver, which takes samples at real
// time; the mixer here counts as idle after its first silent buffer.
TEST(SdlAudioOutput, ClosesTheDeviceWhileIdleAndOpensItForTheNextSound)
{
    const QByteArray saved = qgetenv("SDL_AUDIODRIVER");
    qputenv("SDL_AUDIODRIVER", "dummy");
    {
        SdlAudioOutput output;
        Mixer mixer(output, 0);
        ASSERT_TRUE(mixer.hasOutput());
        const auto waitFor = [](const std::function<bool()> &done) {
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (!done() && std::chrono::steady_clock::now() < giveUp) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            return done();
        };
        EXPECT_TRUE(waitFor([&] { return !output.isDeviceOpen(); })) << "not closed while idle";
        for (int round = 0; round < 3; ++round) {
            mixer.play(QStringLiteral("S1"), tone(1000, 50));
            EXPECT_TRUE(waitFor([&] { return !mixer.isPlaying(QStringLiteral("S1")); })) << "not played";
            EXPECT_TRUE(waitFor([&] { return !output.isDeviceOpen(); })) << "not closed after the sound";
        }
    }
    if (saved.isNull()) {
        qunsetenv("SDL_AUDIODRIVER");
    } else {
        qputenv("SDL_AUDIODRIVER", saved);
    }
}

// Opened when wanted, the output starts nothing (SDL is not even loaded)
// until a sound may come; then it opens as at start. A sound not prepared
// for opens it itself and still plays.
TEST(SdlAudioOutput, OpenedWhenWantedStartsOnlyWhenASoundMayCome)
{
    const QByteArray saved = qgetenv("SDL_AUDIODRIVER");
    qputenv("SDL_AUDIODRIVER", "dummy");
    const auto waitFor = [](const std::function<bool()> &done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done() && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    };
    for (bool prepared : {true, false}) {
        SCOPED_TRACE(prepared);
        SdlAudioOutput output(256, SdlAudioOutput::Opening::WhenWanted);
        Mixer mixer(output, 0);
        EXPECT_FALSE(output.isLaunched());
        EXPECT_FALSE(output.isDeviceOpen());
        if (prepared) {
            mixer.prepareOutput();
            EXPECT_TRUE(output.isLaunched());
        }
        mixer.play(QStringLiteral("S1"), tone(1000, 50));
        EXPECT_TRUE(output.isLaunched());
        EXPECT_TRUE(mixer.hasOutput());
        EXPECT_TRUE(waitFor([&] { return !mixer.isPlaying(QStringLiteral("S1")); })) << "not played";
    }
    {
        // Stopped before anything was wanted: nothing was ever started.
        SdlAudioOutput output(256, SdlAudioOutput::Opening::WhenWanted);
        {
            Mixer mixer(output, 0);
        }
        EXPECT_FALSE(output.isLaunched());
    }
    if (saved.isNull()) {
        qunsetenv("SDL_AUDIODRIVER");
    } else {
        qputenv("SDL_AUDIODRIVER", saved);
    }
}

// A decoder that has nothing for its first waits calls (as a MIDI tune
// whose synthesiser is still loading), then a tone of 50 ms.
class LateDecoder : public SoundDecoder
{
public:
    explicit LateDecoder(int waits)
        : m_waits(waits)
    {
    }
    Status next(PcmBuffer &part) override
    {
        if (m_waits-- > 0) {
            part = PcmBuffer();
            return Status::Wait;
        }
        part = *tone(1000, 50);
        return Status::End;
    }

private:
    int m_waits;
};

// A stream still waiting for its decoder counts as sound to come: the
// device stays open for it, so that its first part is heard when it comes
// (nothing else would open the device again).
TEST(SdlAudioOutput, StaysOpenForAStreamWaitingForItsDecoder)
{
    const QByteArray saved = qgetenv("SDL_AUDIODRIVER");
    qputenv("SDL_AUDIODRIVER", "dummy");
    {
        SdlAudioOutput output;
        Mixer mixer(output, 0);
        SoundStreamer streamer;
        ASSERT_TRUE(mixer.hasOutput());
        // Closed for want of sound first (fully: a device being closed
        // counts as open).
        const auto closedBy = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (output.isDeviceOpen() && std::chrono::steady_clock::now() < closedBy) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_FALSE(output.isDeviceOpen());
        // The streamer asks a waiting decoder again every 2 ms: some 200 ms.
        auto stream = std::make_shared<SoundStream>(std::make_unique<LateDecoder>(100));
        streamer.add(stream);
        mixer.play(QStringLiteral("S1"), stream);
        // The device, closed while nothing played, opens again for it.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!output.isDeviceOpen() && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        while (mixer.isPlaying(QStringLiteral("S1")) && std::chrono::steady_clock::now() < giveUp) {
            // Looked at in this order, a closed device with nothing played
            // after it was seen closed means it closed while the stream
            // waited (after the tone it may close any moment).
            const bool open = output.isDeviceOpen();
            if (!open && mixer.playedFrames(QStringLiteral("S1")) == 0) {
                ADD_FAILURE() << "closed while the stream waited";
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_FALSE(mixer.isPlaying(QStringLiteral("S1"))) << "the late sound was not played";
        EXPECT_EQ(mixer.playedFrames(QStringLiteral("S1")), 50 * FramesPerMs);
    }
    if (saved.isNull()) {
        qunsetenv("SDL_AUDIODRIVER");
    } else {
        qputenv("SDL_AUDIODRIVER", saved);
    }
}

TEST(SdlAudioOutput, FallsBackToTheSilentDriverWhenNoDeviceOpens)
{
    const QByteArray saved = qgetenv("SDL_AUDIODRIVER");
    qputenv("SDL_AUDIODRIVER", "no-such-driver");
    {
        SdlAudioOutput output;
        Mixer mixer(output);
        EXPECT_TRUE(mixer.hasOutput());
        EXPECT_EQ(output.driverName(), QStringLiteral("dummy"));
        EXPECT_GE(output.latencyMs(), 0);
        EXPECT_LE(output.latencyMs(), 20);
    }
    if (saved.isNull()) {
        qunsetenv("SDL_AUDIODRIVER");
    } else {
        qputenv("SDL_AUDIODRIVER", saved);
    }
}

} // namespace
} // namespace mireka
