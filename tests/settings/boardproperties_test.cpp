// What the settings give the board's cells and stop-name control, in the
// order they give it: the settings read (with the stored cell formats) and
// the options dialog's SetProp (the colours alone) share one walk.
#include "fakeboard.h"

#include "settings/boardproperties.h"

#include <gtest/gtest.h>

namespace mireka {
namespace {

using test::FakeBoard;

// Puts the recording board behind the interface that the apply functions walk, with the log held
// here so a test can compare it as a whole.
class RecordingBoard : public BoardProperties
{
public:
    RecordingBoard()
        : board(log)
    {
    }

    // Fare cells are numbered from 1 and the array from 0, so cell 1 is entry 0 and cell 30 is
    // entry 29. Clock cells use their index as it is.
    DigitCellProperties &fareCell(int n) override { return board.fare.at(n - 1); }
    DigitCellProperties &clockCell(int i) override { return board.clock.at(i); }
    StopNameProperties &stopName() override { return board.stopName; }

    // Declared before board, so it is constructed first and destroyed last; the fakes inside board
    // keep references to it.
    QStringList log;
    FakeBoard board;
};

// Three different values, so two colours swapped on the way to a cell would show up in the log.
DigitSettings colors()
{
    DigitSettings d;
    d.DigitBackColor = 0x010203;
    d.DigitUnlitColor = 0x040506;
    d.DigitLitColor = 0x070809;
    return d;
}

// The log lines for one cell, matching colors(): the background first, then the unlit segments as
// BaseForeColor, then the lit ones as DegitForeColor.
QStringList colorCalls(const QString &cell)
{
    return {cell + QStringLiteral(".BackColor=010203"), cell + QStringLiteral(".BaseForeColor=040506"),
            cell + QStringLiteral(".DegitForeColor=070809")};
}

TEST(BoardPropertiesTest, DigitColorsReachEveryFareCellThenBothClockCells)
{
    RecordingBoard board;
    applyDigitColors(board, colors());
    QStringList expected;
    for (int n = 1; n <= FareCellCount; ++n) {
        expected << colorCalls(QStringLiteral("Degit(%1)").arg(n));
    }
    expected << colorCalls(QStringLiteral("TimeDegit(0)")) << colorCalls(QStringLiteral("TimeDegit(1)"));
    EXPECT_EQ(board.log, expected);
}

TEST(BoardPropertiesTest, StoredFormatsComeBeforeEachCellsColoursAndTheBlankAfter)
{
    std::array<CellFormat, FareCellCount> formats{};
    for (int n = 1; n <= FareCellCount; ++n) {
        // The remainders vary the three numbers from cell to cell: cell 5 gets 2, 1, 1 and cell 6
        // gets 0, 2, 0. A format given to the neighbouring cell would therefore be noticed.
        formats[n - 1] = CellFormat{qint16(n % 3), qint16(n % 4), qint16(n % 2)};
    }
    RecordingBoard board;
    applyDigitColors(board, colors(), &formats);
    QStringList expected;
    for (int n = 1; n <= FareCellCount; ++n) {
        const QString cell = QStringLiteral("Degit(%1)").arg(n);
        const CellFormat &f = formats[n - 1];
        // Seven lines per fare cell: three for the format, three for the colours and one for the
        // blank. With three for each clock cell that makes 30 * 7 + 2 * 3 = 216. The clock cells
        // get neither a format nor a blank.
        expected << cell + QStringLiteral(".ZeroMode=%1").arg(f.ZeroMode)
                 << cell + QStringLiteral(".Shift=%1").arg(f.Shift)
                 << cell + QStringLiteral(".FillZero=%1").arg(f.FillZero) << colorCalls(cell)
                 << cell + QStringLiteral(".Value=\" \"");
    }
    expected << colorCalls(QStringLiteral("TimeDegit(0)")) << colorCalls(QStringLiteral("TimeDegit(1)"));
    EXPECT_EQ(board.log, expected);
}

// A check box's value 2 is grayed, not checked; -1 no box holds. SetProp's
// bolds follow the box (only 1 is bold), the read's early step the stored
// number (all but 0).
TEST(BoardPropertiesTest, BoldsAsTheBoxHoldsThemAndAsStored)
{
    struct Case {
        qint16 value;
        bool checked;
        bool stored;
    };
    static const Case cases[] = {
        {0, false, false}, {1, true, true}, {2, false, true}, {-1, false, true}, {3, false, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        StopNameSettings s;
        s.StopNameBold = c.value;
        s.NextPrefixBold = c.value;

        RecordingBoard board;
        // Both flags start at the opposite of what is expected, so the checks pass only if
        // applyStopName really wrote them.
        board.board.stopName.fontBold = !c.checked;
        board.board.stopName.tsugiwaBold = !c.checked;
        applyStopName(board.stopName(), s);
        EXPECT_EQ(board.board.stopName.fontBold, c.checked);
        EXPECT_EQ(board.board.stopName.tsugiwaBold, c.checked);

        RecordingBoard read;
        // The name's bold starts as true and must still be true at the end, which shows that the
        // stored variant leaves it alone for every value.
        read.board.stopName.fontBold = true;
        read.board.stopName.tsugiwaBold = !c.stored;
        applyStoredStopName(read.stopName(), s);
        EXPECT_EQ(read.board.stopName.tsugiwaBold, c.stored);
        EXPECT_TRUE(read.board.stopName.fontBold) << "the name's bold waits for SetProp";
    }
}

TEST(BoardPropertiesTest, StopNameTakesItsSettingsInTheirOrder)
{
    StopNameSettings s;
    s.StopNameBackColor = 0x111111;
    s.StopNameForeColor = 0x222222;
    s.StopNameFontMode = 3;
    s.StopNameBold = 1;
    s.NextPrefixMode = 2;
    s.NextPrefixColor = 0x333333;
    s.NextPrefixFontMode = 1;
    s.NextPrefixBold = 0;

    RecordingBoard board;
    // Every value differs from the fake's start value except NextPrefixBold, whose write is seen
    // in the log instead.
    applyStopName(board.stopName(), s);
    EXPECT_EQ(
        board.log,
        (QStringList{QStringLiteral("ChimeiCtl.BackColor=111111"), QStringLiteral("ChimeiCtl.ForeColor=222222"),
                     QStringLiteral("ChimeiCtl.FontMode=3"), QStringLiteral("ChimeiCtl.FontBold=true"),
                     QStringLiteral("ChimeiCtl.TsugiwaMode=2"), QStringLiteral("ChimeiCtl.TsugiwaColor=333333"),
                     QStringLiteral("ChimeiCtl.TsugiwaFontMode=1"), QStringLiteral("ChimeiCtl.TsugiwaBold=false")}));

    // The stored variant skips the name's font mode and bold, and it writes TsugiwaBold before
    // TsugiwaFontMode, the reverse of the order above. The two lists therefore cannot share one
    // expectation.
    RecordingBoard read;
    applyStoredStopName(read.stopName(), s);
    EXPECT_EQ(
        read.log,
        (QStringList{QStringLiteral("ChimeiCtl.BackColor=111111"), QStringLiteral("ChimeiCtl.ForeColor=222222"),
                     QStringLiteral("ChimeiCtl.TsugiwaMode=2"), QStringLiteral("ChimeiCtl.TsugiwaColor=333333"),
                     QStringLiteral("ChimeiCtl.TsugiwaBold=false"), QStringLiteral("ChimeiCtl.TsugiwaFontMode=1")}));
}

} // namespace
} // namespace mireka
