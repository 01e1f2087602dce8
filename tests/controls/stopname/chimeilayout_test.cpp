// The layout by name length: the table itself, and the dots a name of each
// length really leaves on the strip.
#include "controls/stopname/chimeilayout.h"
#include "controls/stopname/chimeirenderer.h"
#include "dotcheck.h"
#include "platform/colorref.h"
#include "support/casename.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

namespace mireka {
namespace {

struct Row {
    int bytes;
    bool prefix;
    int firstX, pitch, width, scrollCount;
    bool scrolls;
};

void PrintTo(const Row &row, std::ostream *os)
{
    *os << row.bytes << " bytes" << (row.prefix ? " with prefix" : "");
}

// Every row of the layout, without and with the prefix.
const Row kRows[] = {
    {1, false, 0, 0, 432, 1, false},
    {2, false, 188, 0, 432, 2, false},
    {4, false, 81, 216, 432, 4, false},
    {6, false, 54, 135, 432, 6, false},
    {8, false, 27, 108, 432, 8, false},
    {10, false, 27, 81, 432, 10, false},
    {12, false, 0, 75, 432, 12, false},
    {14, false, 0, 62, 432, 14, false},
    {16, false, 0, 54, 432, 16, false},
    {18, false, 0, 54, 486, 18, true},
    {24, false, 0, 54, 648, 24, true},
    {1, true, 0, 0, 432, 1, false}, // a single one-byte character: no cells for the prefix
    {2, true, 242, 0, 432, 6, false},
    {4, true, 162, 162, 432, 8, false},
    {6, true, 135, 108, 432, 10, false},
    {8, true, 135, 71, 432, 12, false},
    {10, true, 108, 67, 432, 14, false},
    {12, true, 108, 54, 432, 16, false},
    {14, true, 108, 54, 486, 18, true},
    {16, true, 108, 54, 540, 20, true},
    {20, true, 108, 54, 648, 24, true},
    // Odd lengths: a one-byte character counts half.
    {17, false, 0, 54, 432, 17, false},
    {19, false, 0, 54, 486, 19, true},
    {13, true, 108, 54, 432, 17, false},
    {15, true, 108, 54, 486, 19, true},
};

class LayoutRows : public ::testing::TestWithParam<Row>
{};

TEST_P(LayoutRows, TableGivesPositionsWidthAndScrollCount)
{
    const Row &row = GetParam();
    const ChimeiLayout layout = ChimeiLayout::forName(row.bytes, row.prefix);
    EXPECT_EQ(layout.characterCount, row.bytes / 2);
    EXPECT_EQ(layout.firstX, row.firstX);
    EXPECT_EQ(layout.pitch, row.pitch);
    EXPECT_EQ(layout.stripWidth, row.width);
    EXPECT_EQ(layout.scrollCount, row.scrollCount);
    EXPECT_EQ(layout.scrolls(), row.scrolls);
}

INSTANTIATE_TEST_SUITE_P(EveryLength, LayoutRows, ::testing::ValuesIn(kRows), ::mireka::test::PrintedName());

class DrawnRows : public ::testing::TestWithParam<Row>
{};

// A name of full-width characters of this row's length, drawn: the name's
// dots lie only in the cells the row gives, every one of those cells has
// dots, and the prefix dots only in cells 0 and 1.
TEST_P(DrawnRows, DotsLieOnlyInTheRowsCells)
{
    const Row &row = GetParam();
    ChimeiProperties props;
    props.tsugiwaMode = row.prefix ? 2 : 0;
    ChimeiRenderer renderer;
    renderer.clear(props.backColor);
    renderer.drawName(QString(row.bytes / 2, QChar(u'駅')), props);
    const QImage &strip = renderer.strip();
    ASSERT_EQ(strip.width(), row.width);

    const QRgb fore = rgbFromColorRef(props.foreColor);
    const QRgb prefix = rgbFromColorRef(props.tsugiwaColor);
    const int n = row.bytes / 2;
    for (int x = 0; x < strip.width(); ++x) {
        bool inCell = false;
        for (int k = 0; k < n; ++k) {
            const int cellX = row.firstX + row.pitch * k;
            inCell = inCell || (x >= cellX && x < cellX + 54);
        }
        if (test::columnHas(strip, x, fore)) {
            EXPECT_TRUE(inCell) << "dot outside the cells at x " << x;
        }
        if (test::columnHas(strip, x, prefix)) {
            EXPECT_TRUE(row.prefix && x < 108) << "prefix dot at x " << x;
        }
    }
    for (int k = 0; k < n; ++k) {
        const int cellX = row.firstX + row.pitch * k;
        if (cellX + 54 > strip.width()) {
            continue;
        }
        const QImage cell = test::region(strip, cellX);
        EXPECT_GT(test::countColour(cell, fore), 0) << "cell " << k << " at x " << cellX << " is empty";
    }
    if (row.prefix) {
        EXPECT_GT(test::countColour(test::region(strip, 0), prefix), 0);
        EXPECT_GT(test::countColour(test::region(strip, 54), prefix), 0);
    }
}

// The rows of full-width names (even byte lengths).
std::vector<Row> fullWidthRows()
{
    std::vector<Row> rows;
    std::copy_if(std::begin(kRows), std::end(kRows), std::back_inserter(rows),
                 [](const Row &r) { return r.bytes % 2 == 0; });
    return rows;
}

INSTANTIATE_TEST_SUITE_P(FullWidthNames, DrawnRows, ::testing::ValuesIn(fullWidthRows()),
                         ::mireka::test::PrintedName());

TEST(Layout, NegativeLengthIsTheEmptyName)
{
    const ChimeiLayout layout = ChimeiLayout::forName(-3, true);
    EXPECT_EQ(layout.characterCount, 0);
    EXPECT_EQ(layout.scrollCount, 0);
    EXPECT_FALSE(layout.scrolls());
}

} // namespace
} // namespace mireka
