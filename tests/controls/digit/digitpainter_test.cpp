// The cell's cached painter must draw exactly what the plain drawing does,
// whatever the characters, colours and surface, and follow every change.
#include "controls/digit/digitfaces.h"
#include "controls/digit/digitpainter.h"
#include "controls/digit/digitsizes.h"

#include <gtest/gtest.h>

namespace mireka {
namespace {

// Compares the painter that keeps its work between calls with paintDigits, which draws each
// picture from its arguments alone. The first test covers styles, size classes, surfaces and
// texts, and the second changes colours and position count between calls on one surface. Both
// reuse a single painter per font, so anything stale it carries over shows up as a differing
// pixel.
TEST(DigitPainterTest, CachedDrawingEqualsThePlainDrawing)
{
    const QRgb back = qRgb(128, 128, 128), unlit = qRgb(150, 150, 150), lit = qRgb(248, 210, 114);
    const struct {
        const char *text;
        int keta;
        QRgb lit;
    } pictures[] = {
        {"8888", 4, lit},
        {"1250", 4, lit},
        {" 7 ", 4, lit},
        {"", 4, lit},
        {"-1", 4, qRgb(255, 0, 0)},
        {"1.5%", 4, qRgb(255, 0, 0)},
        {"運賃", 4, lit},
        {"abc", 2, lit},
        {"123456789", 3, lit},
        {"0", 0, lit},
    };
    for (qint16 style : {0, 1, 2}) {
        for (const DigitSizeClass &size : DigitSizeClasses) {
            const DigitFont font(style, size.degitSize, true);
            // Made outside the surface and picture loops, so each picture follows another with
            // different text, colour or surface size.
            DigitPainter cached(font);
            // The 30 x 40 surface does not match the cell, so clipping and the area beyond the
            // digits are compared too.
            for (const QSize surfaceSize : {digitCellSize(4, size.degitSize), QSize(30, 40)}) {
                for (const auto &p : pictures) {
                    const DigitPicture picture{QString::fromUtf8(p.text), p.keta, back, unlit, p.lit};
                    // A new QImage has undefined pixels, so both drawings must cover the whole
                    // surface to be equal.
                    QImage plain(surfaceSize, QImage::Format_RGB32);
                    paintDigits(plain, font, picture);
                    QImage fast(surfaceSize, QImage::Format_RGB32);
                    cached.paint(fast, picture);
                    EXPECT_EQ(fast, plain) << "style " << style << " size " << size.degitSize << " \"" << p.text
                                           << "\" on " << surfaceSize.width() << "x" << surfaceSize.height();
                }
            }
        }
    }
}

TEST(DigitPainterTest, FollowsColourChangesOfTheBackground)
{
    const DigitFont font(0, 0, true);
    DigitPainter cached(font);
    QImage surface(52, 20, QImage::Format_RGB32);
    cached.paint(surface, {QStringLiteral("12"), 4, qRgb(0, 0, 0), qRgb(1, 1, 1), qRgb(2, 2, 2)});
    // Only the background differs from the call before; a painter keyed on text alone would leave
    // the corner black.
    cached.paint(surface, {QStringLiteral("12"), 4, qRgb(9, 9, 9), qRgb(1, 1, 1), qRgb(2, 2, 2)});
    EXPECT_EQ(surface.pixel(0, 0), qRgb(9, 9, 9));
    QImage plain(52, 20, QImage::Format_RGB32);
    paintDigits(plain, font, {QStringLiteral("12"), 3, qRgb(9, 9, 9), qRgb(5, 5, 5), qRgb(2, 2, 2)});
    // Here keta drops from 4 to 3 and the unlit colour changes, over a surface that still holds
    // the previous picture.
    cached.paint(surface, {QStringLiteral("12"), 3, qRgb(9, 9, 9), qRgb(5, 5, 5), qRgb(2, 2, 2)});
    EXPECT_EQ(surface, plain);
}

} // namespace
} // namespace mireka
