// How an announcement is bounded and cut into the pieces it is synthesised in.
#include "sound/speechpieces.h"
#include "sound/speechtext.h"

#include <gtest/gtest.h>

namespace mireka {
namespace {

// name becomes the end of the test's name, so it must be unique and made of ASCII letters and
// digits.
struct SplitCase {
    const char *name;
    const char16_t *reading;
    int maxLength;
    QStringList pieces;
};

class SpeechPiecesSplit : public ::testing::TestWithParam<SplitCase>
{};

TEST_P(SpeechPiecesSplit, CutsAsTheReadingSays)
{
    const SplitCase &c = GetParam();
    EXPECT_EQ(speechpieces::split(QString::fromUtf16(c.reading), c.maxLength), c.pieces);
}

// A mark stays with the piece it ends, while blanks and line breaks between pieces go. Under the
// limit of 8, the 13 characters of longSentenceAtItsLastClause are cut after the second comma,
// exactly 8 in. Without any mark, eight characters at a limit of 3 fall into 3, 3 and 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpeechPiecesSplit,
    ::testing::Values(SplitCase{"sentences",
                                u"つぎわ、しやくしょまえです。おおりのかたわ、おしらせください。",
                                80,
                                {QStringLiteral("つぎわ、しやくしょまえです。"),
                                 QStringLiteral("おおりのかたわ、おしらせください。")}},
                      SplitCase{"questionAndLines",
                                u"いいですか？ はい！\nどうぞ",
                                80,
                                {QStringLiteral("いいですか？"), QStringLiteral("はい！"), QStringLiteral("どうぞ")}},
                      SplitCase{"longSentenceAtItsLastClause",
                                u"あいう、えおか、きくけこ。",
                                8,
                                {QStringLiteral("あいう、えおか、"), QStringLiteral("きくけこ。")}},
                      SplitCase{"noClauseMarkHardCut",
                                u"あいうえおかきく",
                                3,
                                {QStringLiteral("あいう"), QStringLiteral("えおか"), QStringLiteral("きく")}},
                      SplitCase{"nothingToReadDropped", u"  。 、 。かな", 80, {QStringLiteral("かな")}},
                      SplitCase{"empty", u"", 80, {}}),
    [](const ::testing::TestParamInfo<SplitCase> &info) { return std::string(info.param.name); });

TEST(SpeechPieces, AHardCutKeepsASurrogatePairWhole)
{
    const QString reading = QStringLiteral("あ𠮷い");
    // The pair takes two UTF-16 units, so the first piece holds three; a cut after two units would
    // leave half a character on either side.
    const QStringList pieces = speechpieces::split(reading, 2);
    EXPECT_EQ(pieces, (QStringList{QStringLiteral("あ𠮷"), QStringLiteral("い")}));
}

TEST(SpeechPieces, OnlyTheFirstThousandCharactersAreSpoken)
{
    const int max = speechtext::kMaxSpokenCharacters;
    // Pinned as a number, so that a change of the bound shows here and not just in texts built
    // from it.
    ASSERT_EQ(max, 1000);
    struct Case {
        QString text;
        QString spoken;
    };
    const QString full(max, QChar(u'あ'));
    const QString pair = QStringLiteral("𠮷");
    // The cases lie one below the bound, on it, one above it and far beyond. In the last, 999 kana
    // and the pair make 1001 UTF-16 units, and 999 are left; split, by contrast, keeps a pair by
    // making the piece longer.
    const Case cases[] = {
        {QString(max - 1, QChar(u'あ')), QString(max - 1, QChar(u'あ'))},
        {full, full},
        {full + QStringLiteral("い"), full},
        {QString(10'000'000, QChar(u'い')), QString(max, QChar(u'い'))},
        // A pair across the bound is left out whole.
        {QString(max - 1, QChar(u'あ')) + pair, QString(max - 1, QChar(u'あ'))},
    };
    for (const Case &c : cases) {
        // The length is enough to tell the cases apart, and one text has ten million characters.
        EXPECT_EQ(speechpieces::spokenPart(c.text), c.spoken) << c.text.size();
    }
}

} // namespace
} // namespace mireka
