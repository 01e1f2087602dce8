/*
 * Turns small plug-in texts into tickets and measures the pixels. A body goes through
 * PluginReader, PluginRenderer draws the resulting PluginFile onto a white image, and the tests
 * look at the box around the ink, at single pixels or at the widths of dark runs. Barcode tests
 * turn those widths back into bars and compare them with PluginBarcode::encode, so they show that
 * drawing and encoding agree, not that the encoding itself is right. The cases at the end call
 * PluginTemplate on plain strings and draw nothing.
 */
#include "reslib/selk4plugin.h"
#include "ticket/plugin/pluginbarcode.h"
#include "ticket/plugin/pluginreader.h"
#include "ticket/plugin/pluginrenderer.h"
#include "ticket/plugin/plugintemplate.h"

#include "support/casename.h"
#include "ticket/pluginsamples.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <ostream>

using namespace mireka;

namespace {

using test::samplePath;

// The body continues the [4SP] section, so header keys such as paper or barcode can come first,
// before the body opens [layout] or [companies]. A text that does not parse fails the test with
// the reader's line and message, but the caller still gets a default PluginFile and runs on.
PluginFile plugin(const QString &body, int width = 120, int height = 60)
{
    // The body is added after arg() has run, so a %1 inside it stays as written; the font test
    // with "%1 Face" needs that.
    const QString text = QStringLiteral("[4SP]\nformat = 1\nwidth = %1\nheight = %2\n").arg(width).arg(height) + body;
    const PluginReader::Result read = PluginReader::read(text.toUtf8());
    EXPECT_TRUE(read.ok()) << read.error.line << ": " << read.error.message.toStdString();
    return read.file.value_or(PluginFile());
}

QImage render(const PluginFile &p, const PluginValues &values = {})
{
    QImage image(p.width, p.height, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so without this fill stray dark ones could count as
    // ink.
    image.fill(Qt::white);
    QPainter painter(&image);
    PluginRenderer::draw(p, painter, values);
    return image;
}

// Splits at mid-grey, so the faint edge pixels of smoothed text do not count as ink.
bool dark(QRgb c)
{
    return qGray(c) < 128;
}

// The box around all dark pixels (empty when there are none).
QRect inkBounds(const QImage &image)
{
    // Uniting a null QRect with another gives the other, so the first dark pixel sets the box
    // instead of stretching it from 0,0.
    QRect r;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (dark(image.pixel(x, y))) {
                r |= QRect(x, y, 1, 1);
            }
        }
    }
    return r;
}

// Widths of the dark runs along a row (horizontal) or a column (vertical).
std::vector<int> runs(const QImage &image, int at, bool horizontal)
{
    std::vector<int> out;
    int run = 0;
    const int length = horizontal ? image.width() : image.height();
    // Goes one step past the end, where d is false, so that a run touching the edge is still
    // closed and stored. The length test comes first and keeps pixel() inside the image.
    for (int i = 0; i <= length; ++i) {
        const bool d = i < length && dark(horizontal ? image.pixel(i, at) : image.pixel(at, i));
        if (d) {
            ++run;
        } else if (run > 0) {
            out.push_back(run);
            run = 0;
        }
    }
    return out;
}

// Reads each dark run as one bar, true for wide: at pitch 5 a run of 1 gives false and a run of 3
// gives true. Any other width fails the test but still adds a narrow bar, so later bars keep their
// places. The gaps between bars are not looked at.
std::vector<bool> barsFromRuns(const std::vector<int> &widths, int pitch)
{
    std::vector<bool> bars;
    for (int w : widths) {
        EXPECT_TRUE(w == PluginBarcode::narrowWidth(pitch) || w == PluginBarcode::wideWidth(pitch)) << w;
        bars.push_back(w == PluginBarcode::wideWidth(pitch));
    }
    return bars;
}

// Header keys, to be placed ahead of [layout]. The first barcode test draws route 100 and stop 20,
// the upper limits set here.
const char *const kBarcodeHeader =
    "barcode = yes\nbars = 14\nmax-route = 100\nscheme = serial\nmin-stop = 1\nmax-stop = 20\n";

} // namespace

TEST(PluginRenderer, TextInkLiesWhereTheLayoutPutsIt)
{
    const PluginFile p = plugin(QStringLiteral("[layout]\ntext x=20 y=10 w=80 h=40 size=30 bold align=right "
                                               "valign=middle text=\"{ticket}\"\n"));
    PluginValues v;
    v.ticketNumber = 7;
    const QImage seven = render(p, v);
    const QRect ink = inkBounds(seven);
    ASSERT_FALSE(ink.isEmpty());
    // The box covers columns 20 to 99 and rows 10 to 49, since QRect counts from its corner by
    // width and height.
    EXPECT_TRUE(QRect(20, 10, 80, 40).contains(ink))
        << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
    // One right-aligned digit stands in the right half of its box.
    EXPECT_GT(ink.left(), 60);
    EXPECT_GE(ink.right(), 90);
    // Another number draws other pixels.
    v.ticketNumber = 1;
    EXPECT_NE(render(p, v), seven);
}

// Without w (or h) a text has no box to be aligned in: it begins, is
// centred or ends at x, and has its top, middle or bottom at y.
struct AnchorCase {
    // Added to the end of the text line in the layout; also what a failing case prints.
    const char *keys;
    // Both ends are included.
    int left, right; // the ink lies within these columns
    int top, bottom; // and these rows
};

// GoogleTest picks this up by overload and would otherwise print the struct's raw bytes.
void PrintTo(const AnchorCase &c, std::ostream *os)
{
    *os << c.keys;
}

class PluginRendererAnchor : public ::testing::TestWithParam<AnchorCase>
{};

TEST_P(PluginRendererAnchor, TextWithoutABoxStandsAtItsPoint)
{
    const AnchorCase &c = GetParam();
    // Two bold 20 px digits: about 22 px wide and 20 px high.
    const PluginFile p =
        plugin(QStringLiteral("[layout]\ntext x=100 y=50 size=20 bold text=88 ") + QString::fromUtf8(c.keys) + u'\n',
               200, 100);
    const QRect ink = inkBounds(render(p));
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.left(), c.left) << ink.left();
    EXPECT_LE(ink.right(), c.right) << ink.right();
    EXPECT_GE(ink.top(), c.top) << ink.top();
    EXPECT_LE(ink.bottom(), c.bottom) << ink.bottom();
    // The limits above would also accept a speck; two digits must be wider than this.
    EXPECT_GT(ink.width(), 10);
}

// Each range is about 30 columns or 25 rows, a little more than the ink needs. Around x=100, left
// gives 100 to 130, right 70 to 100 and centre 85 to 115. With w=60 the right edge moves to 100 +
// 60 = 160, and with h=40 the bottom moves to 50 + 40 = 90.
INSTANTIATE_TEST_SUITE_P(Cases, PluginRendererAnchor,
                         ::testing::Values(AnchorCase{"", 100, 130, 50, 75}, AnchorCase{"align=left", 100, 130, 50, 75},
                                           AnchorCase{"align=right", 70, 100, 50, 75},
                                           AnchorCase{"align=center", 85, 115, 50, 75},
                                           AnchorCase{"valign=bottom", 100, 130, 25, 50},
                                           AnchorCase{"valign=middle", 100, 130, 37, 63},
                                           AnchorCase{"align=right valign=bottom", 70, 100, 25, 50},
                                           // With a box, alignment is inside the box, as before.
                                           AnchorCase{"w=60 align=right", 130, 160, 50, 75},
                                           AnchorCase{"h=40 valign=bottom", 100, 130, 65, 90}),
                         ::mireka::test::PrintedName());

// A face that is not installed is drawn in a substitute; --check says so.
TEST(PluginRenderer, NamesTheFontsThatAreNotInstalled)
{
    // A text without a font, mincho and the full-width MS face are not reported. The unknown face
    // is used twice but listed once, and names keep the order of the layout.
    const PluginFile p = plugin(QStringLiteral("[layout]\n"
                                               "text x=1 y=1 text=a\n"
                                               "text x=1 y=1 font=mincho text=a\n"
                                               "text x=1 y=1 font=\"ＭＳ Ｐゴシック\" text=a\n"
                                               "text x=1 y=1 font=\"No Such Face Mireka\" text=a\n"
                                               "text x=1 y=20 font=\"No Such Face Mireka\" text=b\n"
                                               "text x=1 y=1 font=\"%1 Face\" text=a\n"));
    EXPECT_EQ(PluginRenderer::missingFonts(p),
              (QStringList{QStringLiteral("No Such Face Mireka"), QStringLiteral("%1 Face")}));
}

TEST(PluginRenderer, EveryFieldOfTheDrawingReachesTheTicket)
{
    // A field that is empty prints nothing, so each value alone shows ink.
    const char *const fields[] = {"{stop}", "{date}", "{time}", "{route}", "{ticket}", "{index}", "{company}"};
    // In order: stop, date, time, route, ticket, index, company. Company 0 picks the first name
    // under [companies], which is why the plug-in below has that section.
    PluginValues v{QStringLiteral("駅前"), QStringLiteral("04-01-2026"), QStringLiteral("09:30:15"), 123, 5, 9, 0};
    for (const char *field : fields) {
        const PluginFile p =
            plugin(QStringLiteral("[companies]\nみれか交通\n[layout]\ntext x=2 y=2 size=14 text=\"%1\"\n")
                       .arg(QLatin1String(field)),
                   200, 30);
        EXPECT_FALSE(inkBounds(render(p, v)).isEmpty()) << field;
    }
    // Here the stop name is empty and there are no companies, so both fields expand to nothing.
    const PluginFile none = plugin(QStringLiteral("[layout]\ntext x=2 y=2 size=14 text=\"{stop}{company}\"\n"));
    EXPECT_TRUE(inkBounds(render(none, PluginValues{})).isEmpty());
}

TEST(PluginRenderer, FitSqueezesALongStopNameIntoItsWidth)
{
    // Nineteen full-width characters at size 16 need about 19 * 16 = 304 px, three times the width
    // of 100. The ticket is 300 px wide so that the loose text has room to show how far it runs.
    PluginValues v;
    v.stopName = QStringLiteral("みれか市立総合病院前東口バスターミナル");
    const QRect squeezed =
        inkBounds(render(plugin(QStringLiteral("[layout]\ntext x=10 y=5 w=100 size=16 fit text={stop}\n"), 300), v));
    const QRect loose =
        inkBounds(render(plugin(QStringLiteral("[layout]\ntext x=10 y=5 w=100 size=16 text={stop}\n"), 300), v));
    EXPECT_LE(squeezed.right(), 110);
    EXPECT_GE(squeezed.left(), 10);
    EXPECT_GT(squeezed.width(), 80); // squeezed, not shrunk to a dot
    // Without fit, w neither squeezes the text nor cuts it off.
    EXPECT_GT(loose.right(), 200);
}

// The box covers columns 10 to 39 and rows 5 to 24. Its 2 px outline takes the first and last two
// of each, so the fill starts at 12,7 and ends at 37,22. Colours are compared exactly, so a
// blended edge would fail.
TEST(PluginRenderer, BoxOutlineLiesInsideTheBoxToThePixel)
{
    const QImage image =
        render(plugin(QStringLiteral("[layout]\nbox x=10 y=5 w=30 h=20 width=2 color=#ff0000 fill=#0000ff\n"), 60, 40));
    const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255), white = qRgb(255, 255, 255);
    EXPECT_EQ(image.pixel(10, 5), red);
    EXPECT_EQ(image.pixel(11, 6), red);
    EXPECT_EQ(image.pixel(12, 7), blue);
    EXPECT_EQ(image.pixel(39, 24), red);
    EXPECT_EQ(image.pixel(38, 23), red);
    EXPECT_EQ(image.pixel(37, 22), blue);
    EXPECT_EQ(image.pixel(9, 5), white);
    EXPECT_EQ(image.pixel(40, 24), white);
    EXPECT_EQ(image.pixel(10, 25), white);
}

TEST(PluginRenderer, PaperAndLine)
{
    const QImage image =
        render(plugin(QStringLiteral("paper = #fff0f0\n[layout]\nline x1=0 y1=10 x2=59 y2=10 width=1\n"), 60, 20));
    // render() starts from white, so this colour in two opposite corners shows that the paper
    // fills the whole ticket.
    EXPECT_EQ(image.pixel(0, 0), qRgb(0xff, 0xf0, 0xf0));
    EXPECT_EQ(image.pixel(59, 19), qRgb(0xff, 0xf0, 0xf0));
    EXPECT_EQ(image.pixel(30, 10), qRgb(0, 0, 0));
    // Two rows below the line must not be black, which a thick line would reach.
    EXPECT_NE(image.pixel(30, 12), qRgb(0, 0, 0));
}

TEST(PluginRenderer, BarcodeBarsCarryRouteAndStop)
{
    // 14 bars over 70 px: pitch 5, narrow 1, wide 3.
    const PluginFile p =
        plugin(QString::fromLatin1(kBarcodeHeader) + QStringLiteral("[layout]\nbarcode x=5 y=4 w=70 h=12\n"), 80, 20);
    PluginValues v;
    v.route = 100;
    v.stopIndex = 20;
    const QImage image = render(p, v);
    // Row 10 crosses the bars, which stand in rows 4 to 15.
    const std::vector<int> widths = runs(image, 10, true);
    ASSERT_EQ(widths.size(), 14u);
    EXPECT_EQ(barsFromRuns(widths, 5), PluginBarcode::encode(p, 100, 20));
    // Bars span the item's height and nothing lies outside it.
    EXPECT_EQ(inkBounds(image), QRect(5, 4, 13 * 5 + PluginBarcode::narrowWidth(5), 12));

    v.route = 5;
    v.stopIndex = 3;
    EXPECT_EQ(barsFromRuns(runs(render(p, v), 10, true), 5), PluginBarcode::encode(p, 5, 3));
}

TEST(PluginRenderer, VerticalBarcodeRunsDownTheTicket)
{
    const PluginFile p = plugin(QString::fromLatin1(kBarcodeHeader)
                                    + QStringLiteral("[layout]\nbarcode x=2 y=0 w=10 h=84 direction=vertical\n"),
                                20, 90);
    PluginValues v;
    v.route = 37;
    v.stopIndex = 11;
    // 84 / 14 = pitch 6: narrow 2, wide 4.
    EXPECT_EQ(barsFromRuns(runs(render(p, v), 6, false), 6), PluginBarcode::encode(p, 37, 11));
}

TEST(PluginRenderer, SampleBarcodeTicketDrawsItsBarcode)
{
    Selk4Plugin bridge;
    // Read separately for the ticket size and for encode(); the bridge is given the path and not
    // this object.
    const auto p = PluginReader::readFile(samplePath("barcode.4SP")).file;
    ASSERT_TRUE(p);
    QImage image(p->width, p->height, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner scope ends the painter before the image is read.
        QPainter painter(&image);
        ASSERT_EQ(bridge.Selk4_DrawSeiriken(samplePath("barcode.4SP"), painter, QStringLiteral("市役所前"),
                                            QStringLiteral("04-01-2026"), QStringLiteral("09:30:15"), 123, 12, 12, 1),
                  1);
    }
    // The sample's barcode: x 9, y 94, 208 x 16, 24 bars, pitch 8.
    const QImage strip = image.copy(0, 100, p->width, 1);
    EXPECT_EQ(barsFromRuns(runs(strip, 0, true), 8), PluginBarcode::encode(*p, 123, 12));
    // The ticket number stands in its box at the right.
    EXPECT_FALSE(inkBounds(image.copy(130, 30, 80, 50)).isEmpty());
}

struct TemplateCase {
    const char *text;
    const char *expected;
};

class PluginTemplateExpand : public ::testing::TestWithParam<TemplateCase>
{};

TEST_P(PluginTemplateExpand, Text)
{
    // The date is month-day-year, so month is 4 and day is 1. Company 1 is the second name.
    const PluginValues v{
        QStringLiteral("駅前"), QStringLiteral("04-01-2026"), QStringLiteral("09:05:07"), 123, 7, -4, 1};
    const QStringList companies{QStringLiteral("甲バス"), QStringLiteral("乙交通")};
    EXPECT_EQ(PluginTemplate::expand(QString::fromUtf8(GetParam().text), v, companies),
              QString::fromUtf8(GetParam().expected));
}

// A plain number field drops leading zeros, :02 pads with zeros and :3 with spaces. The sign
// counts towards the width, so -4 with :03 gives -04. Doubled braces print a single one.
INSTANTIATE_TEST_SUITE_P(Cases, PluginTemplateExpand,
                         ::testing::Values(TemplateCase{"{stop}から乗車", "駅前から乗車"},
                                           TemplateCase{"{date} {time}", "04-01-2026 09:05:07"},
                                           TemplateCase{"{year}年{month}月{day}日", "2026年4月1日"},
                                           TemplateCase{"{year}.{month:02}.{day:02}", "2026.04.01"},
                                           TemplateCase{"{hour}:{minute:02}:{second:02}", "9:05:07"},
                                           TemplateCase{"系統{route:05}", "系統00123"},
                                           TemplateCase{"[{ticket:3}]", "[  7]"}, TemplateCase{"{index:03}", "-04"},
                                           TemplateCase{"{company}", "乙交通"},
                                           TemplateCase{"{{ticket}} }}", "{ticket} }"}),
                         ::mireka::test::NameFrom([](const TemplateCase &c) { return c.text; }));

TEST(PluginTemplate, DateOfEitherFormAndCompanyFallback)
{
    PluginValues v;
    // With slashes the year comes first.
    v.date = QStringLiteral("2008/04/01");
    EXPECT_EQ(PluginTemplate::expand(QStringLiteral("{year}-{month:02}-{day:02}"), v, {}),
              QStringLiteral("2008-04-01"));
    v.date = QStringLiteral("not a date");
    // A date that cannot be read leaves its fields empty, and even :04 does not pad them to 0000.
    EXPECT_EQ(PluginTemplate::expand(QStringLiteral("[{year:04}{month}]"), v, {}), QStringLiteral("[]"));
    const QStringList companies{QStringLiteral("甲バス"), QStringLiteral("乙交通")};
    // With two names, -1 and 2 are both out of range and fall back to the first; an empty list
    // gives an empty name.
    EXPECT_EQ(PluginTemplate::companyName(companies, -1), QStringLiteral("甲バス"));
    EXPECT_EQ(PluginTemplate::companyName(companies, 2), QStringLiteral("甲バス"));
    EXPECT_EQ(PluginTemplate::companyName({}, 0), QString());
}
