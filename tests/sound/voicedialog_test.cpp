// The voice dialog "音声の調節" opened by "調整": its controls show the
// component's voice, OK keeps the new values for the next run, キャンセル
// keeps the old ones, and 試聴 speaks with the values shown.
#include "sound/speechcomponentfactory.h"

#include "sound/espeakspeech.h"
#include "sound/speechaudiosink.h"
#include "sound/voicedialog.h"
#include "sound/voicesettingsstore.h"

#include "sound/manualspeechworker.h"
#include "support/fakemodalhost.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

namespace mireka {
namespace {

// Stands in for the audio output and keeps nothing but counts. It reports that nothing is playing,
// so a second trial never finds the first one still sounding.
class CountingSink : public SpeechAudioSink
{
public:
    void play(std::vector<qint16> samples, int) override
    {
        lastLength = samples.size();
        ++plays;
    }
    // The trial's later pieces count to its length.
    void append(std::vector<qint16> samples, int) override { lastLength += samples.size(); }
    void stop() override { ++stops; }
    bool isPlaying() const override { return false; }
    size_t lastLength = 0;
    int plays = 0;
    int stops = 0;
};

class VoiceDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        store = std::make_unique<VoiceSettingsStore>(dir.filePath(QStringLiteral("voice.ini")));
        // espeakSpeechFactory gives back a factory, which the trailing () calls at once. The
        // lambda hands the worker's ownership over with its return; the bare pointer kept
        // beforehand lets a test run the queued work itself.
        component = espeakSpeechFactory(sink, modal, *store, QStringLiteral("ja"), [this] {
            auto made = std::make_unique<test::ManualSpeechWorker>();
            worker = made.get();
            return made;
        })();
        ASSERT_TRUE(component);
        speech = dynamic_cast<EspeakSpeech *>(component.get());
        ASSERT_TRUE(speech);
    }

    // Finds a control by its object name and type. EXPECT is used because ASSERT needs a function
    // that returns void; a failure names the control looked for.
    template<typename T>
    static T *child(QDialog *d, const char *name)
    {
        T *w = d->findChild<T *>(QString::fromLatin1(name));
        EXPECT_TRUE(w) << name;
        return w;
    }

    // Members are destroyed from the last to the first, so the component goes before the store,
    // the modal host and the sink it was made with. Keep that order when adding one.
    QTemporaryDir dir;
    CountingSink sink;
    test::FakeModalHost modal;
    std::unique_ptr<VoiceSettingsStore> store;
    std::unique_ptr<SpeechComponent> component;
    EspeakSpeech *speech = nullptr;
    test::ManualSpeechWorker *worker = nullptr;
};

TEST_F(VoiceDialogTest, OkKeepsTheNewVoiceForTheNextRun)
{
    // Runs inside VoiceDialog, when the dialog reaches the modal host, so it must be set before
    // the call. Its return value is the dialog's result, read after the click.
    modal.onDialog = [](QDialog *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("音声の調節"));
        EXPECT_EQ(child<QComboBox>(d, "cboVoice")->currentData().toString(), QStringLiteral("ja"));
        EXPECT_EQ(child<QSlider>(d, "sldRate")->value(), VoiceSettings::DefaultRate);
        QComboBox *voice = child<QComboBox>(d, "cboVoice");
        // Picks the last voice, which is compared below with the last one of the engine's list;
        // this counts on both lists having the same order.
        voice->setCurrentIndex(voice->count() - 1);
        child<QSlider>(d, "sldRate")->setValue(250);
        EXPECT_EQ(child<QLabel>(d, "sldRateValue")->text(), QStringLiteral("250"));
        child<QSlider>(d, "sldPitch")->setValue(30);
        child<QSlider>(d, "sldVolume")->setValue(180);
        QTest::mouseClick(child<QPushButton>(d, "cmdOK"), Qt::LeftButton);
        return d->result();
    };
    component->VoiceDialog(nullptr, QStringLiteral("音声の調節"));
    // Without this check, a dialog that never opened would leave the expectations in the callback
    // unrun and unnoticed.
    ASSERT_EQ(modal.dialogs.size(), 1u);

    const VoiceSettings kept = store->load();
    EXPECT_EQ(kept.voice, speech->engine().voices().back().id);
    EXPECT_EQ(kept.rate, 250);
    EXPECT_EQ(kept.pitch, 30);
    EXPECT_EQ(kept.volume, 180);
    EXPECT_EQ(speech->voiceSettings(), kept);
}

TEST_F(VoiceDialogTest, CancelKeepsTheOldVoice)
{
    modal.onDialog = [](QDialog *d) {
        child<QSlider>(d, "sldRate")->setValue(400);
        QTest::mouseClick(child<QPushButton>(d, "cmdCancel"), Qt::LeftButton);
        return d->result();
    };
    component->VoiceDialog(nullptr, QStringLiteral("音声の調節"));
    EXPECT_EQ(speech->voiceSettings(), VoiceSettings());
    EXPECT_EQ(store->load(), VoiceSettings());
}

TEST_F(VoiceDialogTest, TrialSpeaksWithTheValuesShownAndDefaultsRestore)
{
    size_t slowLength = 0;
    size_t fastLength = 0;
    modal.onDialog = [&](QDialog *d) {
        child<QSlider>(d, "sldRate")->setValue(100);
        QTest::mouseClick(child<QPushButton>(d, "cmdTrial"), Qt::LeftButton);
        // The length is read only after runAll, which carries out the work that the click queued.
        worker->runAll();
        slowLength = sink.lastLength;
        child<QSlider>(d, "sldRate")->setValue(400);
        QTest::mouseClick(child<QPushButton>(d, "cmdTrial"), Qt::LeftButton);
        worker->runAll();
        fastLength = sink.lastLength;
        QTest::mouseClick(child<QPushButton>(d, "cmdDefault"), Qt::LeftButton);
        EXPECT_EQ(child<QSlider>(d, "sldRate")->value(), VoiceSettings::DefaultRate);
        QTest::mouseClick(child<QPushButton>(d, "cmdCancel"), Qt::LeftButton);
        return d->result();
    };
    component->VoiceDialog(nullptr, QStringLiteral("音声の調節"));
    EXPECT_EQ(sink.plays, 2);
    // The rate rises fourfold, from 100 to 400, while the check asks for more than twice the
    // length, so it does not hang on an exact ratio.
    EXPECT_GT(slowLength, fastLength * 2);
    EXPECT_EQ(speech->voiceSettings(), VoiceSettings()) << "a trial changes nothing";
}

} // namespace
} // namespace mireka
