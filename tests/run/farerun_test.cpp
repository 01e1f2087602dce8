/*
 * Drives a FareRun through routeSetting, step, displayClear and DispData against a real FareTable
 * and RunState, with fakes standing in for the display, sound, announcement and ticket hosts. The
 * fakes built with the fixture's log write into that one CallLog, so a test can check the order of
 * calls across hosts as well as their arguments. Route files are built as bytes in a temporary
 * folder and read back by the route setting. The ManualClock hooks let a test look at the board in
 * the middle of a call, or call the run again from inside its own event processing. The last tests
 * attach a StopRequest and check which calls put its lamp out.
 */
#include "hy3bytes.h"
#include "runfakes.h"
#include "support/fakemodalhost.h"
#include "support/manualclock.h"

#include "run/farerun.h"
#include "run/faretable.h"
#include "run/runstate.h"
#include "support/casename.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

#include <stdexcept>

using namespace mireka;
using namespace mireka::test;

namespace {

// Fares of a small route: row r, column k is 10 * r + k for k <= 30 (so the
// shown value tells row and cell), column 31 the step-sound choice r % 5,
// column 32 the value 1000 + r.
QByteArray fixtureRoute(int n, const std::function<void(int, std::vector<int> &)> &edit = {})
{
    // The record count is written before the records. Record r is named "Stop" + r and carries 100
    // + r, which comes back in the ticket drawing tests as the ticket number: 102 for Stop2, 103
    // for Stop3.
    Hy3Bytes b;
    b.count(n);
    for (int r = 1; r <= n; ++r) {
        // Each record has 150 columns. They are counted from 1 but the vector from 0, so column 40
        // is cols[39]; an edit callback must allow for this.
        std::vector<int> cols(150, 0);
        for (int k = 1; k <= 30; ++k) {
            cols[static_cast<std::size_t>(k - 1)] = 10 * r + k;
        }
        cols[30] = r % 5;
        cols[31] = 1000 + r;
        // The callback runs after the default values are in place, so it can replace any of them
        // and leave the rest alone.
        if (edit) {
            edit(r, cols);
        }
        b.record("Stop" + QByteArray::number(r), 100 + r, cols);
    }
    return b.bytes();
}

// Common setup: a run wired to every fake, and a six-stop route 12 already on disk. GoogleTest
// builds a new fixture for each test and each parameter case, so log, state and files never carry
// over.
class FareRunTest : public ::testing::Test
{
protected:
    FareRunTest()
        : cells(log)
        , stopName(log)
        , clockCells(log)
        , panel(log)
        , sound(log)
        , broadcast(log)
        , ticket(log)
        , run(table, state, clock, modal)
    {
        // The folders are given without a trailing slash. The run adds it, which is why the log
        // shows "/bc/" for the announcements.
        settings.fareDataFolder = dir.path();
        settings.broadcastDataFolder = QStringLiteral("/bc");
        settings.routeSetSound = QStringLiteral("route.wav");
        clock.onBlock = [this](int ms) { log.add(QStringLiteral("block(%1)").arg(ms)); };
        clock.onProcessEvents = [this] {
            log.add(QStringLiteral("processEvents"));
            if (onEvents) {
                // The hook is moved out and cleared before it is called, so it runs once. A hook
                // that steps or sets a route makes the run process events again; if it were still
                // installed it would call itself without end.
                auto f = std::move(onEvents);
                onEvents = nullptr;
                f();
            }
        };
        // The run gets pointers to the hosts and to the settings. A test can therefore change a
        // settings field after construction, even between two steps, and the next display follows
        // it.
        run.setFareCells(&cells);
        run.setStopNameDisplay(&stopName);
        run.setClockCells(&clockCells);
        run.setPanel(&panel);
        run.setSound(&sound);
        run.setBroadcastLoader(&broadcast);
        run.setTicketDrawer(&ticket);
        run.setSettings(&settings);
        writeRoute(QStringLiteral("12"), fixtureRoute(6));
    }

    void writeRoute(const QString &route, const QByteArray &bytes)
    {
        // The file name is the route number without leading zeros plus ".hy3", because that is
        // what the route setting looks for. The QFile destructor closes the file, so the bytes are
        // written out before a run reads them.
        QFile f(dir.filePath(route + QStringLiteral(".hy3")));
        // ASSERT_TRUE needs a function returning void and leaves only this helper. The calling
        // test goes on after a failure here.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Route setting through the ten-key pad.
    void setRoute(const QString &route, const QString &section)
    {
        // The ten-key route setting takes its input from these two labels, so they must be filled
        // before the call.
        panel.label2Route = route;
        panel.label2Section = section;
        run.routeSetting(RouteInput::TenKeys);
    }

    // Cells 1..30 as shown.
    QStringList board() const
    {
        // The list counts from 0 and the cells from 1: index 4 of the result is cell 5.
        QStringList out;
        for (int i = 1; i <= 30; ++i) {
            out << cells.cell(i);
        }
        return out;
    }
    // Cells 1..30 showing row r's fares from cell `from` on and `below` under it.
    static QStringList fares(int r, int from = 1, const QString &below = QStringLiteral("0"))
    {
        // For example fares(3, 3) gives "0", "0", "33", "34" and so on up to "60". Pass an empty
        // `below` when the cells under the start section are expected blank rather than zero.
        QStringList out;
        for (int i = 1; i <= 30; ++i) {
            out << (i < from ? below : QString::number(10 * r + i));
        }
        return out;
    }

    // Members are built in this order and destroyed in reverse. The log must stay ahead of the
    // fakes that take it in their constructors, and table, state, clock and modal ahead of run.
    QTemporaryDir dir;
    CallLog log;
    FakeCells cells;
    FakeStopName stopName;
    FakeClockCells clockCells;
    FakePanel panel;
    FakeSound sound;
    FakeBroadcast broadcast;
    FakeTicket ticket;
    FakeSettings settings;
    FareTable table;
    RunState state;
    ManualClock clock;
    FakeModalHost modal;
    FareRun run;
    std::function<void()> onEvents;
};

TEST_F(FareRunTest, RouteSettingRunsEveryStepInOrder)
{
    // The mode starts at 2 and the setting asks for 1, so the log can tell the two apart: the
    // heading "系統設定" is shown in mode 0 and the old 2 is put back, while after the stop name the
    // mode becomes the 1 from the settings.
    stopName.mode = 2;
    settings.nextPrefixMode = 1;
    setRoute(QStringLiteral("12"), QStringLiteral("1"));

    QStringList expected;
    expected << QStringLiteral("PlaySoundFile(route.wav,S1,0,0)") << QStringLiteral("LoadBroadcastFile(/bc/,12,1)")
             << QStringLiteral("TsugiwaMode=0") << QStringLiteral("SetChimei(系統設定)")
             << QStringLiteral("TsugiwaMode=2");
    // The lamp test: every cell is lit, events run so that this becomes visible, and the run
    // blocks for three seconds. After that the cells go to zero, and only then are the step
    // buttons enabled.
    for (int i = 1; i <= 30; ++i) {
        expected << QStringLiteral("ResetDegit(%1,1)").arg(i);
    }
    expected << QStringLiteral("processEvents") << QStringLiteral("block(3000)");
    for (int i = 1; i <= 30; ++i) {
        expected << QStringLiteral("Value(%1)=0").arg(i);
    }
    expected << QStringLiteral("enable(Command2(0),1)") << QStringLiteral("enable(Command2(1),1)")
             << QStringLiteral("enable(Check1,1)");
    // Row 1 gives 10 + i, so the cells go from 11 to 40.
    for (int i = 1; i <= 30; ++i) {
        expected << QStringLiteral("Value(%1)=%2").arg(i).arg(10 + i);
    }
    // The stop name goes up with the fares, before pending events run.
    expected << QStringLiteral("clearPreview") << QStringLiteral("TsugiwaMode=0") << QStringLiteral("SetChimei(Stop1)")
             << QStringLiteral("TsugiwaMode=1") << QStringLiteral("processEvents");
    // The whole log is compared, so an extra, missing or moved call fails the test. A new host
    // call in the route setting has to be added to the list above at its exact place.
    EXPECT_EQ(log.calls, expected);
    EXPECT_TRUE(modal.messages.empty());
    EXPECT_EQ(state.RouteText, QStringLiteral("12"));
    EXPECT_EQ(state.StartSection, 1);
    // StopIndex counts from 0 while the section counts from 1, so section 1 gives index 0.
    EXPECT_EQ(state.StopIndex, 0);
    EXPECT_EQ(state.SavedTsugiwaMode, 1);
    EXPECT_EQ(table.StopCount(), 6);
    EXPECT_EQ(clock.blocks, std::vector<int>{3000});
}

TEST_F(FareRunTest, LampTestLightsEveryCellWhileItBlocks)
{
    QStringList atBlock;
    // This replaces the logging hook of the fixture. The board has to be copied during the block,
    // because by the time setRoute returns the cells already show fares.
    clock.onBlock = [&](int) { atBlock = board(); };
    setRoute(QStringLiteral("12"), QStringLiteral("1"));
    EXPECT_EQ(atBlock, QStringList(30, QStringLiteral("8")));
}

TEST_F(FareRunTest, DigitListsGiveRouteWithLeadingZeros)
{
    // The digits are joined into the route text as they stand, "00012", while the file and the
    // announcements are looked up under 12. The section digits "002" become 2, which is stop index
    // 1.
    panel.list2 = QStringList{"0", "0", "0", "1", "2"};
    panel.list3 = QStringList{"0", "0", "2"};
    settings.infoRouteNumberOn = true;
    // Cell choices in the settings are list indexes from 0, so 29 means cell 30.
    settings.infoRouteNumberCell = 29;
    run.routeSetting(RouteInput::DigitLists);
    EXPECT_EQ(state.RouteText, QStringLiteral("00012"));
    EXPECT_EQ(state.StartSection, 2);
    EXPECT_EQ(state.StopIndex, 1);
    EXPECT_EQ(cells.cell(30), QStringLiteral("'00012'"));
    EXPECT_TRUE(log.calls.contains(QStringLiteral("LoadBroadcastFile(/bc/,12,2)")));

    // With the ten-key pad the text is kept as typed, so the same cell now shows the number
    // without zeros.
    setRoute(QStringLiteral("12"), QStringLiteral("1"));
    EXPECT_EQ(cells.cell(30), QStringLiteral("'12'"));
}

TEST_F(FareRunTest, NothingSelectedReadsRouteZeroFromSectionOne)
{
    // With no digits chosen the number comes out as 0 and 0.hy3 is read, so that file has to
    // exist. The route text still stays empty, and the section falls back to 1.
    writeRoute(QStringLiteral("0"), fixtureRoute(3));
    run.routeSetting(RouteInput::DigitLists);
    EXPECT_TRUE(modal.messages.empty());
    EXPECT_EQ(state.RouteText, QString());
    EXPECT_EQ(state.StartSection, 1);
    EXPECT_EQ(table.StopCount(), 3);
    EXPECT_EQ(stopName.shownNames.last(), QStringLiteral("Stop1"));
}

TEST_F(FareRunTest, EmptyFolderSettingReadsTheBareFileName)
{
    // An empty folder gets no slash, as otherwise the path would point at the root. The bare name
    // then resolves against the current directory, which the test moves into the temporary folder.
    settings.fareDataFolder.clear();
    settings.broadcastDataFolder.clear();
    const QString cwd = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    setRoute(QStringLiteral("00012"), QStringLiteral("1"));
    // Restored at once, so that neither the checks nor later tests run from inside a folder that
    // is deleted with the fixture.
    QDir::setCurrent(cwd);
    EXPECT_TRUE(modal.messages.empty());
    EXPECT_EQ(table.StopCount(), 6);
    EXPECT_TRUE(log.calls.contains(QStringLiteral("LoadBroadcastFile(,12,1)")));
}

TEST_F(FareRunTest, StartSectionThreeKeepsZeroBelowIt)
{
    // The start section sets both the first stop shown and the lowest fare cell written. Cells 1
    // and 2 keep the zeros left by the lamp test.
    setRoute(QStringLiteral("12"), QStringLiteral("3"));
    EXPECT_EQ(state.StopIndex, 2);
    EXPECT_EQ(board(), fares(3, 3));
    run.step(Direction::Forward);
    EXPECT_EQ(board(), fares(4, 3));
    // Stepping back may go below the start section: stop 2 is shown here, still with its fares
    // from cell 3 on only.
    run.step(Direction::Back);
    run.step(Direction::Back);
    EXPECT_EQ(state.StopIndex, 1);
    EXPECT_EQ(board(), fares(2, 3));
}

TEST_F(FareRunTest, StartSectionBeyondThirtyChangesNoFareCell)
{
    // The default fares would do for six rows, but this route needs 40 so that section 35 is
    // accepted.
    writeRoute(QStringLiteral("40"), fixtureRoute(40, [](int r, std::vector<int> &cols) {
                   for (int k = 0; k < 30; ++k) {
                       cols[static_cast<std::size_t>(k)] = r; // small values that fit below 32767
                   }
               }));
    settings.infoStopOrderOn = true;
    settings.infoStopOrderCell = 4;
    setRoute(QStringLiteral("40"), QStringLiteral("35"));
    ASSERT_TRUE(modal.messages.empty());
    // No cell number reaches 35, so no fare is written and the zeros stay. The stop order is
    // written apart from the fares and still appears, in cell 5 for index 4.
    QStringList expected(30, QStringLiteral("0"));
    expected[4] = QStringLiteral("35");
    EXPECT_EQ(board(), expected);
    // The late-night switch is read while a fare cell is being written, so with no such cell it is
    // not read at all.
    EXPECT_EQ(panel.lateNightReads, 0);
}

TEST_F(FareRunTest, LateNightDoublesAllButTheMarker)
{
    writeRoute(QStringLiteral("5"), fixtureRoute(3, [](int, std::vector<int> &cols) {
                   // Values on both sides of the 16-bit limits once doubled: 16383 gives 32766 and
                   // fits, 16384 gives 32768 and does not; -16384 gives exactly -32768 and fits,
                   // -16385 gives -32770 and does not. Results that do not fit appear in quotes in
                   // the fake. The -1 is a marker, not a fare, and stays as it is.
                   cols[0] = 150;
                   cols[1] = -1;
                   cols[2] = 16383;
                   cols[3] = 16384;
                   cols[4] = -16384;
                   cols[5] = -16385;
                   cols[6] = -32768;
                   cols[7] = 0;
               }));
    panel.lateNight = true;
    setRoute(QStringLiteral("5"), QStringLiteral("1"));
    const QStringList shown = board().mid(0, 8);
    EXPECT_EQ(shown, (QStringList{"300", "-1", "32766", "'32768'", "-32768", "'-32770'", "'-65536'", "0"}));
    EXPECT_EQ(panel.lateNightReads, 30) << "read for each cell";

    // The edit ignores r, so row 2 holds the same values. Turning the switch off takes effect at
    // the next display without a new route setting.
    panel.lateNight = false;
    run.step(Direction::Forward);
    EXPECT_EQ(board().mid(0, 4), (QStringList{"150", "-1", "16383", "16384"}));
}

TEST_F(FareRunTest, SteppingAtEitherEndDoesNothing)
{
    setRoute(QStringLiteral("12"), QStringLiteral("1"));
    // An empty log afterwards means that a refused step plays no sound, writes no cell and runs no
    // events.
    log.calls.clear();
    run.step(Direction::Back);
    EXPECT_TRUE(log.calls.isEmpty());
    // Five steps lead from stop 1 to stop 6, the last of the route, with index 5.
    for (int i = 0; i < 5; ++i) {
        run.step(Direction::Forward);
    }
    EXPECT_EQ(state.StopIndex, 5);
    EXPECT_EQ(board(), fares(6));
    log.calls.clear();
    run.step(Direction::Forward);
    EXPECT_TRUE(log.calls.isEmpty());
    EXPECT_EQ(state.StopIndex, 5);
}

TEST_F(FareRunTest, SteppingWithNoRouteInForceDoesNothing)
{
    // Without a route there is no stop to move to in either direction, so both calls must return
    // before they reach a host.
    run.step(Direction::Forward);
    run.step(Direction::Back);
    EXPECT_TRUE(log.calls.isEmpty());
    EXPECT_EQ(state.StopIndex, 0);
}

TEST_F(FareRunTest, StepPlaysItsSoundBeforeTheDisplay)
{
    // The synchronous flag arrives as the third value in the logged call, 1 here. Route setting
    // sounds use S1, step sounds S2.
    settings.stepSoundSync = true;
    setRoute(QStringLiteral("12"), QStringLiteral("1"));
    log.calls.clear();
    run.step(Direction::Forward);
    ASSERT_FALSE(log.calls.isEmpty());
    EXPECT_EQ(log.calls.first(), QStringLiteral("PlaySoundFile(step.wav,S2,1,0)"));
    // 21 is row 2, column 1: the fares of the new stop follow the sound directly.
    EXPECT_EQ(log.calls.at(1), QStringLiteral("Value(1)=21"));
    EXPECT_EQ(log.calls.at(log.calls.size() - 2), QStringLiteral("SetChimei(Stop2)"));
    EXPECT_EQ(log.calls.last(), QStringLiteral("processEvents"));
}

// Step sound chosen by a column of the stop about to be shown.
struct ColumnSoundCase {
    // 1, 2 and 3 each choose a sound; any other value means silence. The list index below counts
    // from 0, so 39 is column 40.
    int columnValue;
    int listIndex; // StepSoundColumn
    QString sound; // empty: silent
};

// GoogleTest finds PrintTo through the argument's namespace, so it has to stay in the same
// namespace as the struct.
void PrintTo(const ColumnSoundCase &c, std::ostream *os)
{
    *os << "value " << c.columnValue << " list index " << c.listIndex;
}

class StepSoundByColumn : public FareRunTest, public ::testing::WithParamInterface<ColumnSoundCase>
{};

TEST_P(StepSoundByColumn, ChoosesTheSoundOrNone)
{
    const ColumnSoundCase c = GetParam();
    writeRoute(QStringLiteral("9"), fixtureRoute(3, [&](int r, std::vector<int> &cols) {
                   // Row 2 alone holds the value under test. The others hold 1, so reading the row
                   // being left instead of the one about to be shown would play one.wav in the
                   // cases that expect something else.
                   cols[39] = r == 2 ? c.columnValue : 1; // column 40
               }));
    settings.stepSoundAlways = false;
    settings.stepSoundColumn = c.listIndex;
    setRoute(QStringLiteral("9"), QStringLiteral("1"));
    // The route setting plays a sound of its own, which must not be counted with that of the step.
    log.calls.clear();
    run.step(Direction::Forward);
    const QStringList sounds = log.matching(QStringLiteral("PlaySoundFile"));
    if (c.sound.isEmpty()) {
        EXPECT_TRUE(sounds.isEmpty());
    } else {
        EXPECT_EQ(sounds, QStringList{QStringLiteral("PlaySoundFile(%1,S2,0,0)").arg(c.sound)});
    }
    EXPECT_EQ(board(), fares(2)) << "the display changes either way";
}

// Three values that choose a sound, three outside 1 to 3, and two indexes just outside the 150
// columns. Those last two hold the value 1 in row 2, so silence there can only come from the
// column check.
INSTANTIATE_TEST_SUITE_P(Cases, StepSoundByColumn,
                         ::testing::Values(ColumnSoundCase{1, 39, QStringLiteral("one.wav")},
                                           ColumnSoundCase{2, 39, QStringLiteral("two.wav")},
                                           ColumnSoundCase{3, 39, QStringLiteral("three.wav")},
                                           ColumnSoundCase{0, 39, QString()}, ColumnSoundCase{4, 39, QString()},
                                           ColumnSoundCase{-1, 39, QString()},
                                           ColumnSoundCase{1, -1, QString()}, // no column 0
                                           ColumnSoundCase{1, 150, QString()}),
                         ::mireka::test::PrintedName()); // no column 151

TEST_F(FareRunTest, FirstRowNeverShowsThePrefix)
{
    // The mode is 0 whenever row 1 is named, on the way back as well as at the route setting, and
    // 2 for Stop2.
    settings.nextPrefixMode = 2;
    setRoute(QStringLiteral("12"), QStringLiteral("1"));
    run.step(Direction::Forward);
    run.step(Direction::Back);
    ASSERT_GE(stopName.shownNames.size(), 4);
    // 系統設定, Stop1, Stop2, Stop1 with the modes at each SetChimei.
    EXPECT_EQ(stopName.shownNames, (QStringList{"系統設定", "Stop1", "Stop2", "Stop1"}));
    EXPECT_EQ(stopName.modesAtSetChimei, (QList<qint16>{0, 0, 2, 0}));
    // The 0 lasts only while the first name is being set; afterwards the display and the saved
    // mode are both back at 2.
    EXPECT_EQ(stopName.mode, 2);
    EXPECT_EQ(state.SavedTsugiwaMode, 2);
}

TEST_F(FareRunTest, StopOrderFromZeroInCellThirty)
{
    // The stop order is written after the fares and so replaces the fare in cell 30; the other 29
    // cells keep theirs.
    settings.infoStopOrderOn = true;
    settings.infoStopOrderCell = 29;
    settings.infoStopOrderFromZero = true;
    setRoute(QStringLiteral("12"), QStringLiteral("1"));
    EXPECT_EQ(cells.cell(30), QStringLiteral("0"));
    EXPECT_EQ(board().mid(0, 29), fares(1).mid(0, 29));
    run.step(Direction::Forward);
    EXPECT_EQ(cells.cell(30), QStringLiteral("1"));
    run.step(Direction::Forward);
    EXPECT_EQ(cells.cell(30), QStringLiteral("2"));
    // The setting is read at each display: the fourth stop shows 4 here, where counting from zero
    // would have given 3.
    settings.infoStopOrderFromZero = false;
    run.step(Direction::Forward);
    EXPECT_EQ(cells.cell(30), QStringLiteral("4"));
}

TEST_F(FareRunTest, InformationDigitsInOrderLaterOverwrites)
{
    settings.infoStopOrderOn = settings.infoTicketNumberOn = settings.infoRouteNumberOn = settings.infoColumnOn = true;
    // All four digits go to index 9, cell 10, so each one overwrites the one before and the log
    // shows their order.
    settings.infoStopOrderCell = settings.infoTicketNumberCell = settings.infoRouteNumberCell = 9;
    settings.infoColumnCell = 9;
    settings.infoColumnIndex = 31; // column 32: 1000 + row
    panel.lateNight = true;
    setRoute(QStringLiteral("12"), QStringLiteral("1"));
    log.calls.clear();
    // For stop 2 the fare in cell 10 is 30, doubled to 60. The stop order 2, the ticket 102, the
    // route and the column value 1002 follow undoubled.
    run.step(Direction::Forward);
    const QStringList cell10 = log.matching(QStringLiteral("Value(10)"));
    EXPECT_EQ(cell10, (QStringList{"Value(10)=60", "Value(10)=2", "Value(10)=102", "Value(10)='12'", "Value(10)=1002"}))
        << "fare doubled, then stop order, ticket, route and the column, never doubled";
    EXPECT_EQ(cells.cell(10), QStringLiteral("1002"));
}

// A list index outside its list: -1 names the hidden spare cell Degit(0);
// any other index outside names no cell, and a column outside 1..150 none.
struct InfoIndexCase {
    // Indexes 0 to 29 name cells 1 to 30.
    int cellIndex;
    int columnIndex;
    int expectedCell; // -1: nothing written
};

void PrintTo(const InfoIndexCase &c, std::ostream *os)
{
    *os << "cell index " << c.cellIndex << " column index " << c.columnIndex;
}

class InfoDigitIndexes : public FareRunTest, public ::testing::WithParamInterface<InfoIndexCase>
{};

TEST_P(InfoDigitIndexes, WritesTheNamedCellOrNone)
{
    const InfoIndexCase c = GetParam();
    settings.infoColumnOn = true;
    settings.infoColumnCell = c.cellIndex;
    settings.infoColumnIndex = c.columnIndex;
    setRoute(QStringLiteral("12"), QStringLiteral("1"));
    QStringList written;
    const QStringList all = log.calls;
    // 40 is the fare of row 1 in cell 30, the last fare written. Cell writes after this entry are
    // therefore information digits, and searching from the end skips the lamp test.
    const int fromDisp = static_cast<int>(all.lastIndexOf(QStringLiteral("Value(30)=40")));
    ASSERT_GE(fromDisp, 0);
    for (int i = fromDisp + 1; i < all.size(); ++i) {
        if (all[i].startsWith(QStringLiteral("Value("))) {
            written << all[i];
        }
    }
    if (c.expectedCell < 0) {
        EXPECT_TRUE(written.isEmpty()) << written.join(u' ').toStdString();
    } else {
        // Repeats the formula of fixtureRoute for row 1: index 4 is column 5 and gives 15, index
        // 31 is column 32 and gives 1001, index 149 is column 150 and gives 0.
        const int column = c.columnIndex + 1;
        const int value = column <= 30 ? 10 + column : column == 31 ? 1 : column == 32 ? 1001 : 0;
        EXPECT_EQ(written, QStringList{QStringLiteral("Value(%1)=%2").arg(c.expectedCell).arg(value)});
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, InfoDigitIndexes,
                         ::testing::Values(InfoIndexCase{0, 31, 1}, InfoIndexCase{29, 4, 30}, InfoIndexCase{-1, 31, 0},
                                           InfoIndexCase{30, 31, -1}, InfoIndexCase{-2, 31, -1},
                                           InfoIndexCase{3, -1, -1}, InfoIndexCase{3, 150, -1},
                                           InfoIndexCase{3, 149, 4}),
                         ::mireka::test::PrintedName());

TEST_F(FareRunTest, DisplayClearBlanksLocksAndRestores)
{
    // Section 3 and one step forward put stop 4 on the board, so the restore below can be told
    // from a return to the first stop or to the start section.
    setRoute(QStringLiteral("12"), QStringLiteral("3"));
    run.step(Direction::Forward);
    log.calls.clear();
    run.displayClear(true);
    QStringList expected{QStringLiteral("SetChimei()")};
    for (int i = 1; i <= 30; ++i) {
        // The second value 0 blanks a cell, where the lamp test passes 1 to light it.
        expected << QStringLiteral("ResetDegit(%1,0)").arg(i);
    }
    expected << "stopTimer1"
             << "clearTimeDigits"
             << "enable(Frame1(0),0)"
             << "enable(Frame1(1),0)"
             << "enable(Command2(0),0)"
             << "enable(Command2(1),0)"
             << "enable(grpVel_Tape,0)"
             << "enable(Frame6,0)";
    EXPECT_EQ(log.calls, expected);
    EXPECT_EQ(board(), QStringList(30, QString()));

    log.calls.clear();
    // The announcement group is enabled again only if announcements are available, so this must be
    // set before the release.
    broadcast.available = true;
    run.displayClear(false);
    const QStringList head = log.calls.mid(0, 7);
    EXPECT_EQ(head,
              (QStringList{"enable(Frame1(0),1)", "enable(Frame1(1),1)", "enable(Command2(0),1)",
                           "enable(Command2(1),1)", "enable(Frame6,1)", "startTimer1", "enable(grpVel_Tape,1)"}));
    // The release draws the current stop again but sets no zeros first, unlike a route setting.
    // Cells 1 and 2 therefore stay empty, which is why fares gets an empty string here.
    EXPECT_EQ(board(), fares(4, 3, QString())) << "the same stop; cells below the start section stay blank";
    EXPECT_EQ(stopName.shownNames.last(), QStringLiteral("Stop4"));
}

TEST_F(FareRunTest, ReleaseLeavesTimerAndAnnouncementsAloneWhenUnavailable)
{
    setRoute(QStringLiteral("12"), QStringLiteral("1"));
    run.displayClear(true);
    log.calls.clear();
    // Two separate conditions: the timer depends on the clock cells being visible, the
    // announcement group on its availability. The fares come back in either case.
    clockCells.visible = false;
    broadcast.available = false;
    run.displayClear(false);
    EXPECT_FALSE(log.calls.contains(QStringLiteral("startTimer1")));
    EXPECT_FALSE(log.calls.contains(QStringLiteral("enable(grpVel_Tape,1)")));
    EXPECT_EQ(board(), fares(1));
}

// A route setting the fare data refuses changes nothing of the route
// running: its announcements are not reloaded (their place stays), and the
// route, section and stop stay, so the next step shows the full fares and
// draws the ticket of the route running.
struct RefusedCase {
    // Becomes part of the test's name, so it must be unique in the list and hold nothing but
    // letters, digits and underscores.
    const char *name;
    const char *route;
    const char *section;
    const char *message; // how it begins
};

void PrintTo(const RefusedCase &c, std::ostream *os)
{
    *os << "route " << c.route << " from " << c.section;
}

class RefusedRouteSetting : public FareRunTest, public ::testing::WithParamInterface<RefusedCase>
{};

TEST_P(RefusedRouteSetting, LeavesTheRouteRunningAsItWas)
{
    const RefusedCase c = GetParam();
    // With the preview on, the step at the end also reveals which route the ticket would be drawn
    // for.
    settings.ticketPreviewOn = true;
    setRoute(QStringLiteral("12"), QStringLiteral("1"));
    run.step(Direction::Forward);
    const QStringList before = board();
    log.calls.clear();

    setRoute(QString::fromLatin1(c.route), QString::fromLatin1(c.section));
    ASSERT_EQ(modal.messages.size(), 1u);
    EXPECT_TRUE(modal.messages[0].text.startsWith(QString::fromUtf8(c.message)))
        << modal.messages[0].text.toStdString();
    EXPECT_TRUE(modal.messages[0].text.contains(QStringLiteral("\r\n  ファイル："))) << "the file refused is named";
    // The route sound is played before the data is checked, so it is heard even for a refused
    // setting. Everything else waits for the check.
    EXPECT_EQ(log.calls, (QStringList{"PlaySoundFile(route.wav,S1,0,0)"}))
        << "neither the announcements nor the board are touched";
    EXPECT_EQ(board(), before);
    EXPECT_EQ(state.RouteText, QStringLiteral("12"));
    EXPECT_EQ(state.StartSection, 1);
    EXPECT_EQ(state.StopIndex, 1);
    EXPECT_EQ(table.StopCount(), 6);

    run.step(Direction::Forward);
    EXPECT_EQ(state.StopIndex, 2);
    EXPECT_EQ(board(), fares(3));
    // The time ends in 18 seconds because just one lamp test of three seconds has run. A refused
    // setting that went as far as the lamp test would make it 21.
    EXPECT_EQ(log.matching(QStringLiteral("Selk4_DrawSeiriken")),
              QStringList{QStringLiteral("Selk4_DrawSeiriken(plugin.4SP,Stop3,04-01-2026,09:30:18,12,103,3,-1)")});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedRouteSetting,
    ::testing::Values(RefusedCase{"NoRouteFile", "77", "5", "指定した系統のデータがありません..."},
                      RefusedCase{"SectionPastTheEnd", "12", "7", "指定した区間はデータの数よりも多いです..."}),
    [](const ::testing::TestParamInfo<RefusedCase> &info) { return std::string(info.param.name); });

TEST_F(FareRunTest, SectionBeyondTheDataShowsMessageThree)
{
    // Six is refused although the data has six records: the highest start section is one less than
    // the number of records.
    setRoute(QStringLiteral("12"), QStringLiteral("6"));
    ASSERT_EQ(modal.messages.size(), 1u);
    EXPECT_EQ(modal.messages[0].text,
              QStringLiteral("指定した区間はデータの数よりも多いです...\r\n  解決法：正しい区間を入力して下さい.\r\n"
                             "  この系統で設定できる区間は1～5です（データの数：6）.\r\n  ファイル：")
                  + dir.filePath(QStringLiteral("12.hy3")));
    EXPECT_EQ(modal.messages[0].buttons, MessageButtons::Ok);
    // Not even the heading "系統設定" appears, since the refusal comes before the first name is set.
    EXPECT_TRUE(stopName.shownNames.isEmpty());
}

struct TicketDateCase {
    // Exactly one of the three is set in each case.
    bool eachPrint, atRouteSet, fixed;
    QString dateAtDisplay; // after the clock moved on by a day
    // In the first two cases this is the clock's date at the route setting, in the third the text
    // from the settings.
    QString ticketDate; // taken at the route setting
};

void PrintTo(const TicketDateCase &c, std::ostream *os)
{
    *os << (c.eachPrint ? "each print" : c.atRouteSet ? "at route setting" : "fixed");
}

class TicketPreview : public FareRunTest, public ::testing::WithParamInterface<TicketDateCase>
{};

TEST_P(TicketPreview, DrawsWithTheChosenDate)
{
    const TicketDateCase c = GetParam();
    settings.ticketPreviewOn = true;
    settings.ticketDateEachPrint = c.eachPrint;
    settings.ticketDateAtRouteSet = c.atRouteSet;
    settings.ticketDateFixed = c.fixed;
    // The combo index is passed on as the last value of the drawing call.
    panel.combo1 = 2;
    panel.list2 = QStringList{"0", "0", "0", "1", "2"};
    panel.list3 = QStringList{"0", "0", "1"};
    run.routeSetting(RouteInput::DigitLists);
    EXPECT_EQ(state.TicketDate, c.ticketDate);
    // One day and five seconds. The day separates a date stored at the route setting from one read
    // at display time; the seconds show that the time of day is read afresh in every case, three
    // for the lamp test plus five here.
    clock.advance(24 * 3600 * 1000 + 5000); // the lamp test already took 3 s
    log.calls.clear();
    run.step(Direction::Forward);
    const int draw = static_cast<int>(log.calls.indexOf(
        QStringLiteral("Selk4_DrawSeiriken(plugin.4SP,Stop2,%1,09:30:23,12,102,2,2)").arg(c.dateAtDisplay)));
    // At least 1 rather than 0, because the entry before the drawing is read next. A missing call
    // gives -1 and stops the test here.
    ASSERT_GE(draw, 1) << log.calls.join(u'\n').toStdString();
    EXPECT_EQ(log.calls.at(draw - 1), QStringLiteral("clearPreview"));
    EXPECT_EQ(log.calls.at(draw + 1), QStringLiteral("repaintPreview"));
    EXPECT_EQ(log.calls.at(draw + 2), QStringLiteral("TsugiwaMode=1"));
    EXPECT_EQ(log.calls.at(draw + 3), QStringLiteral("SetChimei(Stop2)"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TicketPreview,
    ::testing::Values(TicketDateCase{true, false, false, QStringLiteral("04-02-2026"), QStringLiteral("04-01-2026")},
                      TicketDateCase{false, true, false, QStringLiteral("04-01-2026"), QStringLiteral("04-01-2026")},
                      TicketDateCase{false, false, true, QStringLiteral("2008/04/01"), QStringLiteral("2008/04/01")}),
    ::mireka::test::PrintedName());

TEST_F(FareRunTest, PreviewOffOnlyClears)
{
    // The route setting displays one stop, so the preview is cleared once; without the preview
    // setting nothing follows.
    setRoute(QStringLiteral("12"), QStringLiteral("1"));
    EXPECT_EQ(log.matching(QStringLiteral("clearPreview")).size(), 1);
    EXPECT_TRUE(log.matching(QStringLiteral("Selk4")).isEmpty());
    EXPECT_TRUE(log.matching(QStringLiteral("repaintPreview")).isEmpty());
}

// Where no ticket is taken (ticket number 0, as at an alighting-only stop,
// or below) the preview is cleared and nothing drawn: no ticket 0.
TEST_F(FareRunTest, NoTicketIsDrawnWhereTheStopHasNoTicketNumber)
{
    struct Stop {
        qint16 ticketNumber;
        bool drawn;
    };
    // Stops without a ticket stand between stops with one, so both changes are covered: a drawn
    // ticket must go away, and drawing must resume afterwards.
    static const Stop stops[] = {{1, true}, {0, false}, {-1, false}, {30, true}, {0, false}};
    Hy3Bytes b;
    b.count(static_cast<int>(std::size(stops)));
    int r = 0;
    for (const Stop &stop : stops) {
        b.record("Stop" + QByteArray::number(++r), stop.ticketNumber, std::vector<int>(150, 0));
    }
    writeRoute(QStringLiteral("305"), b.bytes());
    settings.ticketPreviewOn = true;
    setRoute(QStringLiteral("305"), QStringLiteral("1"));
    for (std::size_t i = 0; i < std::size(stops); ++i) {
        SCOPED_TRACE(i + 1);
        // The first stop is shown by the route setting itself, so its log is kept; every later
        // stop is shown by a step with an empty log.
        if (i > 0) {
            log.calls.clear();
            run.step(Direction::Forward);
        }
        const QStringList drawn = log.matching(QStringLiteral("Selk4_DrawSeiriken"));
        EXPECT_EQ(log.matching(QStringLiteral("clearPreview")).size(), 1);
        if (stops[i].drawn) {
            ASSERT_EQ(drawn.size(), 1);
            // Route, ticket number and stop number in a row: ",305,1,1," for the first stop and
            // ",305,30,4," for the fourth. The ticket number comes from the record, not from the
            // stop's position.
            EXPECT_TRUE(drawn[0].contains(QStringLiteral(",305,%1,%2,").arg(stops[i].ticketNumber).arg(i + 1)))
                << drawn[0].toStdString();
            EXPECT_EQ(log.matching(QStringLiteral("repaintPreview")).size(), 1);
        } else {
            EXPECT_TRUE(drawn.isEmpty()) << drawn.join(u' ').toStdString();
        }
    }
}

// A host that fails: the failure's description in an OK-only message, and
// the route setting ends there.
struct FailingTicket : FakeTicket {
    using FakeTicket::FakeTicket;
    void Selk4_DrawSeiriken(const QString &, const QString &, const QString &, const QString &, qint32, qint16, qint16,
                            qint16) override
    {
        throw std::runtime_error("プラグインの描画に失敗しました");
    }
};

TEST_F(FareRunTest, OtherFailureShowsItsDescriptionAndEnds)
{
    // Local to the test, while the run keeps a pointer to it: it has to outlive the last display
    // the run makes.
    FailingTicket failing(log);
    run.setTicketDrawer(&failing);
    settings.ticketPreviewOn = true;
    setRoute(QStringLiteral("12"), QStringLiteral("1"));
    ASSERT_EQ(modal.messages.size(), 1u);
    EXPECT_EQ(modal.messages[0].text, QStringLiteral("プラグインの描画に失敗しました"));
    EXPECT_EQ(modal.messages[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(modal.messages[0].icon, MessageIcon::None);
    // The ticket is drawn after the fares and before the stop name, so the failure leaves the
    // heading as the last name shown. The exception is turned into a message and does not leave
    // routeSetting.
    EXPECT_EQ(stopName.shownNames, QStringList{QStringLiteral("系統設定")});
    EXPECT_EQ(board(), fares(1)) << "the fares of step 1 were set before the failure";
}

TEST_F(FareRunTest, DispDataOutsideTheTableIsAnOutOfRangeFailure)
{
    setRoute(QStringLiteral("12"), QStringLiteral("1"));
    log.calls.clear();
    // Rows run from 1 to 301, so 0 and 302 are the nearest values outside. Each gives a message of
    // its own, and no host is called.
    run.DispData(0);
    run.DispData(302);
    ASSERT_EQ(modal.messages.size(), 2u);
    EXPECT_EQ(modal.messages[0].text, QStringLiteral("インデックスが有効範囲にありません。"));
    EXPECT_TRUE(log.calls.isEmpty());
    // The highest valid row, far beyond the six stops loaded. With start section 1 all 30 cells
    // are written.
    run.DispData(301);
    EXPECT_EQ(board(), QStringList(30, QStringLiteral("0"))) << "a cleared row shows zeros";
}

TEST_F(FareRunTest, AStepDuringADisplaysEventsFindsTheBoardShowingOneStop)
{
    setRoute(QStringLiteral("12"), QStringLiteral("1"));
    stopName.shownNames.clear();
    // The operator clicks "データ送り" again while the first step lets events
    // run; the click finds the fares and the name of stop 2 on the board.
    QStringList namesWhenClicked;
    QList<QStringList> faresWhenClicked;
    // Runs inside the first step, when that step processes events. The inner step finishes
    // completely before the outer one goes on, so the outer one must have nothing left to write on
    // the board.
    onEvents = [&] {
        namesWhenClicked << stopName.shownNames.last();
        faresWhenClicked << board();
        run.step(Direction::Forward);
    };
    run.step(Direction::Forward);
    EXPECT_EQ(namesWhenClicked, QStringList{QStringLiteral("Stop2")});
    EXPECT_EQ(faresWhenClicked, QList<QStringList>{fares(2)});
    EXPECT_EQ(state.StopIndex, 2);
    EXPECT_EQ(board(), fares(3));
    EXPECT_EQ(stopName.shownNames.last(), QStringLiteral("Stop3")) << "the older display must not show Stop2 last";
}

TEST_F(FareRunTest, ARouteSettingDuringTheLampTestEventsRunsToTheEnd)
{
    writeRoute(QStringLiteral("8"), fixtureRoute(4));
    // The first events of a route setting run during the lamp test, so route 8 is set from start
    // to end while the setting of route 12 is still waiting.
    onEvents = [this] { setRoute(QStringLiteral("8"), QStringLiteral("2")); };
    setRoute(QStringLiteral("12"), QStringLiteral("1"));
    // Four stops are those of route 8. The outer setting loads its data before the lamp test and
    // does not load it again, so it must show what the state holds now, not what it remembered.
    EXPECT_EQ(table.StopCount(), 4);
    EXPECT_EQ(state.StopIndex, 1);
    EXPECT_EQ(board(), fares(2, 2)) << "the outer setting shows the stop in force with the section of the last setting";
    EXPECT_EQ(stopName.shownNames.last(), QStringLiteral("Stop2"));
}

TEST_F(FareRunTest, WorksWithNoHostsSet)
{
    // A second run with only its constructor arguments. Every host pointer is unset, so each call
    // has to check before using one.
    FareTable t;
    RunState s;
    FareRun bare(t, s, clock, modal);
    bare.routeSetting(RouteInput::TenKeys);
    EXPECT_EQ(modal.messages.size(), 1u) << "0.hy3 is missing";
    // The refused setting left no route, so this step has nowhere to go; the display clear calls
    // still have to run through.
    bare.step(Direction::Forward);
    bare.displayClear(true);
    bare.displayClear(false);
    EXPECT_EQ(s.StopIndex, 0);
}

} // namespace

namespace {

// The board's stop-request lamp as the bell drives it.
struct FakeLamp : StopRequestLamp {
    // In log(log) the outer name is the member and the inner one the parameter. The member is a
    // reference, so the CallLog must outlive the lamp.
    explicit FakeLamp(CallLog &log)
        : log(log)
    {
    }
    // The bool is logged as a number: lamp(1) for lit, lamp(0) for out.
    void setStopRequestLit(bool lit) override { log.add(QStringLiteral("lamp(%1)").arg(lit)); }
    CallLog &log;
};

class StopRequestTest : public FareRunTest
{
protected:
    // The base fixture is complete at this point, so run and sound can be wired to the bell. Tests
    // start at stop 1 of route 12, with the log emptied of the route setting.
    StopRequestTest()
        : lamp(log)
    {
        bell.setLamp(&lamp);
        bell.setSound(&sound);
        bell.setBellPath([] { return QStringLiteral("bell.wav"); });
        run.setStopRequest(&bell);
        setRoute(QStringLiteral("12"), QStringLiteral("1"));
        log.calls.clear();
    }

    // The bell holds a pointer to the lamp, so the lamp is declared first and destroyed last.
    FakeLamp lamp;
    StopRequest bell;
};

TEST_F(StopRequestTest, ARingLightsTheLampAndChimesOnTheFreeChannel)
{
    // ring returns true when it has lit the lamp. S4 is apart from S1 and S2, which the route and
    // step sounds use.
    EXPECT_TRUE(bell.ring());
    EXPECT_TRUE(bell.isLit());
    EXPECT_EQ(log.calls, (QStringList{"lamp(1)", "PlaySoundFile(bell.wav,S4,0,0)"}));
}

TEST_F(StopRequestTest, RingingAgainWhileLitDoesNothing)
{
    bell.ring();
    log.calls.clear();
    // While the lamp is lit, ring returns false and neither lights nor chimes again.
    EXPECT_FALSE(bell.ring());
    EXPECT_FALSE(bell.ring());
    EXPECT_TRUE(log.calls.isEmpty());
    EXPECT_TRUE(bell.isLit());
}

TEST_F(StopRequestTest, EveryKindOfStepPutsTheLampOut)
{
    // The entries run in this order on the same run, and the order matters: stepping back does
    // something only because the step forward has left stop 1, and the release follows the clear.
    const std::vector<std::pair<const char *, std::function<void()>>> steps = {
        {"データ送り", [this] { run.step(Direction::Forward); }},
        {"データ戻し", [this] { run.step(Direction::Back); }},
        {"route setting", [this] { setRoute(QStringLiteral("12"), QStringLiteral("2")); }},
        {"display clear", [this] { run.displayClear(true); }},
        {"display clear released", [this] { run.displayClear(false); }},
    };
    for (const auto &[what, step] : steps) {
        bell.ring();
        log.calls.clear();
        step();
        EXPECT_FALSE(bell.isLit()) << what;
        // One single lamp(0) for each action, even for those that pass through several display
        // stages.
        EXPECT_EQ(log.matching(QStringLiteral("lamp(")), QStringList{QStringLiteral("lamp(0)")}) << what;
        // Out, the next ring chimes again.
        log.calls.clear();
        EXPECT_TRUE(bell.ring()) << what;
        EXPECT_EQ(log.matching(QStringLiteral("PlaySoundFile(bell")).size(), 1) << what;
        // Puts out the lamp of the check above, so the next round begins with a fresh ring.
        bell.clear();
    }
}

TEST_F(StopRequestTest, AStepThatDoesNotHappenLeavesTheLampLit)
{
    bell.ring();
    // The lamp goes out only once a step really takes place. Neither the refused step nor the
    // refused setting reaches that point.
    run.step(Direction::Back); // at the first stop
    EXPECT_TRUE(bell.isLit());
    setRoute(QStringLiteral("99"), QStringLiteral("1")); // no such route: refused
    EXPECT_TRUE(bell.isLit());
}

TEST(StopRequest, WithoutABellFileTheLampStillLights)
{
    // Needs no run or route: a StopRequest works with just a lamp, a sound and a path callback.
    CallLog log;
    FakeLamp lamp(log);
    FakeSound sound(log);
    StopRequest bell;
    bell.setLamp(&lamp);
    bell.setSound(&sound);
    bell.setBellPath([] { return QString(); });
    // An empty path leaves out the chime only; the ring still counts and returns true.
    EXPECT_TRUE(bell.ring());
    EXPECT_EQ(log.calls, QStringList{QStringLiteral("lamp(1)")});
    // The second call finds the lamp out and sends nothing, so the log holds one lamp(0).
    bell.clear();
    bell.clear();
    EXPECT_EQ(log.calls, (QStringList{"lamp(1)", "lamp(0)"}));
}

} // namespace
