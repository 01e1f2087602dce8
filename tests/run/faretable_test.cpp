/*
 * Checks the in-memory fare table: storing by row and item number, conversion to the field's type,
 * refusal of bad values, and clearing. The tests store through SetFareTableItem and read back
 * through Row, so the two ways of numbering are checked against each other. Item 1 is the name,
 * item 2 the ticket, and items 3 to 152 are Column(1) to Column(150).
 */
#include "run/faretable.h"
#include "support/casename.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace mireka;

namespace {

TEST(FareTable, StartsClearedWithNoStops)
{
    FareTable t;
    EXPECT_EQ(t.StopCount(), 0);
    // The first, a middle and the last of the 301 rows stand for the rest.
    for (int r : {1, 150, 301}) {
        EXPECT_TRUE(t.Row(r).Name.isEmpty());
        EXPECT_EQ(t.Row(r).TicketNumber, 0);
        EXPECT_EQ(t.Row(r).Column(1), 0);
        EXPECT_EQ(t.Row(r).Column(150), 0);
    }
}

TEST(FareTable, ItemNumberingNameTicketThenColumns)
{
    FareTable t;
    EXPECT_TRUE(t.SetFareTableItem(7, 1, QStringLiteral("桜橋")));
    EXPECT_TRUE(t.SetFareTableItem(7, 2, 12));
    EXPECT_TRUE(t.SetFareTableItem(7, 3, 170));
    EXPECT_TRUE(t.SetFareTableItem(7, 152, -1));
    EXPECT_EQ(t.Row(7).Name, QStringLiteral("桜橋"));
    EXPECT_EQ(t.Row(7).TicketNumber, 12);
    EXPECT_EQ(t.Row(7).Column(1), 170);
    EXPECT_EQ(t.Row(7).Column(150), -1);
}

TEST(FareTable, ConvertsToTheFieldsType)
{
    FareTable t;
    EXPECT_TRUE(t.SetFareTableItem(1, 1, 42));
    EXPECT_EQ(t.Row(1).Name, QStringLiteral("42"));
    EXPECT_TRUE(t.SetFareTableItem(1, 2, QStringLiteral(" 33 ")));
    EXPECT_EQ(t.Row(1).TicketNumber, 33);
    // Item 4 is Column(2), and -32768 is the lowest value a column takes.
    EXPECT_TRUE(t.SetFareTableItem(1, 4, QStringLiteral("-32768")));
    EXPECT_EQ(t.Row(1).Column(2), -32768);
}

struct BadItem {
    int row;
    int item;
    QString text; // empty: store the number 5
    qint32 number;
};

void PrintTo(const BadItem &c, std::ostream *os)
{
    *os << "row " << c.row << " item " << c.item << " value "
        << (c.text.isEmpty() ? QString::number(c.number) : c.text).toStdString();
}

class FareTableRefuses : public ::testing::TestWithParam<BadItem>
{};

TEST_P(FareTableRefuses, StoresNothing)
{
    const BadItem c = GetParam();
    FareTable t;
    // The 99 makes a bad store to this same cell visible: 32768 cut to 16 bits would read back as
    // -32768.
    ASSERT_TRUE(t.SetFareTableItem(1, 3, 99));
    const bool stored =
        c.text.isEmpty() ? t.SetFareTableItem(c.row, c.item, c.number) : t.SetFareTableItem(c.row, c.item, c.text);
    EXPECT_FALSE(stored);
    EXPECT_EQ(t.Row(1).Column(1), 99);
    for (int r = 1; r <= FareTable::RowCount; ++r) {
        EXPECT_EQ(t.Row(r).TicketNumber, 0);
        if (r != 1) {
            EXPECT_EQ(t.Row(r).Column(1), 0);
        }
    }
}

// The limits are rows 1 to 301, items 1 to 152 and values -32768 to 32767; text has to be a number
// within the same range.
INSTANTIATE_TEST_SUITE_P(Cases, FareTableRefuses,
                         ::testing::Values(BadItem{0, 2, {}, 5}, BadItem{302, 2, {}, 5}, BadItem{-1, 2, {}, 5},
                                           BadItem{1, 0, {}, 5}, BadItem{1, 153, {}, 5}, BadItem{1, 3, {}, 32768},
                                           BadItem{1, 3, {}, -32769}, BadItem{1, 2, QStringLiteral("abc"), 0},
                                           BadItem{1, 3, QStringLiteral("40000"), 0}),
                         ::mireka::test::PrintedName());

TEST(FareTable, ClearFareTableClearsEveryRowButNotStopCount)
{
    FareTable t;
    ASSERT_TRUE(t.SetFareTableItem(301, 1, QStringLiteral("x")));
    ASSERT_TRUE(t.SetFareTableItem(301, 152, 9));
    // The stop count is kept apart from the rows, so a caller that wants both reset must set it as
    // well.
    t.setStopCount(5);
    t.ClearFareTable();
    EXPECT_TRUE(t.Row(301).Name.isEmpty());
    EXPECT_EQ(t.Row(301).Column(150), 0);
    EXPECT_EQ(t.StopCount(), 5);
}

} // namespace
