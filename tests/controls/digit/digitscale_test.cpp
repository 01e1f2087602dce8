// Digit cells on scaled screens: drawn from the segments' outlines at the
// device's resolution, never pixel-doubled, with the same geometry.
#include "controls/digit/digitfaces.h"
#include "controls/digit/digitpainter.h"
#include "controls/digit/digitsizes.h"
#include "controls/digit/digittext.h"
#include "controls/digit/vel_degit.h"
#include "platform/colorref.h"

#include <QTest>

#include <gtest/gtest.h>

namespace mireka {
namespace {

// The whole program runs on a screen scaled by 2: set before the test
// entry point makes the application.
const bool ScaledScreen = qputenv("QT_SCALE_FACTOR", "2");

const QRgb Back = qRgb(0, 0, 0);
const QRgb Unlit = qRgb(40, 40, 40);
const QRgb Lit = qRgb(255, 160, 0);

QImage drawn(const DigitFont &font, const QString &text, qreal ratio, int keta = 4)
{
    QImage surface = digitSurface(digitCellSize(static_cast<qint16>(keta), font.degitSize()), ratio);
    paintDigits(surface, font, {text, keta, Back, Unlit, Lit});
    return surface;
}

int litCount(const QImage &image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            n += image.pixel(x, y) == Lit;
        }
    }
    return n;
}

// Widths of the lit runs along one row.
std::vector<int> litRuns(const QImage &image, int y)
{
    std::vector<int> runs;
    int run = 0;
    for (int x = 0; x < image.width(); ++x) {
        if (image.pixel(x, y) == Lit) {
            ++run;
        } else if (run > 0) {
            runs.push_back(run);
            run = 0;
        }
    }
    if (run > 0) {
        runs.push_back(run);
    }
    return runs;
}

// The aligned 2 x 2 blocks an edge passes through that are all of one colour
// (what pixel doubling makes of every block), against all such blocks.
std::pair<int, int> uniformEdgeBlocks(const QImage &image)
{
    int uniform = 0;
    int edges = 0;
    for (int y = 0; y + 3 < image.height(); y += 2) {
        for (int x = 0; x + 3 < image.width(); x += 2) {
            // An edge passes where this block and its right or lower
            // neighbour block are not all lit or all unlit.
            bool any = false, all = true;
            for (int dy = 0; dy < 4; ++dy) {
                for (int dx = 0; dx < 4; ++dx) {
                    const bool lit = image.pixel(x + dx, y + dy) == Lit;
                    any = any || lit;
                    all = all && lit;
                }
            }
            if (!any || all) {
                continue;
            }
            ++edges;
            const QRgb c = image.pixel(x, y);
            uniform += image.pixel(x + 1, y) == c && image.pixel(x, y + 1) == c && image.pixel(x + 1, y + 1) == c;
        }
    }
    return {uniform, edges};
}

TEST(DigitScaleTest, AtTwoTheSegmentsAreDrawnNotDoubled)
{
    for (qint16 style : {0, 1, 2}) {
        for (const DigitSizeClass &size : DigitSizeClasses) {
            SCOPED_TRACE(testing::Message() << "style " << style << " size " << size.degitSize);
            const DigitFont font(style, size.degitSize, true);
            const QImage one = drawn(font, QStringLiteral("8"), 1.0);
            const QImage two = drawn(font, QStringLiteral("8"), 2.0);
            ASSERT_EQ(two.size(), one.size() * 2);
            EXPECT_EQ(two.devicePixelRatio(), 2.0);
            EXPECT_EQ(logicalSize(two), one.size());
            // The same glyph, four times the pixels (within the outline's
            // rounding at the smaller size).
            const int a1 = litCount(one), a2 = litCount(two);
            ASSERT_GT(a1, 0);
            EXPECT_NEAR(a2, 4 * a1, 0.2 * 4 * a1);
            // Not the small picture made big: edges fall between device
            // pixels of a doubled pixel.
            EXPECT_NE(two, one.scaled(one.size() * 2));
            const auto [uniform, edges] = uniformEdgeBlocks(two);
            ASSERT_GT(edges, 0);
            EXPECT_LT(uniform, edges) << "every edge block is doubled";
            // The two vertical strokes of the upper half are as wide as
            // each other, about twice the strokes at 1.
            const int y1 = one.height() * 3 / 10;
            const std::vector<int> r1 = litRuns(one, y1);
            const std::vector<int> r2 = litRuns(two, y1 * 2);
            ASSERT_EQ(r1.size(), 2u);
            ASSERT_EQ(r2.size(), 2u);
            EXPECT_LE(std::abs(r2[0] - r2[1]), 1);
            EXPECT_NEAR(r2[0], 2 * r1[0], 2);
        }
    }
}

TEST(DigitScaleTest, CachedDrawingEqualsThePlainDrawingAtEveryScale)
{
    const DigitFont font(0, 0, true);
    DigitPainter cached(font);
    for (qreal ratio : {1.0, 1.25, 1.5, 2.0, 3.0}) {
        for (const char *text : {"8888", "1250", " 7 ", "", "-1"}) {
            QImage plain = digitSurface(digitCellSize(4, 0), ratio);
            paintDigits(plain, font, {QString::fromUtf8(text), 4, Back, Unlit, Lit});
            QImage fast = digitSurface(digitCellSize(4, 0), ratio);
            cached.paint(fast, {QString::fromUtf8(text), 4, Back, Unlit, Lit});
            EXPECT_EQ(fast, plain) << ratio << " \"" << text << "\"";
            EXPECT_EQ(fast.devicePixelRatio(), ratio);
        }
    }
}

// On the screen scaled by 2: the cell on the screen.
TEST(DigitScaleTest, ACellOnAScaledScreenShowsItsPictureAtTheScreensResolution)
{
    Vel_Degit cell;
    cell.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&cell));
    ASSERT_EQ(cell.devicePixelRatioF(), 2.0) << "QT_SCALE_FACTOR=2 was set: " << ScaledScreen;
    cell.setBaseForeColor(0x00282828);
    cell.setValue(DigitValue(qint16(1250)));
    EXPECT_EQ(cell.picture().devicePixelRatio(), 2.0);
    EXPECT_EQ(logicalSize(cell.picture()), cell.size());
    // What reaches the screen is that picture, pixel for pixel.
    const QImage shown = cell.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), cell.picture().size());
    EXPECT_EQ(shown, cell.picture().convertToFormat(QImage::Format_RGB32));
    // It is the plain drawing of the cell's value at 2.
    QImage expected = digitSurface(cell.size(), 2.0);
    const QString text = digitVisibleText(cell.Value(), {cell.Keta(), cell.ZeroMode(), cell.Shift(), cell.FillZero()});
    EXPECT_EQ(text, QStringLiteral("1250"));
    paintDigits(expected, DigitFont(cell.DegitStyle(), cell.DegitSize(), cell.DigitBold()),
                {text, cell.Keta(), rgbFromColorRef(cell.BackColor()), rgbFromColorRef(cell.BaseForeColor()),
                 rgbFromColorRef(cell.DegitForeColor())});
    EXPECT_EQ(cell.picture(), expected);
}

} // namespace
} // namespace mireka
