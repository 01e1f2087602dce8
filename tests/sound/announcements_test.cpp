// The announcement buttons over recording fakes of the panel, the sound
// player, the fare step, the settings and the speech component: the cursor
// rules, the flag-chosen sounds on their channels, the step after a row and
// the frame's state.
#include "sound/announcements.h"

#include "run/runsound.h"
#include "settings/settingssource.h"
#include "sound/announcementpanel.h"
#include "sound/farestepper.h"

#include "reslib/cp932.h"
#include "support/hostilefiles.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <ostream>
#include <string>

namespace mireka {
namespace {

// Everything the fakes are asked, in order, as one line each.
using Log = QStringList;

// Keeps the last value set instead of logging it, so panel changes do not appear in the log
// expectations and are checked through these fields.
class FakePanel : public AnnouncementPanel
{
public:
    void setTapeFrameCaption(const QString &c) override { caption = c; }
    void setTapeFrameEnabled(bool e) override { frameEnabled = e; }
    void setTapeButtonsEnabled(bool e) override { buttonsEnabled = e; }
    QWidget *voiceDialogOwner() override { return owner; }

    QString caption = QStringLiteral("音合使用不可");
    bool frameEnabled = false;
    bool buttonsEnabled = false;
    // Not a real widget: the address is only compared, in FakeSpeech::VoiceDialog, which must name
    // the same number. Nothing here may dereference it.
    QWidget *owner = reinterpret_cast<QWidget *>(0x1234);
};

// Builds the settings anew on each call, so a test can change always and sync after the
// announcements are wired and the next read sees the change.
class FakeSettings : public SettingsSource
{
public:
    Settings current() const override
    {
        Settings s;
        SoundSettings &o = s.Sound;
        // The options are integers, -1 for on and 0 for off, and each pair is exclusive: always =
        // true gives Always -1 and ByFlag 0, sync = false gives Sync 0 and Async -1.
        o.PreBroadcastSoundAlways = always ? -1 : 0;
        o.PreBroadcastSoundByFlag = always ? 0 : -1;
        o.PreBroadcastSoundSync = sync ? -1 : 0;
        o.PreBroadcastSoundAsync = sync ? 0 : -1;
        // The names differ so that the log line tells which option was picked. No such files
        // exist, and FakeSound does not open them.
        o.PreBroadcastSound = QStringLiteral("always.wav");
        o.PreBroadcastSound1 = QStringLiteral("one.wav");
        o.PreBroadcastSound2 = QStringLiteral("two.wav");
        o.PreBroadcastSound3 = QStringLiteral("three.mid");
        return s;
    }

    bool always = false;
    bool sync = true;
};

class FakeSound : public RunSound
{
public:
    explicit FakeSound(Log &log)
        : m_log(log)
    {
    }
    void PlaySoundFile(const QString &path, const QString &channel, bool synchronous, int pause) override
    {
        // One line holds path, channel, mode and pause, for example "sound two.wav S3 sync 0". The
        // expectations compare it as a whole, so a change of this format must be made there too.
        m_log << QStringLiteral("sound %1 %2 %3 %4")
                     .arg(path, channel, synchronous ? QStringLiteral("sync") : QStringLiteral("async"))
                     .arg(pause);
    }

private:
    Log &m_log;
};

class FakeStepper : public FareStepper
{
public:
    explicit FakeStepper(Log &log)
        : m_log(log)
    {
    }
    // Logged as the number of the enumerator: the tests expect "step 1" after 送り and "step 0"
    // after going back.
    void step(Direction direction) override { m_log << QStringLiteral("step %1").arg(static_cast<int>(direction)); }

private:
    Log &m_log;
};

// Status() gives the same answer for the life of the object, so a failing component (-1) fails
// from its first announcement on.
class FakeSpeech : public SpeechComponent
{
public:
    FakeSpeech(Log &log, int status)
        : m_log(log)
        , m_status(status)
    {
    }
    void Speak(const QString &text) override { m_log << QStringLiteral("speak ") + text; }
    void Cancel() override { m_log << QStringLiteral("cancel"); }
    int Status() const override { return m_status; }
    void VoiceDialog(QWidget *owner, const QString &caption) override
    {
        // Logs whether the owner is the one FakePanel hands out, not the pointer itself, which
        // keeps the expected line readable.
        m_log << QStringLiteral("dialog %1 %2")
                     .arg(owner == reinterpret_cast<QWidget *>(0x1234) ? QStringLiteral("panel")
                                                                       : QStringLiteral("other"),
                          caption);
    }
    void setReadingFolder(const QString &folder) override { m_log << QStringLiteral("folder ") + folder; }

private:
    Log &m_log;
    int m_status;
};

// The fakes write to one log, so a test can compare the order of calls across sound, speech and
// step, not just that each happened.
class AnnouncementsTest : public ::testing::Test
{
protected:
    // Tests begin with working speech and no file loaded. One that needs something else calls
    // start() or make() again, which replaces the announcements but keeps the panel as the first
    // ones left it.
    void SetUp() override { start(true); }

    void start(bool withSpeech, int status = 0)
    {
        SpeechComponentFactory factory;
        if (withSpeech) {
            // status is captured by value because the factory outlives this call's arguments: it
            // is moved into the announcements, which decide when to run it.
            factory = [this, status] { return std::make_unique<FakeSpeech>(log, status); };
        } else {
            // An empty pointer is how a factory says that there is no speech.
            factory = [] { return std::unique_ptr<SpeechComponent>(); };
        }
        make(factory);
        // Comes after the wiring in make(), since it reports to the panel at once: the caption and
        // the frame are set here.
        announcements->InitSpeechComponent();
    }

    // The announcements over factory, wired to the fakes.
    void make(SpeechComponentFactory factory)
    {
        // InitSpeechComponent() is left to the caller, so that a test can set a speech loader
        // between the wiring and the first use of the factory.
        announcements = std::make_unique<Announcements>(std::move(factory));
        announcements->setPanel(&panel);
        announcements->setSettings(&settings);
        announcements->setSound(&sound);
        announcements->setStepper(&stepper);
    }

    // Writes the route's file (rows given in UTF-8, written in code page 932
    // with CR LF) and loads it as the route setting from section does.
    void load(const QString &route, const QStringList &lines, qint16 section = 1)
    {
        // The name is the route followed by tp.csv, so route 12 is read from 12tp.csv. The tests
        // give the route without leading zeros here, because the text goes into the name as it
        // stands.
        QFile f(dir.filePath(route + QStringLiteral("tp.csv")));
        // Truncate lets a test load the same route again with other rows. A failed assertion
        // leaves only this helper, not the test that called it.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (const QString &line : lines) {
            f.write(cp932::fromUnicode(line) + "\r\n");
        }
        // Closed before the load, so that buffered rows are on disk when the file is read.
        f.close();
        announcements->LoadBroadcastFile(dir.path() + QLatin1Char('/'), route, section);
        // Drops what the load itself logged, such as the reading folder, so a test sees just the
        // calls its own presses cause. A test about the load's log has to call LoadBroadcastFile
        // itself.
        log.clear();
    }

    // Declared before the fakes that keep a reference to it, and the announcements come last.
    // Members are destroyed in reverse order, so the announcements go while the panel, the sound
    // and the log still exist. Keep this order.
    Log log;
    QTemporaryDir dir;
    FakePanel panel;
    FakeSettings settings;
    FakeSound sound{log};
    FakeStepper stepper{log};
    std::unique_ptr<Announcements> announcements;
};

// A row is the text, the step flag and the sound flag. With both flags 0 a press logs nothing but
// its cancel and speak.
const QStringList threeRows = {QStringLiteral("一番目,0,0"), QStringLiteral("二番目,0,0"),
                               QStringLiteral("三番目,0,0")};

TEST_F(AnnouncementsTest, WithSpeechTheFrameIsAvailableAndTheButtonsWaitForAFile)
{
    EXPECT_TRUE(announcements->SpeechAvailable());
    // Asked through the BroadcastLoader base, whose answer has to agree with SpeechAvailable().
    EXPECT_TRUE(static_cast<BroadcastLoader &>(*announcements).announcementsAvailable());
    EXPECT_EQ(panel.caption, QStringLiteral("音合使用可"));
    EXPECT_TRUE(panel.frameEnabled);
    EXPECT_FALSE(panel.buttonsEnabled);

    // No 7tp.csv was written. The failed load takes back the frame that speech had enabled, and
    // the good file after it must enable the frame again.
    announcements->LoadBroadcastFile(dir.path() + QLatin1Char('/'), QStringLiteral("7"), 1);
    EXPECT_FALSE(panel.frameEnabled) << "a missing file disables the frame";
    EXPECT_FALSE(panel.buttonsEnabled);

    load(QStringLiteral("12"), threeRows);
    EXPECT_TRUE(panel.frameEnabled);
    EXPECT_TRUE(panel.buttonsEnabled);
    EXPECT_EQ(announcements->RowCount(), 3);
    // Cursor 0 stands before the first row; the rows themselves count from 1.
    EXPECT_EQ(announcements->BroadcastCursor(), 0);
}

TEST_F(AnnouncementsTest, WithoutSpeechTheFrameStaysUnavailable)
{
    // SetUp has already shown the panel as available, so the caption and the frame must be taken
    // back here, not just left alone.
    start(false);
    EXPECT_FALSE(announcements->SpeechAvailable());
    EXPECT_FALSE(static_cast<BroadcastLoader &>(*announcements).announcementsAvailable());
    EXPECT_EQ(panel.caption, QStringLiteral("音合使用不可"));
    EXPECT_FALSE(panel.frameEnabled);

    // A good file must not enable anything by itself: the frame needs both speech and rows.
    load(QStringLiteral("12"), threeRows);
    EXPECT_FALSE(panel.frameEnabled);
    EXPECT_FALSE(panel.buttonsEnabled);
    // Without a component there is nothing to cancel and no dialog to open, so even stop and
    // adjust leave the log empty.
    announcements->tapeForward();
    announcements->tapeStop();
    announcements->tapeAdjust();
    EXPECT_TRUE(log.isEmpty()) << log.join(QLatin1Char('|')).toStdString();
}

TEST_F(AnnouncementsTest, ForwardAnnouncesEachRowOnceThenStopsAtTheLast)
{
    load(QStringLiteral("12"), threeRows);
    // One press more than there are rows. The fourth must not even log a cancel, so the last
    // announcement is not cut off by pressing again, and the cursor stays at 3.
    for (int i = 0; i < 4; ++i) {
        announcements->tapeForward();
    }
    EXPECT_EQ(log,
              Log({QStringLiteral("cancel"), QStringLiteral("speak 一番目"), QStringLiteral("cancel"),
                   QStringLiteral("speak 二番目"), QStringLiteral("cancel"), QStringLiteral("speak 三番目")}));
    EXPECT_EQ(announcements->BroadcastCursor(), 3);
}

TEST_F(AnnouncementsTest, BackRightAfterLoadingAnnouncesNothingAndNextGivesRowTwo)
{
    load(QStringLiteral("12"), threeRows);
    // The cursor goes from 0 to 1 without speaking, so the next press moves on to row 2 and row 1
    // is never heard.
    announcements->tapeBack();
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(announcements->BroadcastCursor(), 1);
    announcements->tapeForward();
    EXPECT_EQ(log, Log({QStringLiteral("cancel"), QStringLiteral("speak 二番目")}));
    EXPECT_EQ(announcements->BroadcastCursor(), 2);
}

TEST_F(AnnouncementsTest, ForwardByFlagPlaysTheFlagsSoundOnS3SpeaksAndSteps)
{
    settings.always = false;
    // Step flag 1 and sound flag 2. The whole order matters: the sound first, then the cancel and
    // the voice, and the step of the display last.
    load(QStringLiteral("12"), {QStringLiteral("次は、駅前です。,1,2")});
    announcements->tapeForward();
    EXPECT_EQ(log,
              Log({QStringLiteral("sound two.wav S3 sync 0"), QStringLiteral("cancel"),
                   QStringLiteral("speak 次は、駅前です。"), QStringLiteral("step 1")}));
}

struct SoundCase {
    const char *name;
    bool always;
    bool sync;
    bool forward;
    qint16 soundFlag;
    const char *expected; // empty: no sound
};

// Forward plays on S3 and back on S2. Only forward looks at the always option; back goes by the
// flag in either setting. Flags outside 1 to 3, such as -1 and 4, choose no sound.
const SoundCase soundCases[] = {
    {"forward always, flag ignored", true, true, true, 0, "sound always.wav S3 sync 0"},
    {"forward always, asynchronous", true, false, true, 3, "sound always.wav S3 async 0"},
    {"forward by flag 1", false, true, true, 1, "sound one.wav S3 sync 0"},
    {"forward by flag 3, asynchronous", false, false, true, 3, "sound three.mid S3 async 0"},
    {"forward by flag 0", false, true, true, 0, ""},
    {"forward by flag 4", false, true, true, 4, ""},
    {"forward by flag -1", false, true, true, -1, ""},
    {"back by flag 2", false, true, false, 2, "sound two.wav S2 sync 0"},
    {"back uses the flag even when always", true, false, false, 3, "sound three.mid S2 async 0"},
    {"back with flag 0 when always", true, true, false, 0, ""},
};

TEST_F(AnnouncementsTest, PreBroadcastSoundChosenByTheSettingAndFlagOnItsChannel)
{
    for (const SoundCase &c : soundCases) {
        SCOPED_TRACE(c.name);
        settings.always = c.always;
        settings.sync = c.sync;
        // The step flag is 0 and both rows are alike, so the sound line is all that can differ
        // between the cases.
        const QString row = QStringLiteral("案内,0,%1").arg(c.soundFlag);
        // Back needs a row before it; forward takes row 1.
        load(QStringLiteral("12"), {row, row});
        // Going back from the first row announces nothing, so the cursor is brought to 2 first;
        // back then announces row 1. The log is cleared to leave out the two forward presses.
        if (!c.forward) {
            announcements->tapeForward();
            announcements->tapeForward();
            log.clear();
            announcements->tapeBack();
        } else {
            announcements->tapeForward();
        }
        Log expected;
        if (*c.expected) {
            expected << QString::fromUtf8(c.expected);
        }
        // The voice follows in every case, also where no sound is chosen.
        expected << QStringLiteral("cancel") << QStringLiteral("speak 案内");
        EXPECT_EQ(log, expected);
    }
}

TEST_F(AnnouncementsTest, StepFollowsAtTheEndsEvenWhenNothingIsAnnounced)
{
    load(QStringLiteral("12"), {QStringLiteral("始発,1,0"), QStringLiteral("中間,0,0"), QStringLiteral("終点,1,0")});
    // The cursor moves from 0 to 1 and nothing is spoken, yet row 1 has step flag 1, so the step
    // is still made.
    announcements->tapeBack();
    EXPECT_EQ(log, Log({QStringLiteral("step 0")})) << "back at row 1 with StepFlag 1 steps back again";
    log.clear();

    announcements->tapeForward(); // row 2, no step
    announcements->tapeForward(); // row 3, steps
    log.clear();
    // The cursor is already at 3 and cannot move. Row 3 is not spoken again, but its step flag is
    // applied once more.
    announcements->tapeForward();
    EXPECT_EQ(log, Log({QStringLiteral("step 1")})) << "forward at the last row with StepFlag 1 steps forward again";
    EXPECT_EQ(announcements->BroadcastCursor(), 3);

    log.clear();
    // From 3 to 2. Row 3, which is left, has step flag 1 and row 2 has 0, and no step follows: the
    // row arrived at decides.
    announcements->tapeBack(); // row 2: StepFlag 0
    EXPECT_EQ(log, Log({QStringLiteral("cancel"), QStringLiteral("speak 中間")}));
}

TEST_F(AnnouncementsTest, BackOnAStepRowPlaysOnS2BeforeTheStep)
{
    settings.sync = false;
    // Only the middle row has flags, so the sound and the step seen after going back from row 3
    // can come from no other row.
    load(QStringLiteral("12"), {QStringLiteral("一,0,0"), QStringLiteral("二,1,1"), QStringLiteral("三,0,0")});
    announcements->tapeForward();
    announcements->tapeForward();
    announcements->tapeForward();
    log.clear();
    announcements->tapeBack();
    EXPECT_EQ(log,
              Log({QStringLiteral("sound one.wav S2 async 0"), QStringLiteral("cancel"), QStringLiteral("speak 二"),
                   QStringLiteral("step 0")}));
}

TEST_F(AnnouncementsTest, ASecondRouteReplacesTheRowsAndResetsTheCursor)
{
    load(QStringLiteral("12"), threeRows);
    announcements->tapeForward();
    announcements->tapeForward();
    load(QStringLiteral("101"), {QStringLiteral("別路線,0,0")});
    EXPECT_EQ(announcements->RowCount(), 1);
    EXPECT_EQ(announcements->BroadcastCursor(), 0);
    announcements->tapeForward();
    // The second press finds no further row. Had rows of the first route remained, 二番目 or 三番目
    // would be spoken here.
    announcements->tapeForward();
    EXPECT_EQ(log, Log({QStringLiteral("cancel"), QStringLiteral("speak 別路線")}));
}

// A route set from a later section: the announcements go on from the stop
// the board shows, past the rows that would have stepped it there (the
// greeting and whatever else precedes them left out).
struct StartRowCase {
    qint16 section;
    qint32 cursor; // after the load
    const char *next; // what the first "送り" speaks; empty: nothing
    bool steps; // whether it steps the fare display then
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StartRowCase. Without it a failure would show the bytes of the struct.
void PrintTo(const StartRowCase &c, std::ostream *os)
{
    *os << "section " << c.section;
}

class AnnouncementsStartRow : public AnnouncementsTest, public ::testing::WithParamInterface<StartRowCase>
{};

// The cursor is put on the row that would have stepped the display to the section. Section 3 needs
// two steps from stop 1, and the second step flag is on row 5, so the cursor is 5 and 次は終点 comes
// next. Section 1 needs none and starts at 0. With fewer step rows than the section asks for, as
// with 30, the cursor is the last row, 6.
TEST_P(AnnouncementsStartRow, TheFirstNextAnnouncesAfterTheStartStop)
{
    const StartRowCase c = GetParam();
    // Stop 1: 挨拶, 発車; stop 2 is reached by 次は二 (and 注意 follows it);
    // stop 3 by 次は三, stop 4 by 次は終点, which ends the file.
    load(QStringLiteral("12"),
         {QStringLiteral("挨拶,0,0"), QStringLiteral("発車,0,0"), QStringLiteral("次は二,1,0"),
          QStringLiteral("注意,0,0"), QStringLiteral("次は三,1,0"), QStringLiteral("次は終点,1,0")},
         c.section);
    EXPECT_EQ(announcements->BroadcastCursor(), c.cursor);
    announcements->tapeForward();
    Log expected;
    // An empty text means no cancel either, as with any press at the end of the rows.
    if (*c.next != '\0') {
        expected << QStringLiteral("cancel") << QStringLiteral("speak ") + QString::fromUtf8(c.next);
    }
    if (c.steps) {
        expected << QStringLiteral("step 1");
    }
    EXPECT_EQ(log, expected);
}

// Past the last stop reached, "送り" finds nothing more to say and the
// last row's step is the one at the end of the file.
INSTANTIATE_TEST_SUITE_P(Sections, AnnouncementsStartRow,
                         ::testing::Values(StartRowCase{1, 0, "挨拶", false}, StartRowCase{2, 3, "注意", false},
                                           StartRowCase{3, 5, "次は終点", true}, StartRowCase{4, 6, "", true},
                                           StartRowCase{30, 6, "", true}, StartRowCase{300, 6, "", true}),
                         [](const ::testing::TestParamInfo<StartRowCase> &info) {
                             // The names must be unique and made of letters, digits and
                             // underscores, so the section number serves: "Section30". Two cases
                             // with one section would clash.
                             return "Section" + std::to_string(info.param.section);
                         });

TEST_F(AnnouncementsTest, AnEmptyOrBrokenFileDisablesTheFrameAndLeavesNothingToAnnounce)
{
    load(QStringLiteral("12"), threeRows);
    ASSERT_TRUE(panel.frameEnabled);
    load(QStringLiteral("13"), {});
    EXPECT_FALSE(panel.frameEnabled);
    EXPECT_EQ(announcements->RowCount(), 0);
    // Row 1 of the earlier route is gone too, so its flags read as 0, like those of a row that
    // never existed.
    EXPECT_EQ(announcements->StepFlag(1), 0);

    load(QStringLiteral("12"), threeRows);
    // Row 1 is valid and row 2 has text where the step flag belongs. The whole file is dropped;
    // row 1 is not kept alone.
    load(QStringLiteral("14"), {QStringLiteral("一,1,0"), QStringLiteral("二,壊れ,0")});
    EXPECT_FALSE(panel.frameEnabled);
    EXPECT_EQ(announcements->RowCount(), 0);
    // Should the panel enable the frame again (display clear released), the
    // buttons find nothing.
    announcements->tapeForward();
    announcements->tapeBack();
    EXPECT_TRUE(log.isEmpty()) << log.join(QLatin1Char('|')).toStdString();
}

TEST_F(AnnouncementsTest, AFileOfTheWrongKindOrSizeDisablesTheFrameSilently)
{
    int route = 20;
    for (const test::HostileKind kind : test::HostileKinds) {
        SCOPED_TRACE(test::hostileKindName(kind));
        // The good route comes first each time, so that the frame is enabled and its disabling by
        // the bad file can be seen.
        load(QStringLiteral("12"), threeRows);
        ASSERT_TRUE(panel.frameEnabled);
        // Counts from 21, giving each kind a file of its own, clear of route 12.
        const QString routeText = QString::number(++route);
        ASSERT_TRUE(test::makeHostileFile(dir.filePath(routeText + QStringLiteral("tp.csv")), kind));
        // Called directly, because load() would write over the file just made.
        announcements->LoadBroadcastFile(dir.path() + QLatin1Char('/'), routeText, 1);
        EXPECT_FALSE(panel.frameEnabled);
        EXPECT_EQ(announcements->RowCount(), 0);
    }
}

TEST_F(AnnouncementsTest, FlagsReadOutsideTheRowsAreZero)
{
    load(QStringLiteral("12"), {QStringLiteral("一,1,2")});
    EXPECT_EQ(announcements->StepFlag(1), 1);
    EXPECT_EQ(announcements->SoundFlag(1), 2);
    // With one row loaded, 0 lies before the rows and 2 after them. Both are read as flag 0
    // instead of reaching outside the rows.
    EXPECT_EQ(announcements->StepFlag(0), 0);
    EXPECT_EQ(announcements->SoundFlag(2), 0);
}

TEST_F(AnnouncementsTest, FailedSpeechIsCancelledAgain)
{
    // Status -1 is what the announcements find after speaking, and they answer it with a second
    // cancel.
    start(true, -1);
    load(QStringLiteral("12"), threeRows);
    announcements->tapeForward();
    EXPECT_EQ(log, Log({QStringLiteral("cancel"), QStringLiteral("speak 一番目"), QStringLiteral("cancel")}));
}

TEST_F(AnnouncementsTest, StopCancelsAndAdjustOpensTheVoiceDialogOwnedByThePanel)
{
    load(QStringLiteral("12"), threeRows);
    announcements->tapeStop();
    announcements->tapeAdjust();
    // "panel" shows that the owner came from voiceDialogOwner().
    EXPECT_EQ(log, Log({QStringLiteral("cancel"), QStringLiteral("dialog panel 音声の調節")}));
}

TEST_F(AnnouncementsTest, TheReadingFolderFollowsTheLoadedFile)
{
    QFile f(dir.filePath(QStringLiteral("12tp.csv")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("a,0,0\r\n");
    f.close();
    // The folder is given with a closing backslash and must reach the speech component with a
    // slash. The file is written by hand here because load() would clear the line this test looks
    // for.
    announcements->LoadBroadcastFile(dir.path() + QLatin1Char('\\'), QStringLiteral("00012"), 1);
    EXPECT_EQ(log, Log({QStringLiteral("folder ") + dir.path() + QLatin1Char('/')}));
}

// Keeps what it is given to load, for the test to run when it chooses.
class ManualSpeechLoader : public SpeechLoader
{
public:
    void load(std::function<void()> w, std::function<void()> d) override
    {
        // Neither function is run, so a test can look at the state before work, between work and
        // done, and after done. A second load would replace the pair, which is why loads counts
        // the calls.
        work = std::move(w);
        done = std::move(d);
        ++loads;
    }

    std::function<void()> work;
    std::function<void()> done;
    int loads = 0;
};

// With a speech loader the panel's load does not make the component: the
// frame shows what it shows without speech until the engine has loaded,
// and then what it would have shown at once.
TEST_F(AnnouncementsTest, WithALoaderTheComponentIsMadeOnceTheEngineHasLoaded)
{
    struct Case {
        const char *name;
        bool speech;
        bool routeMeanwhile; // a route with a broadcast file set before the end
        const char *caption;
        bool frame;
        bool buttons;
    };
    static const Case cases[] = {
        {"speech", true, false, "音合使用可", true, false},
        {"speech, route set meanwhile", true, true, "音合使用可", true, true},
        {"no speech", false, false, "音合使用不可", false, false},
        {"no speech, route set meanwhile", false, true, "音合使用不可", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakePanel fresh;
        panel = fresh;
        // FakePanel's own defaults already equal the unavailable state. Other values are set so
        // that the checks below show that InitSpeechComponent() wrote them.
        panel.caption = QStringLiteral("as laid out");
        panel.frameEnabled = true;
        log.clear();
        ManualSpeechLoader loader;
        int made = 0;
        bool loaded = false;
        make([&, withSpeech = c.speech]() -> std::unique_ptr<SpeechComponent> {
            ++made;
            // Checks the order from inside the factory: the flag is set by the loader's work, so a
            // component made earlier fails here, whichever call made it.
            EXPECT_TRUE(loaded) << "made before its engine was loaded";
            if (!withSpeech) {
                return nullptr;
            }
            return std::make_unique<FakeSpeech>(log, 0);
        });
        announcements->setSpeechLoader(&loader, [&loaded] { loaded = true; });

        announcements->InitSpeechComponent();
        EXPECT_EQ(loader.loads, 1);
        EXPECT_EQ(made, 0);
        EXPECT_FALSE(loaded) << "the loader decides when the work runs";
        EXPECT_TRUE(announcements->speechLoading());
        EXPECT_FALSE(announcements->SpeechAvailable());
        EXPECT_EQ(panel.caption, QStringLiteral("音合使用不可"));
        EXPECT_FALSE(panel.frameEnabled);
        EXPECT_FALSE(panel.buttonsEnabled);
        // The rows are read although speech is still loading, but the frame stays disabled. load()
        // clears the log, so the folder line expected later can only come from the end of the
        // loading.
        if (c.routeMeanwhile) {
            load(QStringLiteral("12"), threeRows);
            EXPECT_FALSE(panel.frameEnabled);
        }

        loader.work();
        // The work alone changes nothing the panel can see. The loading ends with done(), which
        // makes the component and updates the frame.
        EXPECT_TRUE(announcements->speechLoading());
        loader.done();
        EXPECT_FALSE(announcements->speechLoading());
        EXPECT_EQ(made, 1);
        EXPECT_EQ(announcements->SpeechAvailable(), c.speech);
        EXPECT_EQ(panel.caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(panel.frameEnabled, c.frame);
        EXPECT_EQ(panel.buttonsEnabled, c.buttons);
        if (c.speech && c.routeMeanwhile) {
            // The component did not exist when the route was loaded, so it is told the reading
            // folder afterwards. The next press then starts at row 1, since the cursor was kept
            // from that load.
            EXPECT_EQ(log, Log({QStringLiteral("folder ") + dir.path() + QLatin1Char('/')}));
            log.clear();
            announcements->tapeForward();
            EXPECT_EQ(log, Log({QStringLiteral("cancel"), QStringLiteral("speak 一番目")}));
        } else {
            EXPECT_TRUE(log.isEmpty()) << log.join(QLatin1Char('|')).toStdString();
        }
    }
}

// With a loader and a probe that finds speech installed, the panel's load
// says "available" at once and nothing is loaded; the engine loads at the
// first route with a broadcast file, and once. An announcement or the voice
// dialog asked before the load has ended makes the component there and
// then; an engine that fails after the probe's yes leaves the frame and
// buttons as if none had been found, and the press silent.
TEST_F(AnnouncementsTest, WithAProbeTheEngineLoadsAtTheFirstBroadcastFile)
{
    enum class Ask {
        Nothing,
        Next,
        Dialog
    };
    struct Case {
        const char *name;
        bool engineWorks;
        Ask before; // asked before the load ends
        const char *caption;
        bool frame;
        bool buttons;
        // The * stands for the route's folder, a temporary one known only when the test runs; it
        // is put in before the comparison.
        const char *logged; // by what was asked, joined by |
    };
    static const Case cases[] = {
        {"loaded", true, Ask::Nothing, "音合使用可", true, true, "folder *"},
        {"送り before the end", true, Ask::Next, "音合使用可", true, true, "folder *|cancel|speak 一番目"},
        {"調整 before the end", true, Ask::Dialog, "音合使用可", true, true, "folder *|dialog panel 音声の調節"},
        {"the engine fails", false, Ask::Nothing, "音合使用不可", false, false, ""},
        {"the engine fails, 送り before the end", false, Ask::Next, "音合使用不可", false, false, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        panel = FakePanel();
        log.clear();
        ManualSpeechLoader loader;
        int made = 0;
        int probed = 0;
        make([&, works = c.engineWorks]() -> std::unique_ptr<SpeechComponent> {
            ++made;
            if (!works) {
                return nullptr;
            }
            return std::make_unique<FakeSpeech>(log, 0);
        });
        // The work does nothing here, as these cases turn on when a load is asked for. The third
        // argument is the probe, counted to show that one answer is enough.
        announcements->setSpeechLoader(
            &loader, [] {},
            [&probed] {
                ++probed;
                return true;
            });

        announcements->InitSpeechComponent();
        EXPECT_EQ(probed, 1);
        EXPECT_EQ(loader.loads, 0) << "loaded at the panel's load";
        EXPECT_FALSE(announcements->speechLoading());
        EXPECT_TRUE(announcements->SpeechAvailable());
        EXPECT_EQ(panel.caption, QStringLiteral("音合使用可"));
        EXPECT_TRUE(panel.frameEnabled);
        EXPECT_FALSE(panel.buttonsEnabled);

        // An empty file leaves no rows to speak, so the engine is not loaded for it, and the frame
        // is disabled as it is with speech made at once.
        load(QStringLiteral("13"), {});
        EXPECT_EQ(loader.loads, 0) << "loaded for a route that cannot announce";
        EXPECT_FALSE(panel.frameEnabled);

        load(QStringLiteral("12"), threeRows);
        EXPECT_EQ(loader.loads, 1);
        EXPECT_TRUE(announcements->speechLoading());
        // The frame and the buttons go by the probe's answer while the engine is still loading,
        // which is why a press can arrive before the component exists.
        EXPECT_TRUE(panel.frameEnabled);
        EXPECT_TRUE(panel.buttonsEnabled);
        // The same route again while the first load is still open: it must not ask the loader a
        // second time.
        load(QStringLiteral("12"), threeRows);
        EXPECT_EQ(loader.loads, 1) << "loaded twice";
        EXPECT_EQ(made, 0);

        if (c.before == Ask::Next) {
            announcements->tapeForward();
        } else if (c.before == Ask::Dialog) {
            announcements->tapeAdjust();
        }
        // The press or the dialog has run the factory within its own call; without either, the
        // factory waits for done().
        EXPECT_EQ(made, c.before == Ask::Nothing ? 0 : 1);
        loader.work();
        loader.done();
        EXPECT_FALSE(announcements->speechLoading());
        // Still 1 after the load has ended: done() must not make a second component beside the one
        // a press made, nor try a failed factory again.
        EXPECT_EQ(made, 1);
        EXPECT_EQ(announcements->SpeechAvailable(), c.engineWorks);
        EXPECT_EQ(static_cast<BroadcastLoader &>(*announcements).announcementsAvailable(), c.engineWorks);
        EXPECT_EQ(panel.caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(panel.frameEnabled, c.frame);
        EXPECT_EQ(panel.buttonsEnabled, c.buttons);
        const QString logged = QString::fromUtf8(c.logged).replace(QLatin1Char('*'), dir.path() + QLatin1Char('/'));
        EXPECT_EQ(log.join(QLatin1Char('|')), logged);

        // From then on as a component made at once.
        log.clear();
        load(QStringLiteral("101"), {QStringLiteral("別路線,0,0")});
        // The load is not repeated for a later route, not even after the engine failed; the frame
        // then stays disabled and the press silent.
        EXPECT_EQ(loader.loads, 1);
        EXPECT_EQ(panel.frameEnabled, c.engineWorks);
        announcements->tapeForward();
        const Log next = c.engineWorks ? Log({QStringLiteral("cancel"), QStringLiteral("speak 別路線")}) : Log();
        EXPECT_EQ(log, next);
    }
}

// A probe that finds nothing loads the engine in the background at once, as
// without one, and the frame follows what the load says.
TEST_F(AnnouncementsTest, WhereTheProbeFindsNothingTheEngineStillLoadsAtOnce)
{
    // Both outcomes are run because the probe's no is not final: a component may still come out of
    // the load, and then the panel changes from unavailable to available.
    for (const bool engineWorks : {false, true}) {
        SCOPED_TRACE(engineWorks ? "a library the probe missed" : "none");
        panel = FakePanel();
        ManualSpeechLoader loader;
        make([&]() -> std::unique_ptr<SpeechComponent> {
            return engineWorks ? std::make_unique<FakeSpeech>(log, 0) : nullptr;
        });
        announcements->setSpeechLoader(
            &loader, [] {}, [] { return false; });
        announcements->InitSpeechComponent();
        // Asked for before any route is set, unlike after a probe that answers yes.
        EXPECT_EQ(loader.loads, 1);
        EXPECT_TRUE(announcements->speechLoading());
        EXPECT_FALSE(announcements->SpeechAvailable());
        EXPECT_EQ(panel.caption, QStringLiteral("音合使用不可"));
        EXPECT_FALSE(panel.frameEnabled);
        loader.work();
        loader.done();
        EXPECT_EQ(announcements->SpeechAvailable(), engineWorks);
        EXPECT_EQ(panel.caption, engineWorks ? QStringLiteral("音合使用可") : QStringLiteral("音合使用不可"));
        EXPECT_EQ(panel.frameEnabled, engineWorks);
    }
}

TEST_F(AnnouncementsTest, ReleasedWhileLoadingNoComponentIsMadeAfterwards)
{
    ManualSpeechLoader loader;
    int made = 0;
    announcements = std::make_unique<Announcements>([&] {
        ++made;
        return std::make_unique<FakeSpeech>(log, 0);
    });
    announcements->setPanel(&panel);
    announcements->setSpeechLoader(&loader, [] {});
    announcements->InitSpeechComponent();
    // Given up between the request and its end. The loader still holds both functions and runs
    // them below, so done() has to notice the release and make nothing.
    announcements->ReleaseSpeechComponent();
    EXPECT_FALSE(announcements->speechLoading());
    loader.work();
    loader.done();
    EXPECT_EQ(made, 0);
    EXPECT_FALSE(announcements->SpeechAvailable());
    // The late end of the load must leave the panel as it was, in the unavailable state.
    EXPECT_EQ(panel.caption, QStringLiteral("音合使用不可"));
    EXPECT_FALSE(panel.frameEnabled);
}

TEST_F(AnnouncementsTest, ReleaseDropsTheComponent)
{
    announcements->ReleaseSpeechComponent();
    EXPECT_FALSE(announcements->SpeechAvailable());
    // The component is cancelled before it is dropped, so a voice still speaking is stopped. No
    // file was loaded, so nothing else is in the log.
    EXPECT_EQ(log, Log({QStringLiteral("cancel")}));
}

} // namespace
} // namespace mireka
