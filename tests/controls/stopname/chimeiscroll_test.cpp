// The scroll as a state machine over time: pauses at left 0, steps of
// Speed / 200 px, the end of a pass, and the properties read at every step.
#include "controls/stopname/chimeiscroll.h"

#include <gtest/gtest.h>

namespace mireka {
namespace {

class FakeParams : public ChimeiScroll::Params
{
public:
    qint16 scrollSpeed() const override { return speed; }
    void setScrollSpeed(qint16 value) override
    {
        speed = value;
        ++speedSets;
    }
    qint32 scrollStartWait() const override
    {
        ++waitReads;
        return wait;
    }

    qint16 speed = 200; // one pixel per step
    qint32 wait = 1500;
    int speedSets = 0;
    mutable int waitReads = 0;
};

constexpr qint64 kStepsPerMs = ChimeiScroll::kStepsPerSecond / 1000;

class Scroll : public ::testing::Test
{
protected:
    FakeParams params;
    ChimeiScroll scroll{params};
};

TEST_F(Scroll, PausesAtLeftZeroThenMovesBySpeedOver200PerStep)
{
    scroll.start(486);
    EXPECT_TRUE(scroll.isRunning());
    scroll.advanceMs(1499);
    EXPECT_TRUE(scroll.isPausing());
    EXPECT_EQ(scroll.left(), 0);
    scroll.advanceMs(1);
    EXPECT_FALSE(scroll.isPausing());
    EXPECT_EQ(scroll.left(), 0);
    scroll.advanceMs(1);
    EXPECT_EQ(scroll.left(), -kStepsPerMs);

    params.speed = 5; // 1/40 px per step
    scroll.advanceMs(10);
    EXPECT_NEAR(scroll.position(), -kStepsPerMs - 10 * kStepsPerMs * 5 / 200.0, 1e-9);
    EXPECT_EQ(scroll.left(), std::llround(scroll.position()));
}

TEST_F(Scroll, PassEndsOneFrameWidthPastTheLeftEdge)
{
    params.wait = 100;
    scroll.start(486);
    scroll.advanceMs(100);
    // 486 + 432 px at one pixel per step: the pass ends at step 918 (38.25 ms).
    scroll.advanceMs(38);
    EXPECT_EQ(scroll.left(), -38 * kStepsPerMs);
    EXPECT_EQ(scroll.passes(), 0);
    scroll.advanceMs(1);
    EXPECT_EQ(scroll.passes(), 1);
    EXPECT_EQ(scroll.left(), 0);
    EXPECT_EQ(scroll.position(), 0.0);
    EXPECT_TRUE(scroll.isPausing());
    // The next pause is a whole ScrollStartWait from the step that ended the pass.
    scroll.advanceMs(99);
    EXPECT_TRUE(scroll.isPausing());
    scroll.advanceMs(2);
    EXPECT_FALSE(scroll.isPausing());
    EXPECT_LT(scroll.left(), 0);
}

TEST_F(Scroll, TimeInSmallOrLargeSlicesGivesTheSameSequence)
{
    params.wait = 250;
    params.speed = 7;
    FakeParams otherParams = params;
    ChimeiScroll other(otherParams);
    scroll.start(540);
    other.start(540);
    qint64 pending = 0;
    for (int frame = 0; frame < 3000; ++frame) {
        const int ms = frame % 3 == 0 ? 16 : 17;
        scroll.advanceMs(ms);
        pending += ms;
        if (frame % 50 == 49) {
            other.advanceMs(pending);
            pending = 0;
            EXPECT_EQ(scroll.left(), other.left());
            EXPECT_DOUBLE_EQ(scroll.position(), other.position());
        }
    }
    EXPECT_GT(scroll.passes(), 1);
    EXPECT_EQ(scroll.passes(), other.passes());
}

TEST_F(Scroll, DefaultBarSpeedMovesTwoCharactersAndABitPerSecond)
{
    params.speed = 1;
    params.wait = 0;
    scroll.start(1080);
    scroll.advanceMs(1000);
    EXPECT_EQ(scroll.left(), -120);
}

TEST_F(Scroll, SpeedZeroBecomesOneWhenTheFirstPauseEnds)
{
    params.speed = 0;
    params.wait = 500;
    scroll.start(486);
    scroll.advanceMs(499);
    EXPECT_EQ(params.speed, 0);
    scroll.advanceMs(1);
    EXPECT_EQ(params.speed, 1);
    EXPECT_EQ(params.speedSets, 1);
    // Set to 0 during the scroll, the strip stands still and stays 0.
    scroll.advanceMs(100);
    const qint64 left = scroll.left();
    params.speed = 0;
    scroll.advanceMs(10000);
    EXPECT_EQ(scroll.left(), left);
    EXPECT_EQ(params.speed, 0);
    EXPECT_EQ(params.speedSets, 1);
}

TEST_F(Scroll, SpeedChangeTakesEffectAtTheNextStep)
{
    params.wait = 0;
    scroll.start(2000);
    scroll.advanceMs(10);
    EXPECT_EQ(scroll.left(), -10 * kStepsPerMs);
    params.speed = 400;
    scroll.advanceMs(1);
    EXPECT_EQ(scroll.left(), -10 * kStepsPerMs - 2 * kStepsPerMs);
}

TEST_F(Scroll, StartWaitIsReadAtEveryPause)
{
    params.wait = 100;
    scroll.start(486);
    const int readsAtStart = params.waitReads;
    scroll.advanceMs(100 + 20);
    params.wait = 1000; // changed while moving: the next pause is 1000 ms
    scroll.advanceMs(19);
    ASSERT_EQ(scroll.passes(), 1);
    EXPECT_EQ(params.waitReads, readsAtStart + 1);
    scroll.advanceMs(999);
    EXPECT_TRUE(scroll.isPausing());
    scroll.advanceMs(2);
    EXPECT_FALSE(scroll.isPausing());
}

TEST_F(Scroll, ZeroWaitRestartsAtOnce)
{
    params.wait = 0;
    scroll.start(486);
    scroll.advanceMs(39); // the pass ends at step 918 and the next one begins
    EXPECT_EQ(scroll.passes(), 1);
    EXPECT_FALSE(scroll.isPausing());
    EXPECT_EQ(scroll.left(), -(39 * kStepsPerMs - 918));
}

TEST_F(Scroll, ZeroWaitEndsThePauseWithoutTimePassing)
{
    params.wait = 0;
    scroll.start(486);
    EXPECT_TRUE(scroll.isPausing());
    EXPECT_EQ(scroll.msToPauseEnd(), 0);
    scroll.advanceMs(0);
    EXPECT_FALSE(scroll.isPausing());
    EXPECT_EQ(scroll.left(), 0);
}

TEST_F(Scroll, TimeToThePauseEnd)
{
    params.wait = 300;
    scroll.start(486);
    EXPECT_TRUE(scroll.isInFirstPause());
    EXPECT_EQ(scroll.msToPauseEnd(), 300);
    scroll.advanceMs(120);
    EXPECT_EQ(scroll.msToPauseEnd(), 180);
    scroll.advanceMs(180);
    EXPECT_EQ(scroll.msToPauseEnd(), 0);
    // The pass ends at step 918, 0.25 ms into a millisecond: the next pause
    // ends 0.25 ms after a whole one, so the wake-up comes at the next.
    scroll.advanceMs(39);
    ASSERT_EQ(scroll.passes(), 1);
    EXPECT_FALSE(scroll.isInFirstPause());
    EXPECT_EQ(scroll.msToPauseEnd(), 300);
    scroll.advanceMs(299);
    EXPECT_TRUE(scroll.isPausing());
    EXPECT_EQ(scroll.msToPauseEnd(), 1);
    scroll.advanceMs(1);
    EXPECT_FALSE(scroll.isPausing());
}

TEST(ScrollPace, TimeToMoveADistance)
{
    struct Case {
        int px;
        qint16 speed;
        qint64 ms;
    };
    static const Case cases[] = {
        {3, 1, 25}, // one dot column at the panel's slowest
        {3, -1, 25},   {120, 1, 1000}, {3, 5, 5}, {3, 7, 4}, // 3.57 ms, rounded up
        {3, 200, 1}, // 0.125 ms
        {3, 0, 0}, // never moves
        {3, 32767, 1},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ChimeiScroll::msToMove(c.px, c.speed), c.ms) << c.px << " px at " << c.speed;
    }
}

TEST_F(Scroll, NegativeWaitDoesNotHang)
{
    params.wait = -1; // would be an endless pause
    scroll.start(486);
    scroll.advanceMs(1);
    EXPECT_FALSE(scroll.isPausing());
    EXPECT_LT(scroll.left(), 0);
}

TEST_F(Scroll, NegativeSpeedMovesRightAndNeverEndsThePass)
{
    params.wait = 0;
    params.speed = -200;
    scroll.start(486);
    scroll.advanceMs(60000);
    EXPECT_EQ(scroll.left(), 60000 * kStepsPerMs);
    EXPECT_EQ(scroll.passes(), 0);
}

TEST_F(Scroll, StopPutsTheStripBackAtZero)
{
    params.wait = 0;
    scroll.start(486);
    scroll.advanceMs(5);
    scroll.stop();
    EXPECT_FALSE(scroll.isRunning());
    EXPECT_EQ(scroll.left(), 0);
    scroll.advanceMs(100);
    EXPECT_EQ(scroll.left(), 0);
}

} // namespace
} // namespace mireka
