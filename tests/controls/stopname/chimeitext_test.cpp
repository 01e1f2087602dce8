// Text rules of the stop-name display: pieces, vertical forms, font classes.
#include "controls/stopname/chimeitext.h"
#include "reslib/cp932.h"

#include <gtest/gtest.h>

namespace mireka {
namespace {

using namespace chimeitext;

// Each of the four characters takes two bytes in CP932, so the eight bytes cut in twos give four
// pieces that each decode to a whole character.
TEST(Pieces, FullWidthNameGivesOnePiecePerCharacter)
{
    const QList<QByteArray> pieces = splitPieces(cp932::fromUnicode(QStringLiteral("市役所前")));
    ASSERT_EQ(pieces.size(), 4);
    EXPECT_EQ(cp932::toUnicode(pieces.at(0)), QStringLiteral("市"));
    EXPECT_EQ(cp932::toUnicode(pieces.at(3)), QStringLiteral("前"));
}

TEST(Pieces, OneByteCharacterPairsWithTheNextByte)
{
    // "A駅": 0x41 0x89 0x77. The letter takes the kanji's lead byte along.
    const QList<QByteArray> pieces = splitPieces(cp932::fromUnicode(QStringLiteral("A駅")));
    ASSERT_EQ(pieces.size(), 2);
    EXPECT_EQ(pieces.at(0), QByteArray("\x41\x89", 2));
    // The cut goes by byte position, not by character, so the kanji's second byte is left over as
    // a piece of its own.
    EXPECT_EQ(pieces.at(1), QByteArray("\x77", 1));
}

// An odd length is not padded: three bytes give a pair and a single byte. Empty input gives no
// pieces at all, rather than one empty piece.
TEST(Pieces, TrailingSingleByteIsAShortLastPiece)
{
    const QList<QByteArray> pieces = splitPieces(QByteArray("ABC"));
    ASSERT_EQ(pieces.size(), 2);
    EXPECT_EQ(pieces.at(0), QByteArray("AB"));
    EXPECT_EQ(pieces.at(1), QByteArray("C"));
    EXPECT_TRUE(splitPieces(QByteArray()).isEmpty());
}

struct FormCase {
    const char16_t *piece;
    const char16_t *shown;
};

TEST(VerticalForms, AreShownHorizontally)
{
    // The first four rows are exchanged for their horizontal counterparts; the rest must come back
    // unchanged, including forms that are horizontal already.
    const FormCase cases[] = {
        {u"丨", u"ー"}, {u"｜", u"－"}, {u"↓", u"→"},   {u"↑", u"←"},
        {u"ー", u"ー"}, {u"←", u"←"},   {u"駅", u"駅"}, {u"丨丨", u"丨丨"}, // whole-piece comparison only
    };
    for (const FormCase &c : cases) {
        EXPECT_EQ(horizontalForm(QString::fromUtf16(c.piece)), QString::fromUtf16(c.shown))
            << QString::fromUtf16(c.piece).toStdString();
    }
}

struct CodeCase {
    const char16_t *piece;
    // The two-byte code read as a signed 16-bit number: 0x889F is 34975, and less 65536 that is
    // -30561. One-byte codes stay positive.
    qint16 code;
    FontClass fontClass;
};

// One-byte codes land in the kanji class because, being positive, they lie above -30561, where the
// kanji begin.
TEST(FontClasses, BySignedShiftJisCode)
{
    const CodeCase cases[] = {
        {u"亜", qint16(0x889F - 0x10000), FontClass::Kanji}, // the first kanji, -30561
        {u"駅", qint16(0x8977 - 0x10000), FontClass::Kanji},
        {u"熙", qint16(0xEAA4 - 0x10000), FontClass::Kanji},
        {u"A", 0x41, FontClass::Kanji}, // one-byte characters count as kanji
        {u"ｱ", 0xB1, FontClass::Kanji},
        {u"AB", 0x41, FontClass::Kanji}, // the first character decides
        {u"０", qint16(0x824F - 0x10000), FontClass::Alphanumeric}, // -32177
        {u"Ａ", qint16(0x8260 - 0x10000), FontClass::Alphanumeric},
        {u"ｚ", qint16(0x829A - 0x10000), FontClass::Alphanumeric}, // -32102
        {u"ぁ", qint16(0x829F - 0x10000), FontClass::Other},
        {u"あ", qint16(0x82A0 - 0x10000), FontClass::Other},
        {u"ア", qint16(0x8341 - 0x10000), FontClass::Other},
        {u"ー", qint16(0x815B - 0x10000), FontClass::Other},
        {u"∵", qint16(0x81E6 - 0x10000), FontClass::Other},
        {u"／", qint16(0x815E - 0x10000), FontClass::Other},
    };
    for (const CodeCase &c : cases) {
        const QString piece = QString::fromUtf16(c.piece);
        // The code is checked apart from the class, so a failure tells a wrong code from a wrong
        // range.
        EXPECT_EQ(signedCode(piece), c.code) << piece.toStdString();
        EXPECT_EQ(fontClass(signedCode(piece)), c.fontClass) << piece.toStdString();
    }
}

// Both ends of the alphanumeric range, -32177 to -32102, belong to it. The codes from -32101 to
// -30562 are neither alphanumeric nor kanji.
TEST(FontClasses, Boundaries)
{
    EXPECT_EQ(fontClass(-30561), FontClass::Kanji);
    EXPECT_EQ(fontClass(-30562), FontClass::Other);
    EXPECT_EQ(fontClass(-32177), FontClass::Alphanumeric);
    EXPECT_EQ(fontClass(-32178), FontClass::Other);
    EXPECT_EQ(fontClass(-32102), FontClass::Alphanumeric);
    EXPECT_EQ(fontClass(-32101), FontClass::Other);
    EXPECT_EQ(fontClass(-32768), FontClass::Other);
    EXPECT_EQ(fontClass(0), FontClass::Kanji);
    EXPECT_EQ(fontClass(255), FontClass::Kanji);
}

TEST(FontClasses, CodeOfRawPieces)
{
    EXPECT_EQ(signedCode(QByteArray()), 0);
    // The byte counts as unsigned: 137, not -119.
    EXPECT_EQ(signedCode(QByteArray("\x89", 1)), 0x89); // a lone lead byte: its byte value
    EXPECT_EQ(signedCode(QByteArray("\x9A\x96", 2)), qint16(0x9A96 - 0x10000));
}

} // namespace
} // namespace mireka
