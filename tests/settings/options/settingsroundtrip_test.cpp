// The settings file through the real options dialog: a quit writes what the
// controls hold, the next start reads it back into fresh controls.
#include "fakeoptiontargets.h"
#include "support/distinctsettings.h"
#include "support/fakemodalhost.h"
#include "support/manualclock.h"

#include "settings/options/frmoption.h"
#include "settings/settingscodec.h"
#include "settings/settingsfile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <memory>

namespace mireka {
namespace {

using test::FakeModalHost;
using test::FakeOptionTargets;
using test::ManualClock;

// One run of the program as the settings file sees it: the real options
// dialog, recording fakes for the board and the control panel.
class ProgramRun : public SettingsTargets
{
public:
    // The initialiser hands SettingsFile references to settings, to this object and to host.
    // Members are built in the order they are declared, so settings and host must stay above file,
    // while dialog is still null at that point and is filled in the body.
    ProgramRun(const QString &exe, const QString &config, QDate today)
        : file(SettingsFileLocation(exe, config), settings, *this, host)
    {
        // The clock is set before the dialog is made because the dialog takes its starting ticket
        // date from it: a run begun on 2020-02-29 holds "2020/02/29" before anything is read.
        clock.setWallClock(QDateTime(today, QTime(8, 0)));
        dialog = std::make_unique<frmOption>(host, clock, settings.CustomColors); // loaded on that day
        dialog->setTargets(&optionTargets);
    }

    frmOption &options() { return *dialog; }

    // Fare cells are numbered from 1 and clock cells from 0, so fareCell(5) is board.fare[4], the
    // element whose zeroMode a test below changes.
    DigitCellProperties &fareCell(int n) override { return optionTargets.board.fare.at(n - 1); }
    DigitCellProperties &clockCell(int i) override { return optionTargets.board.clock.at(i); }
    StopNameProperties &stopName() override { return optionTargets.board.stopName; }
    // The options part passes straight through to the real dialog, so a write collects what it
    // holds and a read goes through its own checks. The panel and the form position are plain
    // copies kept in this class.
    void GetOptionInfo(Settings &s) override { options().GetOptionInfo(s); }
    SettingsOutcome SetOptionInfo(const Settings &s) override { return options().SetOptionInfo(s); }
    void GetCtrlDataInfo(ControlPanelSettings &p) override { p = panel; }
    SettingsOutcome SetCtrlDataInfo(const ControlPanelSettings &p) override
    {
        panel = p;
        optionTargets.log << QStringLiteral("SetCtrlDataInfo");
        // An empty outcome means success, which is why the tests wrap calls returning one in
        // ASSERT_FALSE.
        return std::nullopt;
    }
    void GetFormInfo(BoardPosition &b) override { b = position; }
    void SetFormInfo(const BoardPosition &b) override
    {
        position = b;
        optionTargets.log << QStringLiteral("SetFormInfo");
    }
    void SetProp() override { options().SetProp(); }

    // Declaration order also sets destruction order, in reverse: file and dialog go before the
    // settings, host, clock and board fakes they were given.
    Settings settings;
    FakeModalHost host;
    ManualClock clock;
    FakeOptionTargets optionTargets;
    std::unique_ptr<frmOption> dialog;
    SettingsFile file;
    ControlPanelSettings panel;
    BoardPosition position;
};

class SettingsRoundTrip : public ::testing::Test
{
protected:
    std::unique_ptr<ProgramRun> start(QDate today = QDate(2026, 4, 1))
    {
        auto run = std::make_unique<ProgramRun>(dir.filePath(QStringLiteral("T52-000")),
                                                dir.filePath(QStringLiteral("cfg")), today);
        run->file.ReadSettingsFile();
        return run;
    }
    QByteArray stored() const
    {
        QFile f(dir.filePath(QStringLiteral("T52-000.in4")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
};

TEST_F(SettingsRoundTrip, FirstStartWithoutFileKeepsTheListsEmptyAndWritesMinusOne)
{
    auto run = start();
    EXPECT_TRUE(run->host.messages.empty());
    EXPECT_TRUE(run->optionTargets.log.isEmpty()) << "nothing is applied without a file";
    EXPECT_EQ(run->options().current().StopName.StopNameFontMode, -1);
    EXPECT_EQ(run->options().current().StopName.NextPrefixMode, -1);
    EXPECT_EQ(run->options().current().StopName.NextPrefixFontMode, -1);

    // Applying the dialog with nothing chosen must carry -1 through to the board unchanged, not
    // turn it into the first entry, 0.
    run->options().SetProp(); // OK pressed
    EXPECT_EQ(run->optionTargets.board.stopName.fontMode, -1);
    EXPECT_EQ(run->optionTargets.board.stopName.tsugiwaMode, -1);
    EXPECT_EQ(run->optionTargets.board.stopName.tsugiwaFontMode, -1);

    run->file.WriteSettingsFile();
    const QByteArray bytes = stored();
    // "2026/04/01" is ten single-byte characters, and every other string is empty, so the file is
    // exactly ten bytes longer than one with no text at all.
    ASSERT_EQ(bytes.size(), SettingsCodec::EmptyStringsFileSize + 10); // the date of Label10
    Settings read;
    ASSERT_FALSE(SettingsCodec::decode(bytes, read));
    EXPECT_EQ(read.StopName.StopNameFontMode, -1);
    EXPECT_EQ(read.StopName.NextPrefixMode, -1);
    EXPECT_EQ(read.StopName.NextPrefixFontMode, -1);
    EXPECT_EQ(read.TicketPreview.TicketFixedDate, QStringLiteral("2026/04/01"));
}

TEST_F(SettingsRoundTrip, EveryControlSurvivesAQuitAndAStart)
{
    Settings chosen;
    {
        auto run = start();
        frmOption &o = run->options();
        // Change the controls as the operator would leave them.
        Settings s;
        s.Folders = {QStringLiteral("/fare/運賃"), QStringLiteral("/tp")};
        s.Panel.TicketNumberAutoDisplay = 0;
        s.Panel.TicketNumberColorOff = 0x0000FF;
        s.Panel.TicketNumberStyle = 11;
        s.Panel.PanelAutoAssign = 0;
        s.Panel.PanelIndividual = -1;
        s.Panel.PanelOn1BuiltIn = 0;
        s.Panel.PanelOn1User = -1;
        s.Panel.PanelOn1Picture = QStringLiteral("/p/夜.gif");
        s.Digits.DigitLitColor = 0x00FF00;
        s.Digits.InfoColumnOn = 1;
        s.Digits.InfoColumnIndex = 120;
        s.Digits.InfoColumnCell = 29;
        s.StopName.StopNameFontMode = 2;
        s.StopName.NextPrefixMode = 1;
        s.StopName.NextPrefixFontMode = 0;
        s.StopName.NextPrefixBold = 1;
        s.Sound.StepSoundAlways = 0;
        s.Sound.StepSoundByColumn = -1;
        s.Sound.StepSoundColumn = 149;
        s.Sound.StepSound2 = QStringLiteral("/s/ピンポン.wav");
        s.Sound.PreBroadcastSoundSync = 0;
        s.Sound.PreBroadcastSoundAsync = -1;
        s.TicketPreview.TicketPreviewOn = 1;
        s.TicketPreview.TicketPluginPath = QStringLiteral("/opt/a.4SP");
        s.TicketPreview.TicketDateEachPrint = 0;
        s.TicketPreview.TicketDateAtRouteSet = -1;
        s.TicketPreview.TicketFixedDate = QStringLiteral("2009/12/31");
        ASSERT_FALSE(o.SetOptionInfo(s));
        o.GetOptionInfo(chosen);
        run->settings.CustomColors[5] = 0x00123456;
        run->panel.ScrollSpeed = 700;
        run->position = {1500, 3000};
        run->optionTargets.board.fare[4].zeroMode = 3;
        run->file.WriteSettingsFile();
        ASSERT_TRUE(run->host.messages.empty());
    }

    auto next = start(QDate(2026, 5, 5));
    ASSERT_TRUE(next->host.messages.empty());
    Settings read;
    next->options().GetOptionInfo(read);
    EXPECT_EQ(read.Folders, chosen.Folders);
    EXPECT_EQ(read.Panel, chosen.Panel);
    EXPECT_EQ(read.Digits, chosen.Digits);
    EXPECT_EQ(read.StopName, chosen.StopName);
    EXPECT_EQ(read.Sound, chosen.Sound);
    EXPECT_EQ(read.TicketPreview, chosen.TicketPreview);
    EXPECT_EQ(next->settings.CustomColors[5], 0x00123456u);
    EXPECT_EQ(next->panel.ScrollSpeed, 700);
    EXPECT_EQ(next->position, (BoardPosition{1500, 3000}));
    EXPECT_EQ(next->optionTargets.board.fare[4].zeroMode, 3);

    // The read ends with SetProp: the board shows the stored options.
    EXPECT_EQ(next->optionTargets.log.last(), QStringLiteral("selectBacklight(0)"));
    EXPECT_TRUE(next->optionTargets.log.contains(QStringLiteral("SetPlgin(/opt/a.4SP)")));
    EXPECT_TRUE(next->optionTargets.log.contains(QStringLiteral("setTicketNumbersVisible(false)")));
    EXPECT_EQ(next->optionTargets.board.stopName.fontMode, 2);
    EXPECT_TRUE(next->optionTargets.board.stopName.tsugiwaBold);
    for (const test::FakeCell &cell : next->optionTargets.board.fare) {
        EXPECT_EQ(cell.value, QStringLiteral(" ")) << "every cell shows nothing until a route is set";
        EXPECT_EQ(cell.digitFore, 0x00FF00u);
    }
}

TEST_F(SettingsRoundTrip, FixedDateIsRestoredEvenWhenNotSelected)
{
    {
        auto run = start(QDate(2020, 2, 29));
        EXPECT_EQ(run->options().current().TicketPreview.TicketFixedDate, QStringLiteral("2020/02/29"));
        // Zero means the fixed date is not the selected choice, which is the condition this test
        // depends on. If the date were saved only when selected, the second start would show
        // 2026/04/01.
        EXPECT_EQ(run->options().current().TicketPreview.TicketDateFixed, 0);
        run->file.WriteSettingsFile();
    }
    auto next = start(QDate(2026, 4, 1));
    EXPECT_EQ(next->options().current().TicketPreview.TicketFixedDate, QStringLiteral("2020/02/29"));
}

TEST_F(SettingsRoundTrip, StoredIndexBeyondItsListIsReportedAndEndsTheRead)
{
    {
        auto run = start();
        // A valid file is written first and then altered in one field, so the error below can have
        // no other cause.
        run->file.WriteSettingsFile();
    }
    QByteArray bytes = stored();
    // Combo3 (StopNameFontMode): the stop-name part follows folders (4),
    // panel (34 + 6) and digits (32), with every string empty but the date.
    const int at = 4 + 40 + 32 + 8;
    char v[2];
    // The offset adds up to 84: 76 bytes of earlier parts and 8 into the stop-name part. The value
    // 5 is stored low byte first, as 05 00.
    qToLittleEndian<qint16>(5, v);
    // Two bytes replace two bytes, so the file keeps its length and all later fields stay where
    // they were.
    bytes.replace(at, 2, QByteArray(v, 2));
    {
        // Opening with WriteOnly truncates the old content, and the block closes the file,
        // flushing it to disk before the next start reads it.
        QFile f(dir.filePath(QStringLiteral("T52-000.in4")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    auto next = start();
    ASSERT_EQ(next->host.messages.size(), 1u);
    EXPECT_TRUE(next->host.messages[0].text.startsWith(QStringLiteral("エラー Code:380\r\n内容:")));
    EXPECT_TRUE(next->host.messages[0].text.contains(QStringLiteral("Combo3")));
    // Neither call being logged shows that the read stopped at the options, before the control
    // panel and the form position were applied.
    EXPECT_FALSE(next->optionTargets.log.contains(QStringLiteral("SetCtrlDataInfo")));
    EXPECT_FALSE(next->optionTargets.log.contains(QStringLiteral("SetFormInfo")));
    // The refused index leaves the list with no selection; it is not clamped to the last entry.
    EXPECT_EQ(next->options().current().StopName.StopNameFontMode, -1);
    EXPECT_EQ(next->optionTargets.board.fare[0].value, QStringLiteral(" ")) << "the cells were set before the failure";
}

// The bold of the next-stop prefix (Check5) as stored: the read gives the
// stored number to the stop-name control first (bold for any value but 0),
// SetProp at its end gives the check box's state (bold only when checked, 1;
// a stored 2 is a grayed box). A read that stops on a refused value, Check5's
// own or a later control's, never reaches SetProp and leaves the first.
TEST_F(SettingsRoundTrip, StoredPrefixBoldReachesTheStopNameAsTheReadLeavesIt)
{
    struct Case {
        qint16 nextPrefixBold;
        qint16 stepSoundColumn; // Combo1, put in after Check5; 150 is beyond its list
        bool readEnds;
        bool tsugiwaBold;
    };
    static const Case cases[] = {
        {0, 0, false, false}, {1, 0, false, true}, {2, 0, false, false},
        {2, 150, true, true}, {-1, 0, true, true}, {0, 150, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "NextPrefixBold " << c.nextPrefixBold << ", Combo1 " << c.stepSoundColumn);
        Settings s;
        s.StopName.NextPrefixBold = c.nextPrefixBold;
        s.Sound.StepSoundColumn = c.stepSoundColumn;
        {
            QFile f(dir.filePath(QStringLiteral("T52-000.in4")));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(SettingsCodec::encode(s));
        }
        auto run = start();
        EXPECT_EQ(run->host.messages.size(), c.readEnds ? 1u : 0u);
        EXPECT_EQ(run->optionTargets.board.stopName.tsugiwaBold, c.tsugiwaBold);
        EXPECT_EQ(run->optionTargets.log.contains(QStringLiteral("SetFormInfo")), !c.readEnds);
        if (!c.readEnds) {
            EXPECT_EQ(run->options().current().StopName.NextPrefixBold, c.nextPrefixBold) << "Check5 holds it";
            // OK applies the box as it is, like the read's last step.
            run->optionTargets.board.stopName.tsugiwaBold = !c.tsugiwaBold;
            run->options().SetProp();
            EXPECT_EQ(run->optionTargets.board.stopName.tsugiwaBold, c.tsugiwaBold);
        }
    }
}

// A file written by an earlier build, with a value of its own in every field
// (distinctSettings()), code page 932 strings and all.
QString everyFieldFixture()
{
    // The environment variable takes precedence over the path compiled in, which lets the tests
    // run against a source tree in another place. The compiled path is used only when the variable
    // is not set.
    return qEnvironmentVariable("MIREKA_SOURCE_DIR", QStringLiteral(MIREKA_TEST_SOURCE_DIR))
        + QStringLiteral("/tests/settings/fixtures/everyfield.in4");
}

TEST_F(SettingsRoundTrip, FileOfEveryFieldIsWrittenBackByteForByte)
{
    QFile fixture(everyFieldFixture());
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly)) << everyFieldFixture().toStdString();
    const QByteArray before = fixture.readAll();
    Settings decoded;
    ASSERT_FALSE(SettingsCodec::decode(before, decoded));
    // Since every field has a value of its own, two fields swapped in the codec would show here,
    // before the dialog is involved.
    ASSERT_EQ(decoded, test::distinctSettings()) << "the fixture holds every field";
    ASSERT_TRUE(QFile::copy(everyFieldFixture(), dir.filePath(QStringLiteral("T52-000.in4"))));
    // QFile::copy carries the source's permissions over, so a fixture from a read-only tree would
    // give a copy that the write below could not replace.
    QFile::setPermissions(dir.filePath(QStringLiteral("T52-000.in4")), QFile::ReadOwner | QFile::WriteOwner);

    // Read into the controls at a start on another day, written at the quit.
    auto run = start(QDate(2027, 1, 2));
    ASSERT_TRUE(run->host.messages.empty());
    run->file.WriteSettingsFile();
    ASSERT_TRUE(run->host.messages.empty());
    const QByteArray after = stored();
    // Equal sizes are required first, which keeps the index into after within range in the loop.
    ASSERT_EQ(after.size(), before.size());
    for (qsizetype i = 0; i < before.size(); ++i) {
        // Comparing byte by byte stops at the first difference and reports its offset, which can
        // be matched to a field.
        ASSERT_EQ(quint8(after[i]), quint8(before[i])) << "byte " << i;
    }
}

// The dialog's controls are made at its first showing: made before the
// read, after it (the operator opens the dialog) or not at all, the same
// record is held and the same bytes are written back.
TEST_F(SettingsRoundTrip, FileOfEveryFieldIsHeldTheSameWheneverTheControlsAreMade)
{
    QFile fixture(everyFieldFixture());
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly)) << everyFieldFixture().toStdString();
    const QByteArray before = fixture.readAll();
    enum class Made {
        Never,
        AfterTheRead,
        BeforeTheRead
    };
    for (Made made : {Made::Never, Made::AfterTheRead, Made::BeforeTheRead}) {
        const QString path = dir.filePath(QStringLiteral("T52-000.in4"));
        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(everyFieldFixture(), path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);

        auto run = std::make_unique<ProgramRun>(dir.filePath(QStringLiteral("T52-000")),
                                                dir.filePath(QStringLiteral("cfg")), QDate(2027, 1, 2));
        if (made == Made::BeforeTheRead) {
            run->options().show();
        }
        run->file.ReadSettingsFile();
        ASSERT_TRUE(run->host.messages.empty());
        const Settings held = run->options().current();
        // The six parts the dialog holds; the others are not its own.
        Settings expected;
        const Settings every = test::distinctSettings();
        expected.Folders = every.Folders;
        expected.Panel = every.Panel;
        expected.Digits = every.Digits;
        expected.StopName = every.StopName;
        expected.Sound = every.Sound;
        expected.TicketPreview = every.TicketPreview;
        EXPECT_EQ(held, expected) << int(made);
        if (made == Made::AfterTheRead) {
            run->options().show();
            EXPECT_EQ(run->options().current(), held);
        }
        EXPECT_EQ(run->options().controlsBuilt(), made != Made::Never);
        run->file.WriteSettingsFile();
        ASSERT_TRUE(run->host.messages.empty());
        EXPECT_EQ(stored(), before) << int(made);
    }
}

} // namespace
} // namespace mireka
