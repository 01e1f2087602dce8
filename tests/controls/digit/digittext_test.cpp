// The text rules of the digit cell: what the zero modes, the zero fill, the
// shift and the cut to Keta positions make of a value, case by case.
#include "controls/digit/digittext.h"
#include "controls/digit/digitvalue.h"

#include <gtest/gtest.h>

namespace mireka {
namespace {

// Pins how a value becomes the characters a digit cell lights, and how the value type compares,
// fills and stores itself. Each row of the table passes through digitVisibleText once, with its
// four settings given together, and must match exactly, blanks included. The tests after the table
// work on DigitValue directly, since the zero rules and the fill depend on whether a value reads
// as a number and which number it is.
struct TextCase {
    // Also becomes the test's name, so it must be unique in the table and use only letters, digits
    // and underscores.
    const char *name;
    // The constructor used matters: qint16, qint32 and string values are different kinds, and a
    // string is shown with its own blanks unless a rule or the fill rewrites it.
    DigitValue value;
    // Positional in every row, in the same order as the settings handed to digitVisibleText; all
    // four share one type, so swapped numbers would still compile.
    qint16 keta, zeroMode, shift, fillZero;
    const char *expected; // the lit characters, right-aligned
};

// Found by GoogleTest through the argument's namespace; without it a failure would print the raw
// bytes of the struct.
void PrintTo(const TextCase &c, std::ostream *os)
{
    *os << c.name;
}

class DigitTextTest : public ::testing::TestWithParam<TextCase>
{};

TEST_P(DigitTextTest, VisibleText)
{
    const TextCase &c = GetParam();
    // The steps run in a fixed order: zero rule, fill, shift, cut. The value -1 with mode 2 and
    // fill 3 first becomes 0 and then 000. The value 567 with shift 1 and keta 3 becomes "567 "
    // and keeps its last three characters, "67 ". Filling 7 to six digits gives 000007, which keta
    // 4 cuts to 0007.
    EXPECT_EQ(digitVisibleText(c.value, {c.keta, c.zeroMode, c.shift, c.fillZero}), QString::fromUtf8(c.expected));
}

// A string value without characters, which is not the number 0: modes 1 and 3 turn it into a lit
// 0, while modes 0 and 2 leave it blank.
const DigitValue kEmpty{QString()};

// Modes 0 and 2 hide a zero, 1 and 3 light it, and 2 and 3 also show -1 as 0. The rule looks at
// the original value once, so in mode 2 a 0 vanishes but the 0 made from -1 stays lit. Other modes
// apply no rule. The fill counts digits without the sign, so -5 filled to 3 is -005, and it
// touches only values that read as plain decimals: 12.5 rounds to 013, but 1e3 stays as typed.
// Negative shift and fill do nothing, and a keta of 0 or less shows nothing.
INSTANTIATE_TEST_SUITE_P(Cases, DigitTextTest,
                         ::testing::Values(
                             // Zero rules on the number 0, the empty string and -1.
                             TextCase{"zero_mode0_hides_0", qint16(0), 4, 0, 0, 0, ""},
                             TextCase{"zero_mode1_lights_0", qint16(0), 4, 1, 0, 0, "0"},
                             TextCase{"zero_mode2_hides_0", qint16(0), 4, 2, 0, 0, ""},
                             TextCase{"zero_mode3_lights_0", qint16(0), 4, 3, 0, 0, "0"},
                             TextCase{"zero_mode0_empty_blank", kEmpty, 4, 0, 0, 0, ""},
                             TextCase{"zero_mode1_empty_lights_0", kEmpty, 4, 1, 0, 0, "0"},
                             TextCase{"zero_mode2_empty_stays_blank", kEmpty, 4, 2, 0, 0, ""},
                             TextCase{"zero_mode3_empty_lights_0", kEmpty, 4, 3, 0, 0, "0"},
                             TextCase{"zero_mode0_minus1_shown", qint16(-1), 4, 0, 0, 0, "-1"},
                             TextCase{"zero_mode1_minus1_shown", qint16(-1), 4, 1, 0, 0, "-1"},
                             TextCase{"zero_mode2_minus1_shows_0", qint16(-1), 4, 2, 0, 0, "0"},
                             TextCase{"zero_mode3_minus1_shows_0", qint16(-1), 4, 3, 0, 0, "0"},
                             TextCase{"zero_mode_out_of_range_no_rule", qint16(0), 4, 5, 0, 0, "0"},
                             TextCase{"zero_mode_negative_no_rule", kEmpty, 4, -1, 0, 0, ""},
                             // A string that reads as a number compares by that number.
                             TextCase{"string0_mode0_hidden", DigitValue("0"), 4, 0, 0, 0, ""},
                             TextCase{"string0_mode1_lit", DigitValue("0"), 4, 1, 0, 0, "0"},
                             TextCase{"string0_mode2_hidden", DigitValue("0"), 4, 2, 0, 0, ""},
                             TextCase{"string0_mode3_lit", DigitValue("0"), 4, 3, 0, 0, "0"},
                             TextCase{"string_minus1_mode2_shows_0", DigitValue("-1"), 4, 2, 0, 0, "0"},
                             TextCase{"string_blanks_around_0_mode0_hidden", DigitValue(" 0 "), 4, 0, 0, 0, ""},
                             TextCase{"string_00_mode1_is_0", DigitValue("00"), 4, 1, 0, 0, "0"},
                             TextCase{"string_decimal_zero_mode0_hidden", DigitValue("0.00"), 4, 0, 0, 0, ""},
                             // One space: neither a number nor the empty string, in every mode.
                             TextCase{"space_mode0", DigitValue(" "), 4, 0, 0, 0, " "},
                             TextCase{"space_mode1", DigitValue(" "), 4, 1, 0, 0, " "},
                             TextCase{"space_mode2", DigitValue(" "), 4, 2, 0, 0, " "},
                             TextCase{"space_mode3", DigitValue(" "), 4, 3, 0, 3, " "},
                             // Letters: no zero rule, no padding.
                             TextCase{"letters_not_padded", DigitValue("abc"), 4, 0, 0, 3, "abc"},
                             TextCase{"letters_mode1", DigitValue("abc"), 4, 1, 0, 0, "abc"},
                             TextCase{"letters_cut_to_keta", DigitValue("abc"), 2, 0, 0, 0, "bc"},
                             TextCase{"exponent_is_not_decimal", DigitValue("1e3"), 4, 0, 0, 3, "1e3"},
                             // Zero fill.
                             TextCase{"fill3_pads_7", qint16(7), 4, 0, 0, 3, "007"},
                             TextCase{"fill3_pads_minus5_after_sign", qint16(-5), 5, 0, 0, 3, "-005"},
                             TextCase{"fill3_keeps_567", qint16(567), 4, 0, 0, 3, "567"},
                             TextCase{"fill3_zero_mode1_pads_0", qint16(0), 4, 1, 0, 3, "000"},
                             TextCase{"fill3_zero_mode0_blank_not_padded", qint16(0), 4, 0, 0, 3, ""},
                             TextCase{"fill3_minus1_mode2_pads_0", qint16(-1), 4, 2, 0, 3, "000"},
                             TextCase{"fill3_numeric_string_trimmed", DigitValue(" 12 "), 4, 0, 0, 3, "012"},
                             TextCase{"no_fill_string_kept_as_is", DigitValue(" 12 "), 4, 0, 0, 0, " 12 "},
                             TextCase{"fill_rounds_fraction_half_up", DigitValue("12.5"), 4, 0, 0, 3, "013"},
                             TextCase{"fill_plus_sign_dropped", DigitValue("+7"), 4, 0, 0, 3, "007"},
                             TextCase{"fill_negative_zero_unsigned", DigitValue("-0"), 4, 5, 0, 2, "00"},
                             TextCase{"fill_negative_pads_nothing", qint16(7), 4, 0, 0, -2, "7"},
                             TextCase{"fill_wider_than_keta_cut", qint16(7), 4, 0, 0, 6, "0007"},
                             // Shift and cut.
                             TextCase{"cut_567_keta2", qint16(567), 2, 0, 0, 0, "67"},
                             TextCase{"shift1_moves_56_left", qint16(56), 3, 0, 1, 0, "56 "},
                             TextCase{"shift1_cuts_567", qint16(567), 3, 0, 1, 0, "67 "},
                             TextCase{"shift3", qint16(5), 4, 0, 3, 0, "5   "},
                             TextCase{"shift_negative_ignored", qint16(12), 4, 0, -2, 0, "12"},
                             TextCase{"keta0_shows_nothing", qint16(12), 0, 0, 0, 0, ""},
                             TextCase{"keta_negative_shows_nothing", qint16(12), -3, 0, 0, 0, ""},
                             TextCase{"int32_cut", qint32(100000), 4, 0, 0, 0, "0000"},
                             TextCase{"int32_negative", qint32(-32769), 6, 0, 0, 0, "-32769"},
                             // The lamp test's eights.
                             TextCase{"lamp_keta2", DigitValue("88"), 2, 0, 0, 0, "88"},
                             TextCase{"lamp_keta4", DigitValue("8888"), 4, 3, 0, 0, "8888"}),
                         [](const ::testing::TestParamInfo<TextCase> &info) { return std::string(info.param.name); });

TEST(DigitValueTest, KeepsWhatItIsGiven)
{
    // A value made without arguments is the 16-bit number 0, not an empty string.
    EXPECT_EQ(DigitValue().kind(), DigitValue::Kind::Int16);
    EXPECT_EQ(DigitValue().number(), 0);
    EXPECT_EQ(DigitValue(qint16(-1)).kind(), DigitValue::Kind::Int16);
    EXPECT_EQ(DigitValue(qint32(70000)).kind(), DigitValue::Kind::Int32);
    EXPECT_EQ(DigitValue(" ").string(), QStringLiteral(" "));
    EXPECT_EQ(DigitValue(qint32(120)).text(), QStringLiteral("120"));
    // Equality compares the kind as well as the content; equalsNumber is the one to use for
    // comparing by number.
    EXPECT_FALSE(DigitValue("0") == DigitValue(qint16(0)));
    EXPECT_FALSE(DigitValue(qint32(0)) == DigitValue(qint16(0)));
}

TEST(DigitValueTest, NumericEqualityNeverFails)
{
    // Outer blanks, leading zeros and zero decimals do not count, so both of these are -1.
    EXPECT_TRUE(DigitValue(" -1 ").equalsNumber(-1));
    EXPECT_TRUE(DigitValue("-0001.000").equalsNumber(-1));
    EXPECT_FALSE(DigitValue("-1.5").equalsNumber(-1));
    EXPECT_FALSE(DigitValue("1").equalsNumber(-1));
    EXPECT_FALSE(DigitValue("").equalsNumber(0));
    // At least one digit is needed: a lone sign or point is not a number, while .0 is.
    EXPECT_FALSE(DigitValue("-").equalsNumber(0));
    EXPECT_FALSE(DigitValue(".").equalsNumber(0));
    EXPECT_TRUE(DigitValue(".0").equalsNumber(0));
    EXPECT_FALSE(DigitValue("0x0").equalsNumber(0));
    // Too large for a 64-bit integer, yet it still reads as a number and simply compares unequal.
    EXPECT_FALSE(DigitValue("99999999999999999999999").equalsNumber(-1));
    EXPECT_TRUE(DigitValue("99999999999999999999999").readsAsNumber());
    // Half rounds up and the carry runs through every nine, adding a digit. A fill of 3 adds
    // nothing to a number already longer than that.
    EXPECT_EQ(DigitValue("99999999999999999999999.5").zeroFilled(3), QStringLiteral("100000000000000000000000"));
}

TEST(DigitValueTest, StoredFormRoundTrip)
{
    // The blank and the empty string are here because they must come back as strings, not as 0.
    for (const DigitValue &v : {DigitValue(qint16(-7)), DigitValue(qint32(123456)), DigitValue(" "), DigitValue("")}) {
        EXPECT_TRUE(DigitValue::fromVariant(v.toVariant()) == v) << v.text().toStdString();
    }
    // 2 to the power 40 does not fit in 32 bits and is held at the largest 32-bit value instead of
    // wrapping round to 0.
    EXPECT_EQ(DigitValue::fromVariant(QVariant(qlonglong(1) << 40))->number(), 2147483647);
    // An invalid variant gives no value at all, so a caller can tell it from a stored 0.
    EXPECT_FALSE(DigitValue::fromVariant(QVariant()).has_value());
}

} // namespace
} // namespace mireka
