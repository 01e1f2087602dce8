/*
 * Drives the sound warm-up with synthetic mouse, key and enter events and checks which sound files
 * it asks for, and when it asks for the audio output. Two callbacks stand in for the real work:
 * one keeps each list of paths, the other counts output requests. The tests edit the shared
 * settings in place, call atStart() first, then send events or report a change with
 * settingsChanged(), and read the records straight after. A last test reads the first-input sounds
 * from a settings file without building a warm-up object.
 */
#include "app/soundwarmup.h"

#include "settings/samplesettings.h"
#include "settings/settingsfilelocation.h"
#include "settings/settingssource.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QWidget>

#include <vector>

namespace mireka {
namespace {

class FixedSettings : public SettingsSource
{
public:
    // Returns a copy of the public field, so an edit made by a test shows at the next call and not
    // in a copy handed out earlier.
    Settings current() const override { return settings; }
    Settings settings;
};

// Records what the warm-up asks to prepare.
class SoundWarmUpTest : public testing::Test
{
public:
    SoundWarmUpTest()
    {
        // ResetSound is the one of these three that a first input can play, so it is expected at
        // start; the other two must wait for a press or key.
        settings.settings.Sound.ResetSound = QStringLiteral("/s/key.mid");
        settings.settings.Sound.StepSound2 = QStringLiteral("/s/step2.wav");
        settings.settings.Sound.PreBroadcastSound3 = QStringLiteral("/s/pre3.mp3");
    }
    void press()
    {
        QMouseEvent event(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        // sendEvent delivers before it returns, so the effect can be checked on the next line
        // without running an event loop.
        QCoreApplication::sendEvent(&window, &event);
    }
    void key()
    {
        QKeyEvent event(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
        QCoreApplication::sendEvent(&window, &event);
    }
    void enter() { enterAt(QPoint(5, 5)); }
    void enterAt(QPoint local)
    {
        const QPointF at = local;
        QEnterEvent event(at, at, window.mapToGlobal(at));
        QCoreApplication::sendEvent(&window, &event);
    }
    SoundWarmUp::Prepare recorder()
    {
        // One entry per call: the size counts the requests and the index gives their order, which
        // the tests rely on.
        return [this](const QStringList &paths) { prepared.push_back(paths); };
    }
    SoundWarmUp::PrepareOutput outputRecorder()
    {
        return [this] { ++outputs; };
    }

    FixedSettings settings;
    std::vector<QStringList> prepared;
    int outputs = 0;
    // Declared after the settings, the list and the counter because members are built in order and
    // its callbacks write to them. Until atStart() it ignores input, so tests that build their own
    // warm-up are not counted twice.
    SoundWarmUp warmUp{settings, recorder(), outputRecorder()};
    QWidget window;
};

// The comparison is order-sensitive: key sound, step sound, then pre-broadcast sound.
const QStringList AllNamed{QStringLiteral("/s/key.mid"), QStringLiteral("/s/step2.wav"), QStringLiteral("/s/pre3.mp3")};

TEST_F(SoundWarmUpTest, StartPreparesOnlyWhatAFirstInputCanPlay)
{
    warmUp.atStart();
    ASSERT_EQ(prepared.size(), 1u);
    EXPECT_EQ(prepared[0], QStringList{QStringLiteral("/s/key.mid")});
}

TEST_F(SoundWarmUpTest, NothingPreparedAtStartWithoutAKeyOrRouteSound)
{
    settings.settings.Sound.ResetSound.clear();
    warmUp.atStart();
    // With no first-input sound named there is no call at all, not a call with an empty list.
    EXPECT_TRUE(prepared.empty());
    press();
    ASSERT_EQ(prepared.size(), 1u);
    EXPECT_EQ(prepared[0], (QStringList{QStringLiteral("/s/step2.wav"), QStringLiteral("/s/pre3.mp3")}));
}

TEST_F(SoundWarmUpTest, TheFirstInputPreparesEverySoundNamedOnce)
{
    struct Case {
        const char *name;
        void (SoundWarmUpTest::*input)();
    };
    static const Case cases[] = {{"mouse press", &SoundWarmUpTest::press}, {"key press", &SoundWarmUpTest::key}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The record is shared by the cases while the warm-up is new in each, so it must be
        // emptied for the counts 1 and 2 to hold.
        prepared.clear();
        SoundWarmUp own(settings, recorder(), outputRecorder());
        own.atStart();
        ASSERT_EQ(prepared.size(), 1u);
        EXPECT_FALSE(own.inputSeen());
        (this->*c.input)();
        EXPECT_TRUE(own.inputSeen());
        ASSERT_EQ(prepared.size(), 2u);
        EXPECT_EQ(prepared[1], AllNamed);
        press();
        key();
        EXPECT_EQ(prepared.size(), 2u);
    }
}

TEST_F(SoundWarmUpTest, NoInputSeenBeforeStart)
{
    press();
    enter();
    EXPECT_TRUE(prepared.empty());
    EXPECT_FALSE(warmUp.inputSeen());
    EXPECT_EQ(outputs, 0);
}

TEST_F(SoundWarmUpTest, TheOutputWaitsForThePointerOrAPress)
{
    // Which sign comes first, and whether a first input can play a sound
    // (the key sound named or not): the output is prepared once, at the
    // first sign that counts.
    struct Case {
        const char *name;
        bool keySound;
        void (SoundWarmUpTest::*first)();
        int outputsAfterFirst;
    };
    // The fourth row is the exception: with no key sound the pointer alone gives 0, and the press
    // that follows brings the count to 1. A key press counts even then.
    static const Case cases[] = {
        {"pointer in, key sound", true, &SoundWarmUpTest::enter, 1},
        {"mouse press, key sound", true, &SoundWarmUpTest::press, 1},
        {"key press, key sound", true, &SoundWarmUpTest::key, 1},
        {"pointer in, nothing a first input plays", false, &SoundWarmUpTest::enter, 0},
        {"key press, nothing a first input plays", false, &SoundWarmUpTest::key, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        outputs = 0;
        if (!c.keySound) {
            settings.settings.Sound.ResetSound.clear();
        }
        SoundWarmUp own(settings, recorder(), outputRecorder());
        own.atStart();
        EXPECT_EQ(outputs, 0);
        EXPECT_FALSE(own.outputPrepared());
        (this->*c.first)();
        EXPECT_EQ(outputs, c.outputsAfterFirst);
        enter();
        press();
        key();
        EXPECT_EQ(outputs, 1);
        EXPECT_TRUE(own.outputPrepared());
        // Puts back the name a case may have cleared, as the next row may expect it.
        settings.settings.Sound.ResetSound = QStringLiteral("/s/key.mid");
    }
}

TEST_F(SoundWarmUpTest, AnEnterWithThePointerElsewhereIsNoSign)
{
    // A window manager may map a window under the pointer and move it away
    // after: the enter that comes then has the pointer outside.
    window.resize(100, 50);
    warmUp.atStart();
    // The window spans x 0 to 99 and y 0 to 49: 150 is past the right edge, -5 above the top, and
    // (99, 49) is the last pixel inside.
    enterAt(QPoint(150, 10));
    enterAt(QPoint(10, -5));
    EXPECT_EQ(outputs, 0);
    enterAt(QPoint(99, 49));
    EXPECT_EQ(outputs, 1);
}

TEST_F(SoundWarmUpTest, ThePointerDoesNotPrepareTheLaterSounds)
{
    warmUp.atStart();
    enter();
    EXPECT_EQ(outputs, 1);
    // Entering readies the output but is not an input, so the list made at start is still the only
    // one until the key.
    EXPECT_FALSE(warmUp.inputSeen());
    ASSERT_EQ(prepared.size(), 1u);
    key();
    ASSERT_EQ(prepared.size(), 2u);
    EXPECT_EQ(prepared[1], AllNamed);
    EXPECT_EQ(outputs, 1);
}

TEST_F(SoundWarmUpTest, AKeySoundNamedInTheDialogLetsThePointerPrepareTheOutput)
{
    settings.settings.Sound.ResetSound.clear();
    warmUp.atStart();
    enter();
    EXPECT_EQ(outputs, 0);
    settings.settings.Sound.RouteSetSound = QStringLiteral("/s/route.wav");
    // The earlier enter must not use up the chance: once a route sound is named, a further enter
    // still prepares the output.
    warmUp.settingsChanged();
    enter();
    EXPECT_EQ(outputs, 1);
}

TEST_F(SoundWarmUpTest, ChangedSettingsArePrepared)
{
    warmUp.atStart();
    settings.settings.Sound.RouteSetSound = QStringLiteral("/s/route.wav");
    warmUp.settingsChanged();
    // A change asks again for the whole current list, key sound included, not just for what is
    // new.
    ASSERT_EQ(prepared.size(), 2u);
    EXPECT_EQ(prepared[1], (QStringList{QStringLiteral("/s/key.mid"), QStringLiteral("/s/route.wav")}));
    press();
    settings.settings.Sound.StepSound = QStringLiteral("/s/step.wav");
    warmUp.settingsChanged();
    // The four requests are start, first change, press, second change. The step sound is in the
    // last because a press has come by then; before it, only first-input sounds are asked for.
    ASSERT_EQ(prepared.size(), 4u);
    EXPECT_TRUE(prepared[3].contains(QStringLiteral("/s/step.wav")));
}

TEST(SoundWarmUpStored, ReadsTheFirstInputSoundsOfTheStoredSettings)
{
    QTemporaryDir dir;
    const SettingsFileLocation location(dir.filePath(QStringLiteral("T52-000")),
                                        dir.filePath(QStringLiteral("config")));
    EXPECT_TRUE(SoundWarmUp::storedFirstInputSounds(location).isEmpty()); // no file yet
    Settings stored;
    stored.Sound.RouteSetSound = QStringLiteral("/s/route.mid");
    stored.Sound.StepSound = QStringLiteral("/s/step.wav");
    ASSERT_FALSE(writeSettingsFile(stored, location.writePath()));
    // The step sound is stored too but left out, since a first input cannot play it.
    EXPECT_EQ(SoundWarmUp::storedFirstInputSounds(location), QStringList{QStringLiteral("/s/route.mid")});
}

} // namespace
} // namespace mireka
