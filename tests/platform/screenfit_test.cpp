// Start-up corner and the move that brings a window stored off every
// screen back within reach, as plain geometry.
#include "platform/screenfit.h"

#include <gtest/gtest.h>

using namespace mireka;

namespace {

const QRect kScreen(0, 0, 1024, 768);
// A task bar of 40 px along the bottom of the same screen.
const QRect kAboveTaskBar(0, 0, 1024, 728);
// A second screen to the right.
const QRect kRightScreen(1024, 0, 1280, 1024);

} // namespace

TEST(ScreenFit, BottomRightPlacementPutsTheFrameCornerOnTheAreaCorner)
{
    struct Case {
        QRect area;
        QSize frame;
        QPoint topLeft;
    };
    static const Case cases[] = {
        {kScreen, QSize(355, 194), QPoint(669, 574)},
        {kAboveTaskBar, QSize(355, 194), QPoint(669, 534)},
        {kRightScreen, QSize(355, 194), QPoint(1949, 830)},
    };
    for (const Case &c : cases) {
        const QPoint p = bottomRightPlacement(c.area, c.frame);
        EXPECT_EQ(p, c.topLeft);
        EXPECT_EQ(QRect(p, c.frame).bottomRight(), c.area.bottomRight());
    }
}

TEST(ScreenFit, ReachOffsetMovesOnlyAsFarAsNeeded)
{
    struct Case {
        const char *what;
        QRect grip;
        int percent;
        QList<QRect> areas;
        QPoint offset;
    };
    static const Case cases[] = {
        // Title bars (the whole strip must be inside).
        {"inside stays", QRect(100, 100, 355, 20), 100, {kScreen}, QPoint(0, 0)},
        {"on the corner stays", QRect(669, 748, 355, 20), 100, {kScreen}, QPoint(0, 0)},
        {"below the screen comes up", QRect(925, 830, 355, 20), 100, {kScreen}, QPoint(-256, -82)},
        {"below the task bar comes up", QRect(100, 720, 355, 20), 100, {kAboveTaskBar}, QPoint(0, -12)},
        {"above the screen comes down", QRect(100, -50, 355, 20), 100, {kScreen}, QPoint(0, 50)},
        {"left of the screen comes right", QRect(-400, 10, 355, 20), 100, {kScreen}, QPoint(400, 0)},
        {"half off the right edge comes in", QRect(900, 10, 355, 20), 100, {kScreen}, QPoint(-231, 0)},
        {"on the second screen stays", QRect(1500, 900, 355, 20), 100, {kScreen, kRightScreen}, QPoint(0, 0)},
        {"between screens goes to the nearer", QRect(1000, 1000, 355, 20), 100, {kScreen, kRightScreen}, QPoint(24, 0)},
        {"no screen leaves it", QRect(5000, 5000, 355, 20), 100, {}, QPoint(0, 0)},
        // A board (at least half of it must be inside).
        {"board half inside stays", QRect(-326, 0, 652, 264), 50, {kScreen}, QPoint(0, 0)},
        {"board below comes up to half", QRect(0, 900, 652, 264), 50, {kScreen}, QPoint(0, -264)},
        {"board far right comes back to half", QRect(3000, 0, 652, 264), 50, {kScreen}, QPoint(-2302, 0)},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(reachOffset(c.grip, c.percent, c.areas), c.offset) << c.what;
    }
}

TEST(ScreenFit, ReachOffsetLeavesEnoughInsideAndNoMore)
{
    // Diagonal cases: the share is met, and one pixel less of the move would not meet it.
    const QRect board(2000, 2000, 652, 264);
    const QPoint offset = reachOffset(board, 50, {kScreen});
    const QRect moved = board.translated(offset);
    const QRect inside = moved.intersected(kScreen);
    EXPECT_GE(qint64(inside.width()) * inside.height() * 2, qint64(board.width()) * board.height());
    const QRect lessMoved = board.translated(offset + QPoint(1, 1));
    const QRect lessInside = lessMoved.intersected(kScreen);
    EXPECT_LT(qint64(lessInside.width()) * lessInside.height() * 2, qint64(board.width()) * board.height());
}
