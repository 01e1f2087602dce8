// The fixed rules around the cell's drawing: size classes, the face each
// style draws (and its stand-ins), and the legacy-rendering decision.
#include "controls/digit/digitfaces.h"
#include "controls/digit/digitsizes.h"
#include "controls/digit/legacyrendering.h"

#include <QFontDatabase>
#include <QStringList>

#include <gtest/gtest.h>

namespace mireka {
namespace {

// Checks the fixed decisions a digit cell's drawing rests on: its size from the size class and
// position count, its font family from the style, and thin or bold digits from the system version.
// Most tests walk a table of inputs and pass the installed families or the version in as
// arguments, so the result does not depend on the machine. The font tests go further and measure
// real glyphs against the size table, and the last test also asks the running system.
TEST(DigitSizeTest, SizeClassesAndTheirFallback)
{
    // The width is keta times the class's position width, which is 13, 17, 19 and 11 for classes 0
    // to 3: 15 positions of class 3 give 15 x 11 = 165. Classes outside the table, here 4 and -1,
    // use class 0.
    struct Case {
        qint16 degitSize, keta;
        int width, height, points;
    } cases[] = {
        {0, 4, 52, 20, 18}, {1, 4, 68, 26, 24}, {2, 4, 76, 29, 27},  {3, 4, 44, 15, 14},
        {0, 2, 26, 20, 18}, {4, 4, 52, 20, 18}, {-1, 1, 13, 20, 18}, {3, 15, 165, 15, 14},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(digitCellSize(c.keta, c.degitSize), QSize(c.width, c.height)) << c.degitSize << "/" << c.keta;
        EXPECT_EQ(digitSizeClass(c.degitSize).fontPoints, c.points);
    }
}

TEST(DigitFaceTest, StyleNamesItsFace)
{
    const struct {
        qint16 style;
        const char *face;
    } cases[] = {{0, "Vel_DegitA"}, {1, "Vel_DegitB"}, {2, "Vel_DegitC"}, {3, "Vel_DegitA"}, {-1, "Vel_DegitA"}};
    for (const auto &c : cases) {
        EXPECT_EQ(QString::fromUtf16(digitFace(c.style).faceName), QString::fromUtf8(c.face)) << c.style;
    }
}

TEST(DigitFaceTest, MissingFaceFallsBackToAnotherThenToNone)
{
    auto only = [](QStringList installed) { return [installed](const QString &f) { return installed.contains(f); }; };
    const QStringList all{"DSEG7 Classic", "DSEG7 Modern", "DSEG7 Classic Mini"};
    EXPECT_EQ(resolveDigitFamily(0, only(all)), "DSEG7 Classic");
    EXPECT_EQ(resolveDigitFamily(1, only(all)), "DSEG7 Modern");
    EXPECT_EQ(resolveDigitFamily(2, only(all)), "DSEG7 Classic Mini");
    EXPECT_EQ(resolveDigitFamily(7, only(all)), "DSEG7 Classic");
    // These two rows pin the search order: style 1 takes whatever is left, and style 2 prefers
    // Classic to Modern when both are there.
    EXPECT_EQ(resolveDigitFamily(1, only({"DSEG7 Classic Mini"})), "DSEG7 Classic Mini");
    EXPECT_EQ(resolveDigitFamily(2, only({"DSEG7 Classic", "DSEG7 Modern"})), "DSEG7 Classic");
    EXPECT_EQ(resolveDigitFamily(0, only({})), QString());
}

TEST(DigitFaceTest, NoSevenSegmentFaceGivesAMonospaceFaceThatFits)
{
    for (const DigitSizeClass &size : DigitSizeClasses) {
        const DigitFont font(0, size.degitSize, true, [](const QString &) { return false; });
        EXPECT_FALSE(font.isSevenSegment());
        const QFontMetricsF metrics(font.font());
        // A wider digit would run into the next position.
        EXPECT_LE(metrics.horizontalAdvance(u'8'), size.positionWidth);
        EXPECT_GT(font.baseline(), 0);
        EXPECT_LE(font.baseline(), size.cellHeight);
    }
}

TEST(DigitFaceTest, InstalledFacesDrawTheDigitAdvanceOfEachSizeClass)
{
    for (const DigitFaceRow &face : DigitFaces) {
        if (!QFontDatabase::hasFamily(QString::fromUtf16(face.family))) {
            GTEST_SKIP() << "fonts-dseg is not installed";
        }
        for (const DigitSizeClass &size : DigitSizeClasses) {
            const DigitFont font(face.degitStyle, size.degitSize, true);
            ASSERT_TRUE(font.isSevenSegment());
            EXPECT_EQ(font.family(), QString::fromUtf16(face.family));
            // The glyph advance is the position width within a pixel, so a
            // glyph starts at its position.
            EXPECT_NEAR(QFontMetricsF(font.font()).horizontalAdvance(u'8'), size.positionWidth, 0.5);
            EXPECT_EQ(font.glyphOffset(u'8'), 0);
        }
    }
}

TEST(LegacyRenderingTest, OnlyWindows9xAndNt4DrawThin)
{
    // Major version 4 is thin on both platforms, with one extra unit of spacing; NotWindows is
    // bold although its major version 0 is below 4.
    const struct {
        int platformId, major;
        qint32 charExtra;
        bool bold;
    } cases[] = {
        {1, 4, 1, false}, // Windows 95/98/Me
        {2, 4, 1, false}, // Windows NT 4.0
        {2, 5, 0, true}, // Windows 2000/XP
        {2, 6, 0, true}, // Vista and later
        {2, 10, 0, true}, {OsVersionInfo::NotWindows, 0, 0, true},
    };
    for (const auto &c : cases) {
        const LegacyRendering r = legacyRenderingFor({c.platformId, c.major});
        EXPECT_EQ(r.charExtra, c.charExtra) << c.platformId << "." << c.major;
        EXPECT_EQ(r.digitBold, c.bold) << c.platformId << "." << c.major;
    }
    const LegacyRendering here = legacyRenderingFor(currentOsVersionInfo());
    EXPECT_EQ(here.charExtra, 0);
    EXPECT_TRUE(here.digitBold);
}

} // namespace
} // namespace mireka
