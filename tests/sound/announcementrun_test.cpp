// An announcement as a user hears it, on the program's own sound path with
// a recording output instead of a device: sample route 12's broadcast file,
// the sample chimes chosen by the rows' flags, espeak-ng's voice on the
// mixer. "送り" plays the chime, then the voice, then steps the display.
#include "sound/announcements.h"

#include "run/runsound.h"
#include "settings/settingssource.h"
#include "sound/announcementpanel.h"
#include "sound/espeakspeech.h"
#include "sound/farestepper.h"
#include "sound/mixer.h"
#include "sound/mixerspeechsink.h"
#include "sound/pcmbuffer.h"
#include "sound/recordingaudiooutput.h"
#include "sound/recordingprint.h"
#include "sound/soundplayer.h"
#include "sound/voicesettingsstore.h"

#include "sound/manualspeechworker.h"
#include "support/manualclock.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace mireka {
namespace {

constexpr qint64 FramesPerMs = PcmBuffer::SampleRate / 1000;

// The sound player as the announcements reach it.
class PlayerSound : public RunSound
{
public:
    explicit PlayerSound(SoundPlayer &player)
        : m_player(player)
    {
    }
    void PlaySoundFile(const QString &path, const QString &channel, bool synchronous, int pause) override
    {
        m_player.PlaySoundFile(path, channel, synchronous, pause);
    }

private:
    SoundPlayer &m_player;
};

// The options as the sample documentation suggests them: sounds by flag,
// played to their end before the voice.
class SampleSettings : public SettingsSource
{
public:
    Settings current() const override
    {
        Settings s;
        SoundSettings &o = s.Sound;
        o.PreBroadcastSoundAlways = 0;
        o.PreBroadcastSoundByFlag = -1;
        o.PreBroadcastSoundSync = -1;
        o.PreBroadcastSoundAsync = 0;
        o.PreBroadcastSound1 = sample("prebroadcast.wav");
        o.PreBroadcastSound2 = sample("melody.mid");
        o.PreBroadcastSound3 = sample("prebroadcast.mp3");
        return s;
    }

    static QString sample(const char *name)
    {
        return QStringLiteral(MIREKA_SAMPLES_DIR "/sounds/") + QString::fromLatin1(name);
    }
};

class Panel : public AnnouncementPanel, public FareStepper
{
public:
    void setTapeFrameCaption(const QString &c) override { caption = c; }
    void setTapeFrameEnabled(bool e) override { frameEnabled = e; }
    void setTapeButtonsEnabled(bool e) override { buttonsEnabled = e; }
    QWidget *voiceDialogOwner() override { return nullptr; }
    void step(Direction direction) override { steps.push_back(static_cast<int>(direction)); }

    QString caption;
    bool frameEnabled = false;
    bool buttonsEnabled = false;
    std::vector<int> steps;
};

// The announcements on the program's sound path with sample route 12's
// broadcast file loaded. The voice is synthesised when the test runs the
// worker: right after each press, before the output plays on.
class AnnouncementRun : public testing::Test
{
protected:
    void SetUp() override
    {
        // A synchronous chime blocks the program: the output plays meanwhile.
        clock.onBlock = [this](int ms) { output.pullMs(ms); };
        announcements.setPanel(&panel);
        announcements.setStepper(&panel);
        announcements.setSettings(&settings);
        announcements.setSound(&sound);
        announcements.InitSpeechComponent();
        ASSERT_TRUE(announcements.SpeechAvailable());
        announcements.LoadBroadcastFile(QStringLiteral(MIREKA_SAMPLES_DIR "/"), QStringLiteral("00012"), 1);
    }

    RecordingAudioOutput output;
    Mixer mixer{output};
    test::ManualClock clock;
    SoundPlayer player{mixer, clock};
    PlayerSound sound{player};
    MixerSpeechSink speechSink{mixer};
    QTemporaryDir dir;
    VoiceSettingsStore voiceStore{dir.filePath(QStringLiteral("voice.ini"))};
    SampleSettings settings;
    Panel panel;
    test::ManualSpeechWorker *worker = nullptr;
    Announcements announcements{[this] {
        auto made = std::make_unique<test::ManualSpeechWorker>();
        worker = made.get();
        return EspeakSpeech::create(speechSink, voiceStore, QStringLiteral("ja"), std::move(made));
    }};
};

TEST_F(AnnouncementRun, NextPlaysTheChimeThenTheVoiceThenSteps)
{
    ASSERT_TRUE(panel.buttonsEnabled);

    // Row 1 (greeting, tune) and row 2 (no sound) do not step.
    announcements.tapeForward();
    worker->runAll();
    announcements.tapeForward();
    worker->runAll();
    EXPECT_TRUE(panel.steps.empty());
    announcements.tapeStop();
    output.pullMs(50);
    EXPECT_FALSE(speechSink.isPlaying()) << "■ silences the voice at once";

    // Row 3: 次は、本町一丁目です。 with the chime of flag 1.
    output.clearRecording();
    announcements.tapeForward();
    worker->runAll();
    const qint64 chimeEnd = output.recordedFrames(); // the synchronous chime played in full
    EXPECT_GT(chimeEnd, 500 * FramesPerMs);
    EXPECT_EQ(panel.steps, std::vector<int>({1}));
    EXPECT_TRUE(speechSink.isPlaying());
    output.pullMs(6000);
    EXPECT_FALSE(speechSink.isPlaying());

    // The chime sounds from the start, the voice after it.
    EXPECT_GE(output.firstLoudFrame(0), 0);
    EXPECT_LT(output.firstLoudFrame(0), 50 * FramesPerMs);
    const qint64 voiceStart = output.firstLoudFrame(chimeEnd);
    ASSERT_GE(voiceStart, chimeEnd);
    EXPECT_LT(voiceStart, chimeEnd + 300 * FramesPerMs) << "the voice starts right after the chime";
    EXPECT_GT(output.endOfSound(), chimeEnd + 1500 * FramesPerMs) << "about two seconds of voice";
}

// A route setting and its announcements as the operator hears them: the
// route chime over the 3 s lamp test, the step beep, then 送り on the rows
// with the MIDI tune, no chime, the wave and the MP3 chime, each voice
// synthesised in full before the output plays on. What the sound files play
// is kept as fingerprints, so that a change in how sounds start, pause or
// resume that loses or moves an onset, or adds a click, shows. The voice is
// checked for its start and its smoothness only: espeak-ng's output depends
// on what the process spoke before.
TEST_F(AnnouncementRun, ARouteSettingWithChimesStepsAndVoicesPlaysAsRecorded)
{
    struct Call {
        const char *what;
        qint64 at = 0; // frame of the call
        qint64 heldTo = 0; // end of the synchronous chime, or the call
    };
    std::vector<Call> calls;
    output.pullMs(100);
    calls.push_back({"route chime", output.recordedFrames()});
    sound.PlaySoundFile(SampleSettings::sample("routeset.wav"), QStringLiteral("S1"), false, 0);
    clock.block(3000); // the lamp test
    output.pullMs(1500);
    calls.back().heldTo = output.recordedFrames();
    calls.push_back({"step beep", output.recordedFrames()});
    sound.PlaySoundFile(SampleSettings::sample("step.wav"), QStringLiteral("S2"), false, 0);
    output.pullMs(1500);
    calls.back().heldTo = output.recordedFrames();
    for (const char *row : {"row 1 (MIDI tune)", "row 2 (no chime)", "row 3 (wave chime)", "row 4 (MP3 chime)"}) {
        calls.push_back({row, output.recordedFrames()});
        announcements.tapeForward();
        calls.back().heldTo = output.recordedFrames();
        worker->runAll();
        output.pullMs(6000);
    }

    // Recorded with sounds started at once and the output running all
    // through; the chimes of rows 1, 3 and 4 hold the program to their end.
    struct Expected {
        quint64 fingerprint;
        qint64 frames;
    };
    static const Expected Kept[] = {
        {11552575230949647883ull, 4500 * FramesPerMs}, {1807180073927381475ull, 1500 * FramesPerMs},
        {18014441000803914795ull, 3650 * FramesPerMs}, {1469598103934665603ull, 0},
        {18246000833446301715ull, 2200 * FramesPerMs}, {6418575879406556379ull, 2200 * FramesPerMs},
    };
    ASSERT_EQ(calls.size(), std::size(Kept));
    const std::vector<float> &rec = output.recorded();
    for (size_t i = 0; i < calls.size(); ++i) {
        const Call &call = calls[i];
        EXPECT_EQ(call.heldTo - call.at, Kept[i].frames) << call.what;
        EXPECT_EQ(test::recordingFingerprint(rec, call.at, call.heldTo), Kept[i].fingerprint) << call.what;
        // Every sound starts with its call; the voice right after the chime.
        const qint64 onset = output.firstLoudFrame(call.at) - call.at;
        EXPECT_GE(onset, 0) << call.what;
        EXPECT_LT(onset, (Kept[i].frames > 0 ? 20 : 300) * FramesPerMs) << call.what;
        if (i >= 2) {
            const qint64 voice = output.firstLoudFrame(call.heldTo) - call.heldTo;
            EXPECT_GE(voice, 0) << call.what << ": no voice";
            EXPECT_LT(voice, 300 * FramesPerMs) << call.what << ": the voice is late";
        }
    }
    // Nothing cuts in or out: no faster change than the sounds' own (0.2).
    EXPECT_LE(test::largestStep(rec, 0, output.recordedFrames()), 0.201f);
}

} // namespace
} // namespace mireka
