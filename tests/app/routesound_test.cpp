// What the program plays for a route setting and the first steps with the
// sample settings, on the recording output and the manual clock: the route
// chime over the lamp test, then for each 送り the step sound, the
// pre-broadcast chime the row's flag chooses (a wave, the MIDI tune or the
// MP3, played synchronously) and the spoken row. What is played while a
// press holds the program is fixed to the sample: its fingerprint is kept
// here, so that a change in how sounds start, pause or resume that loses or
// moves an onset, or adds a click, shows. The voice comes from the speech
// thread whenever it is ready, so of it only its start and its smoothness
// are checked.
#include "app/application.h"
#include "controls/widgets/pushbutton.h"
#include "run/panel/frmctl.h"
#include "settings/samplesettings.h"
#include "sound/recordingaudiooutput.h"
#include "sound/recordingprint.h"
#include "support/fakemodalhost.h"
#include "support/manualclock.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

using namespace mireka;

namespace {

const QString kSamples = QStringLiteral(MIREKA_SOURCE_DIR "/samples");
constexpr qint64 FramesPerMs = 48;

void click(QAbstractButton *button)
{
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

struct Press {
    const char *what;
    quint64 fingerprint; // of what played while the press held the program
    qint64 heldFrames; // how long it held it
};

// A press holds the program for the lamp test or for its synchronous
// pre-broadcast chime; the rows' flags choose the MIDI tune, none, the wave
// and the MP3 chime.
const Press Presses[] = {
    {"route set (route chime over the lamp test)", 10860499491447022671ull, 3000 * FramesPerMs},
    {"first 送り (MIDI chime)", 18014441000803914795ull, 3650 * FramesPerMs},
    {"second 送り (no chime)", 1469598103934665603ull, 0},
    {"third 送り (wave chime)", 18246000833446301715ull, 2200 * FramesPerMs},
    {"fourth 送り (MP3 chime)", 6418575879406556379ull, 2200 * FramesPerMs},
};
// The largest step between neighbouring samples of what the presses held:
// the sample chimes' own (0.0997).
constexpr float LargestStep = 0.1f;

TEST(RouteSound, ARouteSetAndThreeStepsPlayAsRecorded)
{
    QTemporaryDir dir;
    test::ManualClock clock;
    test::FakeModalHost modal;
    RecordingAudioOutput audio;
    QDir().mkpath(dir.filePath(QStringLiteral("bin")));
    const auto failed =
        writeSampleSettings(kSamples, QSize(1280, 1024), dir.filePath(QStringLiteral("bin/T52-000.in4")));
    ASSERT_FALSE(failed) << failed->reason().toStdString();
    Platform platform{
        clock,
        modal,
        audio,
        SettingsFileLocation(dir.filePath(QStringLiteral("bin/T52-000")), dir.filePath(QStringLiteral("config"))),
        dir.filePath(QStringLiteral("voice.ini")),
        dir.filePath(QStringLiteral("boardview.ini"))};
    Application app(platform);
    app.start();
    QCoreApplication::processEvents();
    // Where no speech is found from the files installed, the engine still
    // loads on a thread of its own once the windows are up; the steps
    // announce (with speech found, its load begins at the route setting).
    const QDeadlineTimer deadline(30'000);
    while (app.announcements().speechLoading() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    ASSERT_TRUE(modal.messages.empty()) << modal.messages.front().text.toStdString();
    // Whatever holds the program, the output plays meanwhile.
    clock.onBlock = [&audio](int ms) { audio.pullMs(ms); };
    audio.pullMs(100);

    frmCtl &panel = app.panel();
    std::vector<std::pair<qint64, qint64>> held; // [from, to) of each press
    auto press = [&](const std::function<void()> &act) {
        const qint64 from = audio.recordedFrames();
        act();
        held.emplace_back(from, audio.recordedFrames());
        // The rest of the sounds and the voice play out.
        audio.pullMs(4000);
        click(panel.cmdTapeStop());
        audio.pullMs(200);
    };
    press([&] {
        click(panel.CommandButton1(10));
        for (int digit : {1, 0, 1}) {
            click(panel.CommandButton1(digit));
        }
        click(panel.CommandButton1(11));
        click(panel.CommandButton1(1));
        click(panel.Command1(1));
    });
    ASSERT_TRUE(modal.messages.empty()) << modal.messages.front().text.toStdString();
    ASSERT_TRUE(panel.cmdTapeNext()->isEnabled()) << "no speech component";
    for (int i = 0; i < 4; ++i) {
        press([&] { click(panel.cmdTapeNext()); });
    }
    ASSERT_EQ(held.size(), std::size(Presses));

    const std::vector<float> &rec = audio.recorded();
    float step = 0;
    for (size_t i = 0; i < held.size(); ++i) {
        const auto [from, to] = held[i];
        const quint64 print = test::recordingFingerprint(rec, from, to);
        EXPECT_EQ(to - from, Presses[i].heldFrames) << Presses[i].what;
        EXPECT_EQ(print, Presses[i].fingerprint) << Presses[i].what;
        // Each chime starts with its call.
        if (Presses[i].heldFrames > 0) {
            EXPECT_LT(audio.firstLoudFrame(from), from + 20 * FramesPerMs) << Presses[i].what;
        }
        step = std::max(step, test::largestStep(rec, from, to));
    }
    // Nothing cuts in or out: what the presses held changes no faster than
    // the sample sounds themselves do.
    EXPECT_LE(step, LargestStep);
}

} // namespace
