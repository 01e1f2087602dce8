// The digit cell widget: setter rules, which setters repaint, the lamp test
// and blanking, the settings dialog, the double-click, the stored
// properties, and the picture read pixel by pixel.
#include "controls/digit/vel_degit.h"

#include "controls/digit/digitsizes.h"
#include "digitpixels.h"
#include "platform/colorref.h"
#include "support/fakemodalhost.h"

#include <QFontDatabase>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace mireka {
namespace {

// These hold the default back, unlit and lit colours in the form QImage pixels use. A colour
// reference keeps red in its low byte, so 0x0072D2F8 becomes red F8, green D2, blue 72.
const QRgb kBack = rgbFromColorRef(0x00808080);
const QRgb kUnlit = rgbFromColorRef(0x00969696);
const QRgb kLit = rgbFromColorRef(0x0072D2F8);

// Guards the checks that compare exact glyph shapes. Checks on stored values, sizes and plain
// pixel counts run without the font.
bool dsegInstalled()
{
    return QFontDatabase::hasFamily(QStringLiteral("DSEG7 Classic"));
}

// Shared fixture: one cell with a fake dialog host, plus helpers that cut the picture into digit
// positions and compare each with a separately drawn glyph.
class VelDegitTest : public ::testing::Test
{
protected:
    // Declared before the cell, so it is constructed first and outlives the cell that was given
    // its address.
    test::FakeModalHost host;
    Vel_Degit cell{&host};

    // Position i of the picture.
    QRect position(int i) const
    {
        // The size class is looked up on each call, so the rectangle follows a changed DegitSize.
        // In class 0 a position is 13 by 20, which puts position 2 at x 26 to 38.
        const DigitSizeClass &size = digitSizeClass(cell.DegitSize());
        return {i * size.positionWidth, 0, size.positionWidth, size.cellHeight};
    }

    // Each position lights exactly the glyph of the expected character
    // (a space: nothing) and nothing else.
    void expectPositions(const QString &expected)
    {
        // Requires one expected character per position. A failed ASSERT leaves only this helper,
        // and the calling test goes on.
        ASSERT_EQ(cell.width(), expected.size() * digitSizeClass(cell.DegitSize()).positionWidth);
        const DigitFont font(cell.DegitStyle(), cell.DegitSize(), cell.DigitBold());
        for (int i = 0; i < expected.size(); ++i) {
            // The whole mask is compared, so a segment that should be dark fails the check just as
            // a segment that should be lit does.
            const QImage lit = test::colorMask(cell.picture(), position(i), kLit);
            EXPECT_EQ(lit, test::glyphMask(font, cell.height(), expected[i]))
                << "position " << i << " of \"" << expected.toStdString() << "\"";
        }
    }
};

// --- setter rules ---------------------------------------------------------

struct SetterCase {
    // One row of the rule table. Keta is part of the row because the limits for Shift and FillZero
    // depend on it.
    const char *name;
    qint16 keta;
    std::function<void(Vel_Degit &, qint16)> set;
    std::function<qint16(const Vel_Degit &)> get;
    qint16 input, expected;
};

// Found by GoogleTest through the argument's namespace, so it has to stay beside the struct.
// Failures then show the case name instead of raw bytes.
void PrintTo(const SetterCase &c, std::ostream *os)
{
    *os << c.name;
}

class VelDegitSetterTest : public ::testing::TestWithParam<SetterCase>
{};

TEST_P(VelDegitSetterTest, StoresWhatTheRuleGives)
{
    const SetterCase &c = GetParam();
    Vel_Degit cell;
    // Set before the spy exists, so this setter's own signal is not counted.
    cell.setKeta(c.keta);
    QSignalSpy changed(&cell, &Vel_Degit::propertyChanged);
    c.set(cell, c.input);
    EXPECT_EQ(c.get(cell), c.expected);
    // One signal is due even when the stored value ends where it began: ZeroMode 7 is stored as 0,
    // the default, and is still announced.
    EXPECT_EQ(changed.count(), 1);
}

// Setter and getter pairs for the table below. They wrap the member functions in one common
// signature, so a single test body serves all the properties.
const auto kKeta = [](Vel_Degit &d, qint16 v) { d.setKeta(v); };
const auto kGetKeta = [](const Vel_Degit &d) { return d.Keta(); };
const auto kShift = [](Vel_Degit &d, qint16 v) { d.setShift(v); };
const auto kGetShift = [](const Vel_Degit &d) { return d.Shift(); };
const auto kFill = [](Vel_Degit &d, qint16 v) { d.setFillZero(v); };
const auto kGetFill = [](const Vel_Degit &d) { return d.FillZero(); };
const auto kZero = [](Vel_Degit &d, qint16 v) { d.setZeroMode(v); };
const auto kGetZero = [](const Vel_Degit &d) { return d.ZeroMode(); };
const auto kSize = [](Vel_Degit &d, qint16 v) { d.setDegitSize(v); };
const auto kGetSize = [](const Vel_Degit &d) { return d.DegitSize(); };
const auto kStyle = [](Vel_Degit &d, qint16 v) { d.setDegitStyle(v); };
const auto kGetStyle = [](const Vel_Degit &d) { return d.DegitStyle(); };

// Out-of-range input is not treated alike. Keta outside 1 to 15 becomes 4 rather than the nearest
// limit; Shift is clamped to 0 through Keta - 1; FillZero and ZeroMode have only an upper limit,
// so negatives stay; DegitSize outside 0 to 3 becomes 0. The names spell out "minus" because
// GoogleTest accepts just letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Rules, VelDegitSetterTest,
                         ::testing::Values(SetterCase{"keta_0_gives_4", 2, kKeta, kGetKeta, 0, 4},
                                           SetterCase{"keta_16_gives_4", 2, kKeta, kGetKeta, 16, 4},
                                           SetterCase{"keta_minus3_gives_4", 2, kKeta, kGetKeta, -3, 4},
                                           SetterCase{"keta_15_kept", 2, kKeta, kGetKeta, 15, 15},
                                           SetterCase{"keta_1_kept", 2, kKeta, kGetKeta, 1, 1},
                                           SetterCase{"shift_9_keta4_gives_3", 4, kShift, kGetShift, 9, 3},
                                           SetterCase{"shift_minus2_gives_0", 4, kShift, kGetShift, -2, 0},
                                           SetterCase{"shift_2_kept", 4, kShift, kGetShift, 2, 2},
                                           SetterCase{"shift_keta1_gives_0", 1, kShift, kGetShift, 1, 0},
                                           SetterCase{"fill_6_keta4_gives_4", 4, kFill, kGetFill, 6, 4},
                                           SetterCase{"fill_negative_kept", 4, kFill, kGetFill, -1, -1},
                                           SetterCase{"fill_3_kept", 4, kFill, kGetFill, 3, 3},
                                           SetterCase{"zero_mode_7_gives_0", 4, kZero, kGetZero, 7, 0},
                                           SetterCase{"zero_mode_4_gives_0", 4, kZero, kGetZero, 4, 0},
                                           SetterCase{"zero_mode_3_kept", 4, kZero, kGetZero, 3, 3},
                                           SetterCase{"zero_mode_negative_kept", 4, kZero, kGetZero, -5, -5},
                                           SetterCase{"size_1_kept", 4, kSize, kGetSize, 1, 1},
                                           SetterCase{"size_3_kept", 4, kSize, kGetSize, 3, 3},
                                           SetterCase{"size_4_gives_0", 4, kSize, kGetSize, 4, 0},
                                           SetterCase{"size_minus1_gives_0", 4, kSize, kGetSize, -1, 0},
                                           SetterCase{"style_as_given", 4, kStyle, kGetStyle, 9, 9}),
                         [](const ::testing::TestParamInfo<SetterCase> &info) { return std::string(info.param.name); });

TEST_F(VelDegitTest, NewCellHasTheDefaultsAndShowsOnlyItsBackground)
{
    EXPECT_EQ(cell.BaseForeColor(), 0x00969696u);
    EXPECT_EQ(cell.DegitForeColor(), 0x0072D2F8u);
    EXPECT_EQ(cell.FillZero(), 0);
    EXPECT_EQ(cell.ZeroMode(), 0);
    EXPECT_EQ(cell.Shift(), 0);
    EXPECT_EQ(cell.Keta(), 4);
    EXPECT_EQ(cell.DegitSize(), 0);
    EXPECT_EQ(cell.DegitStyle(), 0);
    EXPECT_TRUE(cell.Value() == DigitValue(qint16(0)));
    EXPECT_TRUE(cell.UserSet());
    EXPECT_EQ(cell.BackColor(), 0x00808080u);
    // Four positions of 13 pixels each, 20 high.
    EXPECT_EQ(cell.size(), QSize(52, 20));
    EXPECT_EQ(cell.CharExtra(), 0);
    EXPECT_TRUE(cell.DigitBold());
    // All 1040 pixels have the back colour, so not even the unlit eights are present before a
    // setter repaints.
    EXPECT_EQ(test::countColor(cell.picture(), cell.picture().rect(), kBack), 52 * 20);
}

// Width is Keta times the position width of the size class, and height comes from the class alone:
// 2 x 17 by 26 for class 1, 2 x 19 by 29 for class 2. Class 3 is the smallest, at 11 by 15 per
// position, so the class number does not rank the sizes.
TEST_F(VelDegitTest, KetaAndSizeResizeTheCell)
{
    cell.setKeta(2);
    EXPECT_EQ(cell.size(), QSize(26, 20));
    cell.setDegitSize(1);
    EXPECT_EQ(cell.size(), QSize(34, 26));
    cell.setDegitSize(2);
    EXPECT_EQ(cell.size(), QSize(38, 29));
    cell.setDegitSize(3);
    EXPECT_EQ(cell.size(), QSize(22, 15));
    cell.setKeta(0); // gives 4
    EXPECT_EQ(cell.size(), QSize(44, 15));
    EXPECT_EQ(cell.picture().size(), cell.size());
}

TEST_F(VelDegitTest, LaterKetaDoesNotRecheckFormat)
{
    // 3 and 4 are the highest values Keta 4 allows. Under Keta 2 the same setters would give 1 and
    // 2, so the unchanged values below show that setKeta leaves both alone.
    cell.setShift(3);
    cell.setFillZero(4);
    cell.setKeta(2);
    EXPECT_EQ(cell.Shift(), 3);
    EXPECT_EQ(cell.FillZero(), 4);
}

// --- repaint rules --------------------------------------------------------

TEST_F(VelDegitTest, FormatSettersLeaveThePictureUntilTheNextRepaint)
{
    // Draws the 7 with the format still at its defaults, which gives the reference picture
    // something lit.
    cell.setValue(qint16(7));
    const QImage before = cell.picture();
    cell.setZeroMode(1);
    cell.setShift(1);
    cell.setFillZero(3);
    cell.setUserSet(false);
    EXPECT_EQ(cell.picture(), before);
    // Assigning the value the cell already has still repaints, and this is where the four changes
    // above take effect. The 7 is filled to 007, then moved one position left, leaving the last
    // one dark.
    cell.setValue(cell.Value());
    EXPECT_NE(cell.picture(), before);
    if (dsegInstalled()) {
        expectPositions(QStringLiteral("007 "));
    }
}

// A run of setters is drawn when the picture is next read or shown; what it
// shows is what each repainting setter fixed at its turn, as if the picture
// had been read after every setter.
TEST_F(VelDegitTest, SetterRunsShowWhatEachRepaintFixed)
{
    using Step = std::function<void(Vel_Degit &)>;
    // The steps run in order on a new cell, so the same setters in another order form a different
    // case.
    struct Case {
        const char *name;
        std::vector<Step> steps;
    };
    const Step value12 = [](Vel_Degit &c) { c.setValue(qint16(12)); };
    const Step value305 = [](Vel_Degit &c) { c.setValue(qint16(305)); };
    const Step fill3 = [](Vel_Degit &c) { c.setFillZero(3); };
    const Step zero1 = [](Vel_Degit &c) { c.setZeroMode(1); };
    const Step shift1 = [](Vel_Degit &c) { c.setShift(1); };
    const Step keta6 = [](Vel_Degit &c) { c.setKeta(6); };
    const Step keta2 = [](Vel_Degit &c) { c.setKeta(2); };
    const Step size2 = [](Vel_Degit &c) { c.setDegitSize(2); };
    const Step style1 = [](Vel_Degit &c) { c.setDegitStyle(1); };
    // These are the colours a new cell already has.
    const Step colors = [](Vel_Degit &c) {
        c.setBaseForeColor(0x00969696);
        c.setDegitForeColor(0x0072D2F8);
        c.setBackColor(0x00808080);
    };
    const Step lamp = [](Vel_Degit &c) { c.ResetDegit(true); };
    const Step blank = [](Vel_Degit &c) { c.ResetDegit(false); };
    // A bag with Keta alone also puts the other properties back to their defaults, Value included,
    // and does so without a repaint or a resize.
    const Step read = [](Vel_Degit &c) { c.ReadProperties({{"Keta", QVariant::fromValue<qint16>(5)}}); };
    // Takes the widget off the size its Keta and size class give: a default cell of 52 by 20
    // becomes 65 by 24.
    const Step grow = [](Vel_Degit &c) { c.resize(c.width() + 13, c.height() + 4); };
    const Case cases[] = {
        {"format setters after a repaint", {colors, value12, zero1, fill3, shift1}},
        {"format setters then a repaint", {colors, zero1, fill3, value12}},
        {"resize by Keta after a value", {colors, value305, keta6, keta2}},
        {"size class and style", {colors, value305, size2, style1, value12}},
        {"lamp test, blank, lamp test", {colors, lamp, blank, lamp}},
        {"stored data after a value", {colors, value305, read}},
        {"a repaint after stored data", {colors, read, value12}},
        {"the host resizes a drawn cell", {colors, value305, grow}},
        {"the host resizes, then a repaint", {colors, value305, grow, value12}},
    };
    for (const Case &c : cases) {
        // Both cells take the same steps. Reading the picture after each step forces the drawing
        // at once in this one, while the other has to settle the whole run at the end.
        Vel_Degit readEachTime;
        Vel_Degit readAtEnd;
        for (const Step &step : c.steps) {
            step(readEachTime);
            (void)readEachTime.picture();
            step(readAtEnd);
        }
        EXPECT_EQ(readAtEnd.picture(), readEachTime.picture()) << c.name;
        // The picture alone could be right while the widget shows something else, so the painted
        // output is compared as well.
        EXPECT_EQ(readAtEnd.grab().toImage(), readEachTime.grab().toImage()) << c.name;
    }
}

TEST_F(VelDegitTest, DrawingSettersRepaint)
{
    // Each setter changes something a repaint shows (and the fresh cell
    // shows only its background).
    cell.setZeroMode(1);
    // The list runs in order on one cell, so each entry is compared with the picture its
    // predecessor left. An entry that set what is already shown would fail, which is why two
    // different values appear.
    const std::function<void()> setters[] = {
        [&] { cell.setBaseForeColor(0x00112233); },
        [&] { cell.setDegitForeColor(0x00445566); },
        [&] { cell.setKeta(3); },
        [&] { cell.setDegitSize(1); },
        [&] { cell.setDegitStyle(2); },
        [&] { cell.setValue(qint16(12)); },
        [&] { cell.setValue(qint16(34)); },
        [&] { cell.setBackColor(0x00000000); },
    };
    for (int i = 0; i < int(std::size(setters)); ++i) {
        const QImage before = cell.picture();
        setters[i]();
        EXPECT_NE(cell.picture(), before) << "setter " << i;
    }
}

TEST_F(VelDegitTest, PaintEventShowsThePicture)
{
    cell.ResetDegit(true);
    cell.setValue(qint16(305));
    // QImage equality also compares the pixel format, so the grabbed image is converted to that of
    // the picture first.
    EXPECT_EQ(cell.grab().toImage().convertToFormat(QImage::Format_RGB32), cell.picture());
}

// --- pixels -----------------------------------------------------------------

struct PixelCase {
    // One formatting case. The four numbers are given by position in the table, in the order Keta,
    // ZeroMode, Shift, FillZero.
    const char *name;
    // Holds a number or a text, and the difference matters: an empty text and a 16-bit 0 are
    // separate cases below.
    DigitValue value;
    qint16 keta, zeroMode, shift, fillZero;
    const char *positions; // what each position lights; space: nothing
};

void PrintTo(const PixelCase &c, std::ostream *os)
{
    *os << c.name;
}

// Takes the parameter through WithParamInterface because VelDegitTest already derives from Test;
// TestWithParam would bring in a second Test base.
class VelDegitPixelTest : public VelDegitTest, public ::testing::WithParamInterface<PixelCase>
{};

TEST_P(VelDegitPixelTest, LitOnlyWhereTheValueIs)
{
    if (!dsegInstalled()) {
        GTEST_SKIP() << "fonts-dseg is not installed";
    }
    const PixelCase &c = GetParam();
    // Keta goes first because it limits Shift and FillZero. The value goes last because the three
    // format setters do not repaint, so an earlier value would be drawn with the old format.
    cell.setKeta(c.keta);
    cell.setZeroMode(c.zeroMode);
    cell.setShift(c.shift);
    cell.setFillZero(c.fillZero);
    cell.setValue(c.value);
    expectPositions(QString::fromUtf8(c.positions));
    // Wherever nothing is lit, the unlit 8 shows; lit glyphs lie on it.
    const DigitFont font(cell.DegitStyle(), cell.DegitSize(), cell.DigitBold());
    // The 8 has all seven segments, so its mask is the full set of pixels a position may colour.
    const QImage eight = test::glyphMask(font, cell.height(), u'8');
    for (int i = 0; i < c.keta; ++i) {
        const QImage lit = test::colorMask(cell.picture(), position(i), kLit);
        const QImage unlit = test::colorMask(cell.picture(), position(i), kUnlit);
        for (int y = 0; y < eight.height(); ++y) {
            for (int x = 0; x < eight.width(); ++x) {
                const bool inEight = qGray(eight.pixel(x, y)) == 255;
                const bool shown = qGray(lit.pixel(x, y)) == 255 || qGray(unlit.pixel(x, y)) == 255;
                // Checked in both directions: no pixel of the 8 is left in the back colour, and
                // none outside it is coloured. In a 0, for instance, the middle segment has to
                // appear in the unlit colour.
                ASSERT_EQ(inEight, shown) << "position " << i << " pixel " << x << "," << y;
            }
        }
    }
}

// The zero modes differ in what stays dark. A 0 is dark in mode 0 and lit in modes 1 and 3; an
// empty text lights a 0 in mode 1 but not in mode 2; -1 shows as itself in mode 0 and as 0 in mode
// 2. A space stays dark even with a fill of 3. Values too long for Keta lose their leading digits,
// so 567 on two positions shows 67.
INSTANTIATE_TEST_SUITE_P(Cases, VelDegitPixelTest,
                         ::testing::Values(PixelCase{"zero_mode0_blank", qint16(0), 4, 0, 0, 0, "    "},
                                           PixelCase{"zero_mode1_lit_0", qint16(0), 4, 1, 0, 0, "   0"},
                                           PixelCase{"zero_mode3_lit_0", qint16(0), 4, 3, 0, 0, "   0"},
                                           PixelCase{"empty_mode1_lit_0", DigitValue(""), 4, 1, 0, 0, "   0"},
                                           PixelCase{"empty_mode2_blank", DigitValue(""), 4, 2, 0, 0, "    "},
                                           PixelCase{"minus1_mode0", qint16(-1), 4, 0, 0, 0, "  -1"},
                                           PixelCase{"minus1_mode2", qint16(-1), 4, 2, 0, 0, "   0"},
                                           PixelCase{"space_mode0", DigitValue(" "), 4, 0, 0, 0, "    "},
                                           PixelCase{"space_mode1", DigitValue(" "), 4, 1, 0, 3, "    "},
                                           PixelCase{"space_mode3", DigitValue(" "), 4, 3, 0, 0, "    "},
                                           PixelCase{"fill3", qint16(7), 4, 0, 0, 3, " 007"},
                                           PixelCase{"letters", DigitValue("abc"), 4, 0, 0, 3, " abc"},
                                           PixelCase{"cut_keta2", qint16(567), 2, 0, 0, 0, "67"},
                                           PixelCase{"shift1", qint16(56), 3, 0, 1, 0, "56 "},
                                           PixelCase{"fare_1250", qint16(1250), 4, 0, 0, 0, "1250"}),
                         [](const ::testing::TestParamInfo<PixelCase> &info) { return std::string(info.param.name); });

TEST_F(VelDegitTest, LampTestLightsEverySegmentInEveryFaceAndSize)
{
    if (!dsegInstalled()) {
        GTEST_SKIP() << "fonts-dseg is not installed";
    }
    for (qint16 style : {0, 1, 2}) {
        for (const DigitSizeClass &size : DigitSizeClasses) {
            cell.setDegitStyle(style);
            cell.setDegitSize(size.degitSize);
            cell.setKeta(4);
            cell.ResetDegit(true);
            const QRect all = cell.picture().rect();
            // The lit eights have to cover the unlit ones completely; a single unlit pixel left at
            // an edge would mean the two are drawn with different shapes or offsets.
            EXPECT_EQ(test::countColor(cell.picture(), all, kUnlit), 0) << style << "/" << size.degitSize;
            const DigitFont font(style, size.degitSize, true);
            const QImage eight = test::glyphMask(font, size.cellHeight, u'8');
            for (int i = 0; i < 4; ++i) {
                EXPECT_EQ(test::colorMask(cell.picture(), position(i), kLit), eight) << style << "/" << size.degitSize;
            }
            // The glyph fits the cell: nothing on its top or bottom row.
            EXPECT_EQ(test::countColor(cell.picture(), QRect(0, 0, cell.width(), 1), kLit), 0);
            EXPECT_EQ(test::countColor(cell.picture(), QRect(0, size.cellHeight - 1, cell.width(), 1), kLit), 0);
            // Blanking shows the unlit eights only.
            cell.ResetDegit(false);
            EXPECT_EQ(test::countColor(cell.picture(), all, kLit), 0);
            // Without this count, a picture holding nothing but background would also pass as
            // blanked.
            EXPECT_GT(test::countColor(cell.picture(), all, kUnlit), 0);
        }
    }
}

TEST_F(VelDegitTest, MissingFacesStillDraw)
{
    // A style outside the table draws face A; any style draws something.
    cell.setDegitStyle(-7);
    // The style setter stores -7 as given, so choosing a usable face is left to the drawing. Only
    // a pixel count is checked, which holds whatever font the system supplies.
    cell.ResetDegit(true);
    EXPECT_GT(test::countColor(cell.picture(), cell.picture().rect(), kLit), 0);
}

TEST_F(VelDegitTest, HugeStoredKetaDrawsWithoutFailing)
{
    // Loading bypasses the setter rules, which is how a Keta far above 15 gets into the cell.
    // 32767 is the largest qint16, so adding one to it in 16 bits would overflow.
    DigitPropertyBag bag{{"Keta", QVariant::fromValue<qint16>(32767)},
                         {"FillZero", QVariant::fromValue<qint16>(32767)}};
    cell.ReadProperties(bag);
    cell.setValue(qint16(5));
    EXPECT_GT(test::countColor(cell.picture(), cell.picture().rect(), kLit), 0);
    cell.ResetDegit(true);
    // The lamp test value has one 8 per position, taken from the stored Keta and not from what
    // fits the widget.
    EXPECT_EQ(cell.Value().string().size(), 32767);
    cell.ReadProperties({{"Keta", QVariant::fromValue<qint16>(-5)}});
    cell.ResetDegit(true);
    // A negative Keta gives no eights at all, so the value is an empty text.
    EXPECT_TRUE(cell.Value() == DigitValue(""));
}

// --- ResetDegit ---------------------------------------------------------------

TEST_F(VelDegitTest, ResetTrueLightsEightsAndKeepsFormat)
{
    // Set first, since the shift of 1 and the fill of 2 used below are exactly the limits Keta 2
    // allows.
    cell.setKeta(2);
    cell.setZeroMode(3);
    cell.setShift(1);
    cell.setFillZero(2);
    cell.ResetDegit(true);
    // The eights stay in the cell as its value, as text; the number or text held before is gone.
    EXPECT_TRUE(cell.Value() == DigitValue("88"));
    // The format comes back after the drawing. Its setters do not repaint, so the eights stay on
    // the picture although a shift of 1 would have pushed one of them out.
    EXPECT_EQ(cell.ZeroMode(), 3);
    EXPECT_EQ(cell.Shift(), 1);
    EXPECT_EQ(cell.FillZero(), 2);
    if (dsegInstalled()) {
        expectPositions(QStringLiteral("88")); // the shift was 0 while drawing
    }
}

TEST_F(VelDegitTest, ResetFalseBlanksWhateverTheZeroMode)
{
    for (qint16 zeroMode : {0, 1, 2, 3}) {
        cell.setZeroMode(zeroMode);
        // Lights two positions first, so a dark picture afterwards can only come from the
        // blanking.
        cell.setValue(qint16(88));
        cell.ResetDegit(false);
        EXPECT_TRUE(cell.Value() == DigitValue(""));
        // Zero mode 1 lights a 0 for an empty value, so the blanking cannot simply draw with the
        // stored mode, which must nevertheless read back unchanged.
        EXPECT_EQ(test::countColor(cell.picture(), cell.picture().rect(), kLit), 0) << zeroMode;
        EXPECT_EQ(cell.ZeroMode(), zeroMode);
    }
}

TEST_F(VelDegitTest, ResetRestoresThroughTheSettersSoStoredValuesComeBackClamped)
{
    // An answer lists the result, ZeroMode, Shift and FillZero. The dialog path stores the last
    // three unchecked, even with result 0, and that puts out-of-range values into the cell for
    // this test.
    host.digitAnswers.push_back({0, 7, 5, 9});
    cell.ShowSetDlg();
    EXPECT_EQ(cell.Shift(), 5);
    EXPECT_EQ(cell.FillZero(), 9);
    EXPECT_EQ(cell.ZeroMode(), 7);
    cell.ResetDegit(true);
    // With Keta 4 the setters turn shift 5 into 3, fill 9 into 4 and zero mode 7 into 0.
    EXPECT_EQ(cell.Shift(), 3);
    EXPECT_EQ(cell.FillZero(), 4);
    EXPECT_EQ(cell.ZeroMode(), 0);
}

// --- ShowSetDlg -----------------------------------------------------------------

TEST_F(VelDegitTest, ShowSetDlgHandsTheDialogThePreviewTheCellDraws)
{
    cell.setKeta(3);
    cell.setZeroMode(1);
    cell.setValue(qint16(7));
    // Comes after the value, so the picture still lacks the zero fill here. With no answer queued
    // the format returns unchanged, and the repaint in ShowSetDlg brings the picture to the 07
    // that the preview is compared with.
    cell.setFillZero(2);
    cell.ShowSetDlg();
    ASSERT_EQ(host.digitDialogs.size(), 1u);
    const DigitPreviewPainter &preview = host.digitDialogs[0].preview;
    ASSERT_TRUE(preview);
    // A cell of the default look shows the sample as the cell itself does.
    EXPECT_EQ(preview({3, 1, 0, 2, qint16(7)}), cell.picture());
    // The sample is given as Keta, ZeroMode, Shift, FillZero and value. Changing only the fill
    // must change the result, which shows that the painter uses its arguments and not the cell's
    // own format.
    EXPECT_NE(preview({3, 1, 0, 0, qint16(7)}), cell.picture()); // without the zero fill
}

TEST_F(VelDegitTest, ShowSetDlgPassesTheFormatAndStoresWhatComesBackUnchecked)
{
    cell.setKeta(3);
    cell.setZeroMode(2);
    cell.setShift(1);
    cell.setFillZero(2);
    cell.setValue(qint16(0));
    const QImage before = cell.picture(); // zero mode 2: 0 is blank
    host.digitAnswers.push_back({1, 1, 1, 9});
    // Created after the setters above, so a count of 0 means the dialog's changes raise no
    // propertyChanged, unlike the same changes made through setters.
    QSignalSpy changed(&cell, &Vel_Degit::propertyChanged);

    EXPECT_EQ(cell.ShowSetDlg(), 1);

    ASSERT_EQ(host.digitDialogs.size(), 1u);
    EXPECT_EQ(host.digitDialogs[0].keta, 3);
    EXPECT_EQ(host.digitDialogs[0].zeroMode, 2);
    EXPECT_EQ(host.digitDialogs[0].shift, 1);
    EXPECT_EQ(host.digitDialogs[0].fillZero, 2);
    EXPECT_EQ(cell.ZeroMode(), 1);
    EXPECT_EQ(cell.Shift(), 1);
    EXPECT_EQ(cell.FillZero(), 9); // above Keta, kept
    EXPECT_EQ(changed.count(), 0);
    // Repainted with the new format: zero mode 1 lights the 0, filled to
    // nine digits, shifted one position.
    EXPECT_NE(cell.picture(), before);
    if (dsegInstalled()) {
        // Nine zeros meet three positions: the shift empties the last one, two zeros remain
        // visible and the rest are cut off on the left.
        expectPositions(QStringLiteral("00 "));
    }
}

TEST_F(VelDegitTest, ShowSetDlgReturnsOtherResultsUnchanged)
{
    cell.setValue(qint16(0));
    host.digitAnswers.push_back({2, 1, 0, 0});
    EXPECT_EQ(cell.ShowSetDlg(), 2);
    EXPECT_EQ(cell.ZeroMode(), 1);
    if (dsegInstalled()) {
        expectPositions(QStringLiteral("   0"));
    }
    // Cancelled: the fake gives back what went in.
    EXPECT_EQ(cell.ShowSetDlg(), 0);
    EXPECT_EQ(cell.ZeroMode(), 1);
}

// Uses no fixture, because the fixture always supplies a host. The result 0 is the same as for a
// cancelled dialog, so a caller cannot tell the two apart.
TEST(VelDegitNoHostTest, ShowSetDlgWithoutHostAsksNothing)
{
    Vel_Degit cell;
    cell.setShift(2);
    EXPECT_EQ(cell.ShowSetDlg(), 0);
    EXPECT_EQ(cell.Shift(), 2);
}

// --- mouse ------------------------------------------------------------------------

class PressCounter : public QWidget
{
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent *) override { ++presses; }
};

TEST(VelDegitMouseTest, DoubleClickRaisesDblClickAndPressesStayInTheCell)
{
    PressCounter board;
    board.resize(200, 100);
    // Owned by the board through Qt's parent link and deleted with it, so the test must not delete
    // it.
    Vel_Degit *cell = new Vel_Degit(&board);
    cell->move(10, 10);
    board.show();
    QSignalSpy dbl(cell, &Vel_Degit::DblClick);
    QTest::mouseDClick(cell, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(dbl.count(), 1);
    QTest::mouseDClick(cell, Qt::RightButton, {}, QPoint(5, 5));
    // Still the one signal from the left button; a double-click with the right one adds none.
    EXPECT_EQ(dbl.count(), 1);
    QTest::mousePress(cell, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(cell, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(board.presses, 0);
    // Counter-check: the cell covers x 10 to 61 and y 10 to 29, so this press lands on the board
    // itself and proves that the counter works.
    QTest::mousePress(&board, Qt::LeftButton, {}, QPoint(150, 80));
    EXPECT_EQ(board.presses, 1);
}

// --- stored properties ---------------------------------------------------------------

TEST(VelDegitPersistenceTest, DefaultsAreLeftOutAndAllNamesComeInOrder)
{
    Vel_Degit cell;
    // By default just the properties that differ from their defaults are written; passing false
    // writes all of them.
    EXPECT_TRUE(cell.WriteProperties().isEmpty());
    const DigitPropertyBag all = cell.WriteProperties(false);
    QStringList names;
    for (const DigitProperty &p : all) {
        names << p.name;
    }
    // The order is part of the stored form, and the index checks below rely on it: 5 is Keta, 8 is
    // Value, 9 is UserSet.
    EXPECT_EQ(names,
              (QStringList{"BaseForeColor", "DegitForeColor", "FillZero", "ZeroMode", "Shift", "Keta", "DegitSize",
                           "DegitStyle", "Value", "UserSet", "BackColor"}));
    EXPECT_EQ(all[0].value.toUInt(), 0x00969696u);
    EXPECT_EQ(all[5].value.toInt(), 4);
    // The number type is kept, since equality of values depends on it.
    EXPECT_EQ(all[8].value.typeId(), QMetaType::Short);
    EXPECT_TRUE(all[9].value.toBool());
    EXPECT_TRUE(DigitProperties::fromPropertyBag({}) == DigitProperties());
}

TEST(VelDegitPersistenceTest, RoundTripKeepsEveryValueExactly)
{
    Vel_Degit cell;
    cell.setBaseForeColor(0x00010203);
    cell.setDegitForeColor(0x00FFFFFF);
    // Precedes FillZero and Shift so that 2 and 1 are checked against the new limits. Each
    // property set here differs from its default, which is why all eleven are written.
    cell.setKeta(2);
    cell.setFillZero(2);
    cell.setZeroMode(3);
    cell.setShift(1);
    cell.setDegitSize(1);
    cell.setDegitStyle(2);
    cell.setValue(DigitValue("123"));
    cell.setUserSet(false);
    cell.setBackColor(0x00000000);

    const DigitPropertyBag bag = cell.WriteProperties();
    EXPECT_EQ(bag.size(), 11);
    Vel_Degit loaded;
    loaded.ReadProperties(bag);
    EXPECT_TRUE(loaded.properties() == cell.properties());
    EXPECT_TRUE(loaded.Value() == DigitValue("123"));

    // Only what differs from the defaults is written.
    Vel_Degit partial;
    partial.setValue(qint32(0)); // a 32-bit 0 is not the default 16-bit 0
    partial.setKeta(2);
    const DigitPropertyBag two = partial.WriteProperties();
    ASSERT_EQ(two.size(), 2);
    // The order is that of the property list, not of the calls: Value was set first here.
    EXPECT_EQ(two[0].name, "Keta");
    EXPECT_EQ(two[1].name, "Value");
    EXPECT_EQ(two[1].value.typeId(), QMetaType::Int);
}

TEST(VelDegitPersistenceTest, LoadingAssignsAsStoredAndOnlyAppliesTheBackColor)
{
    Vel_Degit cell;
    // Fills the picture with lit eights, so the last check can tell a wiped picture from one that
    // had nothing on it.
    cell.ResetDegit(true);
    const QSize size = cell.size();
    QSignalSpy changed(&cell, &Vel_Degit::propertyChanged);
    cell.ReadProperties({{"Keta", QVariant::fromValue<qint16>(20)},
                         {"Shift", QVariant::fromValue<qint16>(9)},
                         {"ZeroMode", QVariant::fromValue<qint16>(7)},
                         {"DegitSize", QVariant::fromValue<qint16>(5)},
                         {"Value", QStringLiteral("123")},
                         {"BackColor", QVariant::fromValue<uint>(0x000000FF)},
                         {"NoSuchProperty", 1},
                         {"UserSet", false}});
    EXPECT_EQ(cell.Keta(), 20);
    EXPECT_EQ(cell.Shift(), 9);
    EXPECT_EQ(cell.ZeroMode(), 7);
    EXPECT_EQ(cell.DegitSize(), 5);
    EXPECT_FALSE(cell.UserSet());
    EXPECT_EQ(cell.FillZero(), 0); // missing: default
    EXPECT_EQ(cell.BaseForeColor(), 0x00969696u);
    // Twenty positions of 13 pixels would need 260; the cell keeps its 52.
    EXPECT_EQ(cell.size(), size); // no resizing
    EXPECT_EQ(changed.count(), 0);
    // No repaint: the picture is the new background only.
    EXPECT_EQ(test::countColor(cell.picture(), cell.picture().rect(), qRgb(255, 0, 0)), size.width() * size.height());
}

TEST(VelDegitPersistenceTest, StoredValuesThatDoNotConvertTakeTheirDefaults)
{
    const DigitProperties p = DigitProperties::fromPropertyBag(
        {{"Keta", QStringLiteral("many")}, {"Value", QVariant()}, {"BackColor", QVariant(qlonglong(-1))}, {"keta", 3}});
    EXPECT_EQ(p.Keta, 3); // the later, readable entry (names ignore case)
    EXPECT_TRUE(p.Value == DigitValue(qint16(0)));
    // A negative number counts as convertible: -1 keeps its low 32 bits, all ones, and does not
    // fall back to the default colour.
    EXPECT_EQ(p.BackColor, 0xFFFFFFFFu);
}

} // namespace
} // namespace mireka
