// The listener's rule, row by row: each row makes its two writings sound the
// same, and without that row they do not.
#include "listenerrule.h"

#include <gtest/gtest.h>

#include <vector>

namespace mireka::tptool {
namespace {

class ListenerRuleRow : public ::testing::TestWithParam<size_t>
{};

TEST_P(ListenerRuleRow, MakesItsExampleSoundTheSameAndIsNeededForIt)
{
    const std::span<const ListenerRule> all = listenerRules();
    const ListenerRule &row = all[GetParam()];
    const QString example = QString::fromUtf16(row.example);
    const QString sameAs = QString::fromUtf16(row.sameAs);
    EXPECT_EQ(heardAs(example), heardAs(sameAs));

    std::vector<ListenerRule> without(all.begin(), all.end());
    without.erase(without.begin() + qsizetype(GetParam()));
    EXPECT_NE(heardAs(example, without), heardAs(sameAs, without));
}

INSTANTIATE_TEST_SUITE_P(Rows, ListenerRuleRow, ::testing::Range(size_t(0), listenerRules().size()),
                         [](const ::testing::TestParamInfo<size_t> &info) {
                             return "row_" + std::to_string(info.param);
                         });

struct Heard {
    const char16_t *reading;
    const char16_t *heard;
};
const Heard heardCases[] = {
    {u"トウキョウエキ", u"とおきょおえき"},
    {u"ﾊﾞｽﾀｰﾐﾅﾙ", u"ばすたあみなる"}, // half-width katakana
    {u"けーさつしょまえ", u"けえさつしょまえ"},
    {u"ちょーめ", u"ちょおめ"}, // the vowel of a small kana
    {u"ーあ", u"あ"}, // no kana before: not heard
    {u"おおい", u"おおい"}, // い after お stays
    {u"こうえん", u"こおえん"},
    {u"ゆう", u"ゆう"}, // う after う stays
    {u"かい", u"かい"}, // い after あ stays
    {u"ヴィラ", u"ゔぃら"},
};

TEST(ListenerRule, HearsReadingsAsAPassengerDoes)
{
    for (const Heard &c : heardCases) {
        EXPECT_EQ(heardAs(QString::fromUtf16(c.reading)), QString::fromUtf16(c.heard))
            << QString::fromUtf16(c.reading).toStdString();
    }
}

TEST(ListenerRule, KeepsApartWhatSoundsDifferent)
{
    EXPECT_NE(heardAs(QStringLiteral("はし")), heardAs(QStringLiteral("ばし")));
    EXPECT_NE(heardAs(QStringLiteral("まち")), heardAs(QStringLiteral("ちょう")));
    EXPECT_NE(heardAs(QStringLiteral("いっく")), heardAs(QStringLiteral("いちく")));
    EXPECT_NE(heardAs(QStringLiteral("しも")), heardAs(QStringLiteral("した")));
}

} // namespace
} // namespace mireka::tptool
