/*
 * Checks how a typed route entry is read, by running a table of texts through three readings of
 * the same input. For each text the start section, the route number as text and the route number
 * as a 32-bit integer are compared with the row's expected values. The readings are checked side
 * by side because they differ on one input: the section is held within 1 to 300 while the number
 * is not.
 */
#include "run/routeentry.h"
#include "support/casename.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace mireka;

namespace {

// One typed text with the results expected of the three readings; a new case needs all four
// values.
struct EntryCase {
    QString text;
    qint16 section;
    QString routeNumber;
    qint32 route32;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// EntryCase.
void PrintTo(const EntryCase &c, std::ostream *os)
{
    *os << "text '" << c.text.toStdString() << "'";
}

class RouteEntry : public ::testing::TestWithParam<EntryCase>
{};

TEST_P(RouteEntry, ReadsSectionAndRouteNumber)
{
    const EntryCase c = GetParam();
    EXPECT_EQ(routeentry::startSection(c.text), c.section) << c.text.toStdString();
    EXPECT_EQ(routeentry::routeNumberText(c.text), c.routeNumber) << c.text.toStdString();
    EXPECT_EQ(routeentry::routeNumber(c.text), c.route32) << c.text.toStdString();
}

// The rows sit on the edges. "301" gives section 300 but keeps number 301, and "99999999999" stops
// at 2147483647 as an integer while its text stays whole. "2.5" reads 2 and "3.5" reads 4, so
// halves go to the even neighbour. Text without a usable number, such as "abc" or "1e400", gives
// section 1 and number 0.
INSTANTIATE_TEST_SUITE_P(Cases, RouteEntry,
                         ::testing::Values(EntryCase{QString(), 1, QStringLiteral("0"), 0},
                                           EntryCase{QStringLiteral("00012"), 12, QStringLiteral("12"), 12},
                                           EntryCase{QStringLiteral("007"), 7, QStringLiteral("7"), 7},
                                           EntryCase{QStringLiteral("000"), 1, QStringLiteral("0"), 0},
                                           EntryCase{QStringLiteral("300"), 300, QStringLiteral("300"), 300},
                                           EntryCase{QStringLiteral("301"), 300, QStringLiteral("301"), 301},
                                           EntryCase{QStringLiteral("999"), 300, QStringLiteral("999"), 999},
                                           EntryCase{QStringLiteral("99999"), 300, QStringLiteral("99999"), 99999},
                                           EntryCase{QStringLiteral("abc"), 1, QStringLiteral("0"), 0},
                                           EntryCase{QStringLiteral("  42x"), 42, QStringLiteral("42"), 42},
                                           EntryCase{QStringLiteral("2.5"), 2, QStringLiteral("2.5"), 2},
                                           EntryCase{QStringLiteral("3.5"), 4, QStringLiteral("3.5"), 4},
                                           EntryCase{QStringLiteral("-5"), 1, QStringLiteral("-5"), -5},
                                           EntryCase{QStringLiteral("1e2"), 100, QStringLiteral("100"), 100},
                                           EntryCase{QStringLiteral("1e400"), 1, QStringLiteral("0"), 0},
                                           EntryCase{QStringLiteral("99999999999"), 300, QStringLiteral("99999999999"),
                                                     2147483647}),
                         ::mireka::test::PrintedName());

} // namespace
