// Dot drawing of the stop-name display: each piece printed in the expected
// face and turned into dots, the prefix, the vertical forms, one-byte pieces.
// The reference for every comparison is a plain monochrome rendering of the
// same text in the named face.
#include "controls/stopname/chimeirenderer.h"
#include "dotcheck.h"
#include "platform/colorref.h"
#include "reslib/cp932.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace mireka {
namespace {

using test::expandDots;
using test::kGothic;
using test::kMincho;
using test::referenceCell;
using test::region;

class Renderer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!test::hasFace(kGothic) || !test::hasFace(kMincho)) {
            GTEST_SKIP() << "IPAGothic and IPAMincho (fonts-ipafont) are needed";
        }
        if (test::hasFace(QStringLiteral("ＭＳ ゴシック"))) {
            GTEST_SKIP() << "the system has the original face; the IPA references do not apply";
        }
        renderer.clear(props.backColor);
    }

    QRgb fore() const { return rgbFromColorRef(props.foreColor); }
    QRgb prefix() const { return rgbFromColorRef(props.tsugiwaColor); }
    QRgb back() const { return rgbFromColorRef(props.backColor); }

    // The dots a piece must give, in colour on the background.
    QImage expected(const QString &family, const QString &text, QRgb colour, int pixelSize = 19, bool bold = false,
                    int top = 0) const
    {
        return expandDots(referenceCell(family, pixelSize, bold, text, top), colour, back());
    }

    void draw(const QString &name)
    {
        renderer.clear(props.backColor);
        renderer.drawName(name, props);
    }

    ChimeiProperties props;
    ChimeiRenderer renderer;
};

struct FaceCase {
    qint16 fontMode;
    const char16_t *text;
    bool mincho;
};

TEST_F(Renderer, FontModeChoosesTheFacePerFontClass)
{
    const FaceCase cases[] = {
        {0, u"駅", false}, {0, u"あ", false},  {0, u"Ａ", false}, {1, u"駅", true},
        {1, u"あ", true},  {1, u"Ａ", true},   {1, u"A", true},   {2, u"駅", false},
        {2, u"あ", true},  {2, u"Ａ", true},   {2, u"A", false}, // one-byte counts as kanji
        {3, u"駅", true},  {3, u"あ", false},  {3, u"Ａ", false}, {3, u"A", true},
        {4, u"Ａ", false}, {4, u"０", false},  {4, u"あ", true},  {4, u"駅", true},
        {5, u"あ", false}, {-1, u"駅", false}, // outside 0 .. 4: Gothic
    };
    for (const FaceCase &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        const QString family = c.mincho ? kMincho : kGothic;
        const QString other = c.mincho ? kGothic : kMincho;
        ASSERT_NE(expected(family, text, fore()), expected(other, text, fore()))
            << "faces alike for " << text.toStdString();
        props.fontMode = c.fontMode;
        draw(text);
        // One full-width character sits at x 188, a lone one-byte one at x 0.
        const int x = text.at(0).unicode() < 0x80 ? 0 : 188;
        EXPECT_EQ(region(renderer.strip(), x), expected(family, text, fore()))
            << "FontMode " << c.fontMode << " " << text.toStdString() << " should be " << family.toStdString();
    }
}

TEST_F(Renderer, FontBoldPrintsTheNameBold)
{
    props.fontBold = true;
    draw(QStringLiteral("駅"));
    EXPECT_EQ(region(renderer.strip(), 188), expected(kGothic, QStringLiteral("駅"), fore(), 19, true));
    EXPECT_NE(region(renderer.strip(), 188), expected(kGothic, QStringLiteral("駅"), fore(), 19, false));
}

TEST_F(Renderer, EveryPixelIsADotOrBackground)
{
    draw(QStringLiteral("運賃"));
    const QImage &strip = renderer.strip();
    for (int y = 0; y < strip.height(); ++y) {
        for (int x = 0; x < strip.width(); ++x) {
            const QRgb p = strip.pixel(x, y) & 0xFFFFFF;
            ASSERT_TRUE(p == (fore() & 0xFFFFFF) || p == (back() & 0xFFFFFF)) << x << "," << y;
            if (p == (fore() & 0xFFFFFF)) {
                // Dots are 2 x 2 on a 3 px grid: column and row 2 of each step stay dark.
                ASSERT_NE((x - 81) % 3, 2) << x << "," << y;
                ASSERT_NE(y % 3, 2) << x << "," << y;
            }
        }
    }
}

TEST_F(Renderer, SmallWaPrefixIsSmallerAndFourPixelsLower)
{
    props.tsugiwaMode = 1;
    draw(QStringLiteral("駅"));
    const QImage &strip = renderer.strip();
    EXPECT_EQ(region(strip, 0), expected(kGothic, QStringLiteral("次"), prefix()));
    EXPECT_EQ(region(strip, 54), expected(kGothic, QStringLiteral("は"), prefix(), 16, false, 4));
    // The name starts after the prefix's two cells.
    EXPECT_EQ(region(strip, 242), expected(kGothic, QStringLiteral("駅"), fore()));

    // Same size in mode 2; the small one's dots start further down.
    ChimeiRenderer same;
    props.tsugiwaMode = 2;
    same.clear(props.backColor);
    same.drawName(QStringLiteral("駅"), props);
    EXPECT_EQ(region(same.strip(), 54), expected(kGothic, QStringLiteral("は"), prefix()));
    auto topRow = [&](const QImage &image) {
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if ((image.pixel(x, y) & 0xFFFFFF) == (prefix() & 0xFFFFFF)) {
                    return y;
                }
            }
        }
        return -1;
    };
    const QImage small = region(strip, 54);
    const QImage full = region(same.strip(), 54);
    EXPECT_GE(topRow(small), topRow(full) + 9); // 3 or more glyph rows lower
    EXPECT_LT(test::countColour(small, prefix()), test::countColour(full, prefix()));
}

struct PrefixFaceCase {
    qint16 tsugiwaFontMode;
    bool tsugiMincho, waMincho;
};

TEST_F(Renderer, TsugiwaFontModeChoosesBothFaces)
{
    const PrefixFaceCase cases[] = {{0, false, false}, {1, false, true}, {2, true, true}, {3, true, false}};
    for (const PrefixFaceCase &c : cases) {
        props.tsugiwaMode = 2;
        props.tsugiwaFontMode = c.tsugiwaFontMode;
        draw(QStringLiteral("駅"));
        EXPECT_EQ(region(renderer.strip(), 0),
                  expected(c.tsugiMincho ? kMincho : kGothic, QStringLiteral("次"), prefix()))
            << "TsugiwaFontMode " << c.tsugiwaFontMode;
        EXPECT_EQ(region(renderer.strip(), 54),
                  expected(c.waMincho ? kMincho : kGothic, QStringLiteral("は"), prefix()))
            << "TsugiwaFontMode " << c.tsugiwaFontMode;
    }
}

TEST_F(Renderer, UnknownTsugiwaFontModeKeepsTheLastFace)
{
    // The previous name was printed in Mincho; the list left without a
    // selection (-1) prints the prefix in that face.
    props.fontMode = 1;
    draw(QStringLiteral("駅"));
    props.fontMode = 0;
    props.tsugiwaMode = 2;
    props.tsugiwaFontMode = -1;
    draw(QStringLiteral("駅"));
    EXPECT_EQ(region(renderer.strip(), 0), expected(kMincho, QStringLiteral("次"), prefix()));
    EXPECT_EQ(region(renderer.strip(), 54), expected(kMincho, QStringLiteral("は"), prefix()));
    // This name ended in Gothic: the next prefix follows it.
    draw(QStringLiteral("駅"));
    EXPECT_EQ(region(renderer.strip(), 0), expected(kGothic, QStringLiteral("次"), prefix()));
}

TEST_F(Renderer, PrefixBoldIsItsOwn)
{
    props.tsugiwaMode = 2;
    props.fontBold = true;
    props.tsugiwaBold = false;
    draw(QStringLiteral("駅"));
    EXPECT_EQ(region(renderer.strip(), 0), expected(kGothic, QStringLiteral("次"), prefix(), 19, false));
    EXPECT_EQ(region(renderer.strip(), 242), expected(kGothic, QStringLiteral("駅"), fore(), 19, true));

    props.fontBold = false;
    props.tsugiwaBold = true;
    draw(QStringLiteral("駅"));
    EXPECT_EQ(region(renderer.strip(), 0), expected(kGothic, QStringLiteral("次"), prefix(), 19, true));
    EXPECT_EQ(region(renderer.strip(), 54), expected(kGothic, QStringLiteral("は"), prefix(), 19, true));
    EXPECT_EQ(region(renderer.strip(), 242), expected(kGothic, QStringLiteral("駅"), fore(), 19, false));
}

TEST_F(Renderer, StoredPrefixModeOutsideTheListDrawsTheFullSizePrefix)
{
    props.tsugiwaMode = 5; // loaded from stored data, not through the setter
    draw(QStringLiteral("駅"));
    EXPECT_EQ(region(renderer.strip(), 54), expected(kGothic, QStringLiteral("は"), prefix()));
    EXPECT_EQ(region(renderer.strip(), 242), expected(kGothic, QStringLiteral("駅"), fore()));
}

TEST_F(Renderer, VerticalFormsAreShownHorizontally)
{
    const std::pair<const char16_t *, const char16_t *> cases[] = {
        {u"丨", u"ー"}, {u"｜", u"－"}, {u"↓", u"→"}, {u"↑", u"←"}};
    for (const auto &[from, to] : cases) {
        const QString name = QString::fromUtf16(from);
        const QString shown = QString::fromUtf16(to);
        ASSERT_NE(expected(kGothic, name, fore()), expected(kGothic, shown, fore()));
        draw(name);
        EXPECT_EQ(region(renderer.strip(), 188), expected(kGothic, shown, fore())) << name.toStdString();
    }
}

TEST_F(Renderer, OneByteCharactersShareACell)
{
    // Four one-byte characters are two pieces: "AB" at x 81 and "CD" at 297,
    // each pair printed together in one cell. FontMode 2 prints one-byte
    // characters like kanji, in Gothic.
    props.fontMode = 2;
    draw(QStringLiteral("ABCD"));
    EXPECT_EQ(region(renderer.strip(), 81), expected(kGothic, QStringLiteral("AB"), fore()));
    EXPECT_EQ(region(renderer.strip(), 297), expected(kGothic, QStringLiteral("CD"), fore()));

    // "ｽｸﾛｰﾙ" is five bytes: N = 2, the fifth byte's piece falls past the strip.
    draw(QStringLiteral("ｽｸﾛｰﾙ"));
    EXPECT_EQ(region(renderer.strip(), 81), expected(kGothic, QStringLiteral("ｽｸ"), fore()));
    EXPECT_EQ(region(renderer.strip(), 297), expected(kGothic, QStringLiteral("ﾛｰ"), fore()));
}

TEST_F(Renderer, OneByteCharacterTakesTheNextCharactersLeadByte)
{
    // "A駅前" is 5 bytes: "A" + the lead byte of 駅, then 駅's trail byte with
    // 前's lead byte (read as one character), then 前's trail byte alone.
    draw(QStringLiteral("A駅前"));
    const QByteArray bytes = cp932::fromUnicode(QStringLiteral("A駅前"));
    ASSERT_EQ(bytes.size(), 5);
    const QString second = cp932::toUnicode(bytes.mid(2, 2));
    EXPECT_EQ(region(renderer.strip(), 297), expected(kGothic, second, fore()));
    EXPECT_NE(region(renderer.strip(), 297), expected(kGothic, QStringLiteral("前"), fore()));
}

TEST_F(Renderer, CharacterOutsideTheCodePageIsDrawnAsItsReplacement)
{
    draw(QStringLiteral("😀"));
    EXPECT_EQ(region(renderer.strip(), 0), expected(kGothic, QStringLiteral("?"), fore()));
}

TEST_F(Renderer, DrawDot54AtAnyPositionIsClipped)
{
    renderer.drawDot54(10, 2, QStringLiteral("駅"), props);
    EXPECT_EQ(region(renderer.strip(), 10, 2), expected(kGothic, QStringLiteral("駅"), fore()));
    renderer.clear(props.backColor);
    renderer.drawDot54(-27, -27, QStringLiteral("駅"), props);
    renderer.drawDot54(420, 40, QStringLiteral("駅"), props);
    EXPECT_EQ(renderer.strip().copy(0, 0, 27, 27),
              expected(kGothic, QStringLiteral("駅"), fore()).copy(27, 27, 27, 27));
}

TEST_F(Renderer, EmptyNameDrawsNothing)
{
    const ChimeiLayout layout = renderer.drawName(QString(), props);
    EXPECT_EQ(layout.characterCount, 0);
    EXPECT_EQ(test::countColour(renderer.strip(), back()), 432 * 56);
    renderer.drawDot54(0, 0, QString(), props);
    EXPECT_EQ(test::countColour(renderer.strip(), back()), 432 * 56);
}

TEST_F(Renderer, VeryLongNameKeepsItsLayoutButNotItsWholePicture)
{
    const ChimeiLayout layout = renderer.drawName(QString(1000, QChar(u'駅')), props);
    EXPECT_EQ(layout.stripWidth, 54000);
    EXPECT_TRUE(layout.scrolls());
    EXPECT_EQ(renderer.strip().width(), ChimeiRenderer::kMaxPictureWidth);
    EXPECT_EQ(region(renderer.strip(), ChimeiRenderer::kMaxPictureWidth - 54),
              expected(kGothic, QStringLiteral("駅"), fore()));
}

// What the display shows with the strip's left edge at left: the strip one
// pixel above the frame's top, background beside it.
QImage frameAt(const QImage &strip, int left, QRgb background)
{
    QImage frame(ChimeiLayout::kFrameWidth, ChimeiRenderer::kStripHeight, QImage::Format_RGB32);
    frame.fill(background);
    QPainter painter(&frame);
    painter.drawImage(QPoint(left, -1), strip);
    return frame;
}

struct LongNameCase {
    const char *what;
    QString name;
    qint16 tsugiwaMode;
    qint16 fontMode;
};

TEST_F(Renderer, LongNameShowsTheSameFramesAsWhenEveryPieceIsDrawn)
{
    // Names of the longest length a fare file holds (32,767 bytes), drawn
    // as the display draws them and with every piece printed: the same
    // picture, and so the same frame at every scroll position.
    QString kanji;
    while (cp932::LenB_ASCII(kanji) < 32766) {
        kanji += QStringLiteral("県立中央病院前バスターミナル北口①ｱｲｳ");
    }
    kanji = cp932::toUnicode(cp932::fromUnicode(kanji).left(32766)) + QLatin1Char('A');
    // Blank cells all over the picture, and a dot only beyond it.
    const QString blankThenDot =
        QString(1000, QChar(u'\u3000')) + QStringLiteral("駅") + QString(15000, QChar(u'\u3000'));
    const QString spaces = QString(20000, QLatin1Char(' '));
    const LongNameCase cases[] = {
        {"kanji", kanji, 0, 0},
        {"kanji with the prefix", kanji, 1, 4},
        {"blank, one dot beyond the picture", blankThenDot, 0, 2},
        {"blank throughout", spaces, 2, 0},
    };
    for (const LongNameCase &c : cases) {
        props.tsugiwaMode = c.tsugiwaMode;
        props.fontMode = c.fontMode;
        ChimeiRenderer whole;
        whole.clear(props.backColor);
        const ChimeiLayout wholeLayout = whole.drawName(c.name, props, ChimeiRenderer::Pieces::All);
        draw(c.name);
        ASSERT_EQ(renderer.strip(), whole.strip()) << c.what;
        EXPECT_EQ(renderer.isBlank(), whole.isBlank()) << c.what;
        // The glyph cell is left as after the last piece: a prefix in the
        // face left over follows it.
        EXPECT_EQ(renderer.glyphCell().face(), whole.glyphCell().face()) << c.what;
        EXPECT_EQ(renderer.glyphCell().bold(), whole.glyphCell().bold()) << c.what;
        EXPECT_EQ(renderer.glyphCell().pixelSize(), whole.glyphCell().pixelSize()) << c.what;
        const int travel = wholeLayout.stripWidth + ChimeiLayout::kFrameWidth;
        for (int left = 0; left > -travel; left -= 997) {
            ASSERT_EQ(frameAt(renderer.strip(), left, back()), frameAt(whole.strip(), left, back()))
                << c.what << ", left " << left;
        }
        EXPECT_EQ(renderer.stripAt(2.0), whole.stripAt(2.0)) << c.what;
    }
}

TEST_F(Renderer, PiecesBeyondThePictureLeaveTheLastPiecesFaceForThePrefix)
{
    // FontMode 1 prints the last piece in Mincho; the prefix of the next
    // name, in a font mode outside the list, follows it.
    props.fontMode = 1;
    draw(QString(20000, QChar(u'駅')));
    props.fontMode = 0;
    props.tsugiwaMode = 2;
    props.tsugiwaFontMode = -1;
    draw(QStringLiteral("駅"));
    EXPECT_EQ(region(renderer.strip(), 0), expected(kMincho, QStringLiteral("次"), prefix()));
}

TEST_F(Renderer, ARedrawnNameLeavesNoDotOfTheOneBefore)
{
    // A clear takes away only the dots drawn; what it leaves must be the
    // background a fresh strip has.
    draw(QString(2000, QChar(u'駅')));
    ChimeiRenderer fresh;
    fresh.clear(props.backColor);
    fresh.drawName(QString(2000, QChar(u'町')), props);
    draw(QString(2000, QChar(u'町')));
    EXPECT_EQ(renderer.strip(), fresh.strip());
    renderer.clear(props.backColor);
    EXPECT_EQ(test::countColour(renderer.strip(), back()), renderer.strip().width() * 56);
}

} // namespace
} // namespace mireka
