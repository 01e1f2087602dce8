// The stop-name dots on scaled screens: every dot a square of the device's
// pixels at its place, the pattern of scale 1 unchanged.
#include "controls/stopname/chimeictl_c2.h"
#include "controls/stopname/chimeirenderer.h"
#include "support/manualclock.h"

#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace mireka {
namespace {

// The whole program runs on a screen scaled by 2: set before the test
// entry point makes the application.
const bool ScaledScreen = qputenv("QT_SCALE_FACTOR", "2");

struct DotAt {
    int x, y;
    QRgb colour;
};

// The dots of a strip drawn at scale 1: 2 x 2 squares of one colour whose
// left and upper neighbours are background.
std::vector<DotAt> dotsOf(const QImage &strip, QRgb background)
{
    std::vector<DotAt> dots;
    for (int y = 0; y < strip.height(); ++y) {
        for (int x = 0; x < strip.width(); ++x) {
            const QRgb c = strip.pixel(x, y);
            if (c == background) {
                continue;
            }
            const bool leftFree = x == 0 || strip.pixel(x - 1, y) == background;
            const bool upFree = y == 0 || strip.pixel(x, y - 1) == background;
            if (leftFree && upFree) {
                dots.push_back({x, y, c});
            }
        }
    }
    return dots;
}

int litPixels(const QImage &image, QRgb background)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            n += image.pixel(x, y) != background;
        }
    }
    return n;
}

TEST(StopNameScaleTest, EveryDotIsASquareAtItsPlaceAtEveryScale)
{
    ChimeiProperties props;
    props.tsugiwaMode = 1;
    ChimeiRenderer renderer;
    renderer.clear(props.backColor);
    renderer.drawName(QStringLiteral("川原町"), props);
    const QImage one = renderer.strip();
    const QRgb background = one.pixel(one.width() - 1, one.height() - 1);
    const std::vector<DotAt> dots = dotsOf(one, background);
    ASSERT_GT(dots.size(), 100u);
    // At 1 the strip is all dots: four pixels each.
    EXPECT_EQ(litPixels(one, background), static_cast<int>(dots.size()) * 4);
    EXPECT_EQ(&renderer.stripAt(1.0), &renderer.strip());

    for (qreal ratio : {1.25, 1.5, 2.0, 3.0}) {
        SCOPED_TRACE(ratio);
        const QImage scaled = renderer.stripAt(ratio);
        EXPECT_EQ(scaled.devicePixelRatio(), ratio);
        const int side = qRound(2 * ratio);
        int wrong = 0;
        for (const DotAt &d : dots) {
            const int left = qRound(d.x * ratio), top = qRound(d.y * ratio);
            for (int y = top; y < top + side && y < scaled.height(); ++y) {
                for (int x = left; x < left + side && x < scaled.width(); ++x) {
                    wrong += scaled.pixel(x, y) != d.colour;
                }
            }
        }
        EXPECT_EQ(wrong, 0);
        // Nothing else is lit: the same pattern, each dot side x side.
        EXPECT_EQ(litPixels(scaled, background), static_cast<int>(dots.size()) * side * side);
    }
    // A new drawing is made again at the scale.
    renderer.clear(props.backColor);
    EXPECT_EQ(litPixels(renderer.stripAt(2.0), background), 0);
}

// On the screen scaled by 2: the control on the screen
// shows the strip of its scale.
TEST(StopNameScaleTest, TheDisplayOnAScaledScreenShowsSquareDots)
{
    test::ManualClock clock;
    ChimeiCtl_C2 ctl(clock);
    ctl.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ctl));
    ASSERT_EQ(ctl.devicePixelRatioF(), 2.0) << "QT_SCALE_FACTOR=2 was set: " << ScaledScreen;
    ctl.SetChimei(QStringLiteral("駅前"));
    const QImage shown = ctl.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), ctl.size() * 2);
    const QRgb background = shown.pixel(shown.width() - 1, shown.height() - 1);
    // Every lit pixel belongs to a 4 x 4 square starting at an even device
    // pixel: the dot of scale 1 at its place, never a blurred or uneven one.
    int lit = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (shown.pixel(x, y) == background) {
                continue;
            }
            ++lit;
        }
    }
    ASSERT_GT(lit, 0);
    EXPECT_EQ(lit % 16, 0);
    const std::vector<DotAt> dots = dotsOf(shown, background);
    ASSERT_FALSE(dots.empty());
    for (const DotAt &d : dots) {
        for (int dy = 0; dy < 4; ++dy) {
            for (int dx = 0; dx < 4; ++dx) {
                ASSERT_EQ(shown.pixel(d.x + dx, d.y + dy), d.colour) << d.x << "," << d.y;
            }
        }
        ASSERT_EQ(d.x % 2, 0);
    }
    EXPECT_EQ(lit, static_cast<int>(dots.size()) * 16);
}

} // namespace
} // namespace mireka
