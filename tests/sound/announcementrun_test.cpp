// An announcement as a user hears it, on the program's own sound path with
// a recording output instead of a device: sample route 12's broadcast file,
// the sample chimes chosen by the rows' flags, espeak-ng's voice on the
// mixer. "送り" plays the chime, then the voice, then steps the display.
#include "sound/announcements.h"

#include "sound/announcementpanel.h"
#include "settings/settingssource.h"
#include "run/runsound.h"
#include "sound/espeakspeech.h"
#include "sound/farestepper.h"
#include "sound/mixer.h"
#include "sound/mixerspeechsink.h"
#include "sound/pcmbuffer.h"
#include "sound/recordingaudiooutput.h"
#include "sound/soundplayer.h"
#include "sound/voicesettingsstore.h"

#include "support/manualclock.h"
#include "sound/manualspeechworker.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace mireka {
namespace {

constexpr qint64 FramesPerMs = PcmBuffer::SampleRate / 1000;

// The sound player as the announcements reach it.
class PlayerSound : public RunSound
{
public:
    explicit PlayerSound(SoundPlayer &player) : m_player(player) {}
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

    static QString sample(const char *name) { return QStringLiteral(MIREKA_SAMPLES_DIR "/sounds/") + QString::fromLatin1(name); }
};

class Panel : public AnnouncementPanel, public FareStepper
{
public:
    void setTapeFrameCaption(const QString &c) override { caption = c; }
    void setTapeFrameEnabled(bool e) override { frameEnabled = e; }
    void setTapeButtonsEnabled(bool e) override { buttonsEnabled = e; }
    QWidget *voiceDialogOwner() override { return nullptr; }
    void Command2_Click(int index) override { steps.push_back(index); }

    QString caption;
    bool frameEnabled = false;
    bool buttonsEnabled = false;
    std::vector<int> steps;
};

TEST(AnnouncementRun, NextPlaysTheChimeThenTheVoiceThenSteps)
{
    RecordingAudioOutput output;
    Mixer mixer(output);
    test::ManualClock clock;
    // A synchronous chime blocks the program: the output plays meanwhile.
    clock.onBlock = [&output](int ms) { output.pullMs(ms); };
    SoundPlayer player(mixer, clock);
    PlayerSound sound(player);
    MixerSpeechSink speechSink(mixer);
    QTemporaryDir dir;
    VoiceSettingsStore voiceStore(dir.filePath(QStringLiteral("voice.ini")));
    SampleSettings settings;
    Panel panel;

    // The voice is synthesised when the test runs the worker: right after
    // each press, before the output plays on.
    test::ManualSpeechWorker *worker = nullptr;
    Announcements announcements([&] {
        auto made = std::make_unique<test::ManualSpeechWorker>();
        worker = made.get();
        return EspeakSpeech::create(speechSink, voiceStore, QStringLiteral("ja"), std::move(made));
    });
    announcements.setPanel(&panel);
    announcements.setStepper(&panel);
    announcements.setSettings(&settings);
    announcements.setSound(&sound);
    announcements.InitSpeechComponent();
    ASSERT_TRUE(announcements.SpeechAvailable());
    announcements.LoadBroadcastFile(QStringLiteral(MIREKA_SAMPLES_DIR "/"), QStringLiteral("00012"));
    ASSERT_TRUE(panel.buttonsEnabled);

    // Row 1 (greeting, tune) and row 2 (no sound) do not step.
    announcements.cmdTapeNext_Click();
    worker->runAll();
    announcements.cmdTapeNext_Click();
    worker->runAll();
    EXPECT_TRUE(panel.steps.empty());
    announcements.cmdTapeStop_Click();
    output.pullMs(50);
    EXPECT_FALSE(speechSink.isPlaying()) << "■ silences the voice at once";

    // Row 3: 次は、本町一丁目です。 with the chime of flag 1.
    output.clearRecording();
    announcements.cmdTapeNext_Click();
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

} // namespace
} // namespace mireka
