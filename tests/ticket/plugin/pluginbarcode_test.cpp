/*
 * Checks the bars that stand for a route and a stop, and the widths they are drawn with. A small
 * plug-in record made in memory gives the ranges, and encode turns the two numbers into bars that
 * are compared as text of 1 and 0. The counts checked first explain the lengths in the table: the
 * ranges fix how many bits each field needs, and a plug-in with fewer bars gets no pattern.
 */
#include "ticket/plugin/pluginbarcode.h"

#include <gtest/gtest.h>

using namespace mireka;

namespace {

// Sets the barcode fields alone and leaves the others at their defaults: the record goes straight
// to encode, without the checks made when a file is read.
PluginFile barcodePlugin(int bars, int maxRoute, PluginFile::Scheme scheme, int minStop, int maxStop)
{
    PluginFile p;
    p.printBarcode = true;
    p.bars = bars;
    p.maxRoute = maxRoute;
    p.scheme = scheme;
    p.minStop = minStop;
    p.maxStop = maxStop;
    return p;
}

// As a std::string the pattern is compared by its text with the expected literal, and a failure
// prints it readably. No bars give an empty string.
std::string bits(const std::vector<bool> &bars)
{
    std::string s;
    for (bool b : bars) {
        s += b ? '1' : '0';
    }
    return s;
}

} // namespace

// A field is as wide as its highest value needs: 999 takes 10 bits and 301 takes 9.
TEST(PluginBarcode, RequiredBarsFollowTheRanges)
{
    // start + route bits (+ flag) + stop bits + parity
    EXPECT_EQ(PluginBarcode::requiredBars(999, PluginFile::Scheme::Serial, 301), 1 + 10 + 9 + 1);
    // Here two route numbers share one code, so 999 becomes code 500 and fits in 9 bits; the flag
    // takes the bit saved.
    EXPECT_EQ(PluginBarcode::requiredBars(999, PluginFile::Scheme::RouteReturn, 301), 1 + 9 + 1 + 9 + 1);
    // A highest stop of 0 still takes one bit.
    EXPECT_EQ(PluginBarcode::requiredBars(1, PluginFile::Scheme::Serial, 0), 1 + 1 + 1 + 1);
}

struct EncodeCase {
    const char *name;
    PluginFile::Scheme scheme;
    int bars;
    qint32 route;
    qint32 stop;
    const char *expected;
};

class PluginBarcodeEncode : public ::testing::TestWithParam<EncodeCase>
{};

TEST_P(PluginBarcodeEncode, Bars)
{
    const EncodeCase &c = GetParam();
    // Routes up to 100, stops 1 to 20 (5 bits).
    const PluginFile p = barcodePlugin(c.bars, 100, c.scheme, 1, 20);
    EXPECT_EQ(bits(PluginBarcode::encode(p, c.route, c.stop)), c.expected);
}

using S = PluginFile::Scheme;
// With routes to 100 and stops to 20, serial needs 1 + 7 + 5 + 1 = 14 bars; 16 bars widen the
// route field to 9. Under RouteReturn, routes 7 and 8 both give code 4, with flag 0 and 1. Parity
// makes the number of ones even, the start bar included: route 5 and stop 3 have 1 + 2 + 2 = 5, so
// it is 1. A number out of range leaves its field all zeros and the other field intact.
INSTANTIATE_TEST_SUITE_P(Cases, PluginBarcodeEncode,
                         ::testing::Values(
                             // start | route field (left-over bars) | stop | parity
                             EncodeCase{"SerialRoute5Stop3", S::Serial, 16, 5, 3,
                                        "1"
                                        "000000101"
                                        "00011"
                                        "1"},
                             EncodeCase{"SerialRoute100Stop20", S::Serial, 14, 100, 20,
                                        "1"
                                        "1100100"
                                        "10100"
                                        "0"},
                             // start | route code | return flag | stop | parity
                             EncodeCase{"ReturnTripOfRoute4", S::RouteReturn, 14, 8, 20,
                                        "1"
                                        "000100"
                                        "1"
                                        "10100"
                                        "1"},
                             EncodeCase{"OutboundRoute4", S::RouteReturn, 14, 7, 20,
                                        "1"
                                        "000100"
                                        "0"
                                        "10100"
                                        "0"},
                             EncodeCase{"RouteAboveRange", S::Serial, 14, 101, 3,
                                        "1"
                                        "0000000"
                                        "00011"
                                        "1"},
                             EncodeCase{"RouteZero", S::RouteReturn, 14, 0, 3,
                                        "1"
                                        "000000"
                                        "0"
                                        "00011"
                                        "1"},
                             EncodeCase{"StopBelowRange", S::Serial, 14, 5, 0,
                                        "1"
                                        "0000101"
                                        "00000"
                                        "1"},
                             EncodeCase{"StopAboveRange", S::Serial, 14, 5, 21,
                                        "1"
                                        "0000101"
                                        "00000"
                                        "1"}),
                         [](const ::testing::TestParamInfo<EncodeCase> &info) { return std::string(info.param.name); });

// One bar less than the 14 these ranges need: the answer is empty, not a shortened pattern.
TEST(PluginBarcode, TooFewBarsEncodeNothing)
{
    EXPECT_TRUE(PluginBarcode::encode(barcodePlugin(13, 100, S::Serial, 1, 20), 5, 3).empty());
}

// The pitch is the distance from one bar to the next, so a wide bar must stay below it or two
// neighbours would run together.
TEST(PluginBarcode, WideAndNarrowBarsDifferAndLeaveAGap)
{
    for (int pitch = PluginBarcode::MinPitch; pitch < 40; ++pitch) {
        EXPECT_LT(PluginBarcode::narrowWidth(pitch), PluginBarcode::wideWidth(pitch)) << pitch;
        EXPECT_LT(PluginBarcode::wideWidth(pitch), pitch) << pitch;
    }
}
