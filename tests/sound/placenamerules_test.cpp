// The rules a Japanese reader applies to place names: each row of each
// table has a name that only that row reads right, so that a row that stops
// working fails here.
#include "sound/placenamerules.h"

#include "sound/kanaconverter.h"
#include "sound/mecabreader.h"
#include "sound/readingdictionary.h"
#include "sound/speechtext.h"

#include <gtest/gtest.h>

#include <set>

namespace mireka {
namespace {

struct PlaceCase {
    const char *rule; // the suffix or prefix of the row
    const char *name;
    const char *wordReader; // the word reader's own reading, in hiragana
    const char *kana; // with the rules
};

// Made-up names of a surname or word and the suffix, or the prefix and a
// place: the word reader's dictionary does not hold them as words.
const PlaceCase suffixCases[] = {
    {"橋", "佐藤橋", "さとうきょう", "さとうばし"}, {"橋", "鈴木橋", "すずききょう", "すずきばし"},
    {"島", "鈴木島", "すずきとう", "すずきじま"},   {"島", "松本島", "まつもととう", "まつもとじま"},
    {"寺", "吉田寺", "よしだてら", "よしだじ"},     {"寺", "福光寺", "ふくみつてら", "ふくみつじ"},
    {"下", "加藤下", "かとうか", "かとうした"},     {"上", "鈴木上", "すずきのぼる", "すずきかみ"},
    {"町", "平和町", "へいわまち", "へいわちょう"}, {"町", "健康町", "けんこうまち", "けんこうちょう"},
};

const PlaceCase prefixCases[] = {
    {"上", "上無量", "うえむりょう", "かみむりょう"},
    {"下", "下熊本", "したくまもと", "しもくまもと"},
    {"下", "下長崎", "したながさき", "しもながさき"},
};

const PlaceCase chineseCases[] = {
    {"寺", "宝福寺", "たからふくてら", "ほうふくじ"},
    {"寺", "願光寺", "ねがいこうてら", "がんこうじ"},
    {"高校", "清陽高校", "きよしひこうこう", "せいようこうこう"},
    {"高校", "輝陽高校", "てるひこうこう", "きようこうこう"},
};

// What the word reader alone reads, in hiragana.
std::string wordReaderReading(const MecabReader &reader, const char *text)
{
    QString out;
    for (const MecabReader::Word &w : reader.words(QString::fromUtf8(text))) {
        out += speechtext::toHiragana(w.kana.isEmpty() ? w.surface : w.kana);
    }
    return out.toStdString();
}

template<typename Row, size_t N>
void expectEachRowHasACase(const std::vector<Row> &rows, const PlaceCase (&cases)[N], const char16_t *Row::*key)
{
    std::set<std::string> covered;
    for (const PlaceCase &c : cases) {
        covered.insert(c.rule);
    }
    for (const Row &row : rows) {
        EXPECT_TRUE(covered.count(QString::fromUtf16(row.*key).toStdString()))
            << "no case for the row of " << QString::fromUtf16(row.*key).toStdString();
    }
}

template<size_t N>
void expectReadings(const PlaceCase (&cases)[N])
{
    const MecabReader reader;
    ASSERT_TRUE(reader.isAvailable());
    const KanaConverter converter(reader);
    for (const PlaceCase &c : cases) {
        EXPECT_EQ(wordReaderReading(reader, c.name), std::string(c.wordReader)) << c.name << ": the rule is needed";
        EXPECT_EQ(converter.toKana(QString::fromUtf8(c.name)).toStdString(), std::string(c.kana)) << c.name;
    }
}

TEST(PlaceNameRules, EachSuffixRowReadsItsNames)
{
    expectEachRowHasACase(PlaceNameRules::rules(), suffixCases, &PlaceNameRules::Rule::suffix);
    expectReadings(suffixCases);
}

TEST(PlaceNameRules, EachPrefixRowReadsItsNames)
{
    expectEachRowHasACase(PlaceNameRules::prefixRules(), prefixCases, &PlaceNameRules::PrefixRule::prefix);
    expectReadings(prefixCases);
}

TEST(PlaceNameRules, EachChineseNameRowReadsItsNames)
{
    expectEachRowHasACase(PlaceNameRules::chineseNames(), chineseCases, &PlaceNameRules::ChineseName::suffix);
    expectReadings(chineseCases);
}

TEST(PlaceNameRules, EachRowSaysWhereItWasMeasured)
{
    for (const PlaceNameRules::Rule &r : PlaceNameRules::rules()) {
        EXPECT_FALSE(QString::fromUtf16(r.measured).isEmpty()) << QString::fromUtf16(r.suffix).toStdString();
    }
    for (const PlaceNameRules::PrefixRule &r : PlaceNameRules::prefixRules()) {
        EXPECT_FALSE(QString::fromUtf16(r.measured).isEmpty()) << QString::fromUtf16(r.prefix).toStdString();
    }
    for (const PlaceNameRules::ChineseName &r : PlaceNameRules::chineseNames()) {
        EXPECT_FALSE(QString::fromUtf16(r.measured).isEmpty()) << QString::fromUtf16(r.suffix).toStdString();
    }
}

// Where the rules do not apply: a suffix with no name before it, a word of
// the dictionary, a sentence's particles and words.
const PlaceCase untouchedCases[] = {
    {"橋", "橋", "はし", "はし"},
    {"下", "この下", "このした", "このした"},
    {"上", "机の上", "つくえのうえ", "つくえのうえ"},
    {"上", "上野", "うえの", "うえの"},
    {"上", "上杉田", "うえすぎた", "うえすぎた"},
    {"町", "青葉町", "あおばまち", "あおばまち"},
    {"寺", "光善寺", "こうぜんじ", "こうぜんじ"},
    {"高校", "北高校", "きたこうこう", "きたこうこう"},
    {"高校", "東高校前", "ひがしこうこうまえ", "ひがしこうこうまえ"},
};

TEST(PlaceNameRules, LeaveWhatIsNotAPlaceNameAsTheWordReaderReadsIt)
{
    expectReadings(untouchedCases);
}

TEST(PlaceNameRules, ARouteReadingDictionaryStillWins)
{
    const MecabReader reader;
    ASSERT_TRUE(reader.isAvailable());
    const KanaConverter converter(reader);
    ReadingDictionary dictionary;
    dictionary.add(QStringLiteral("佐藤橋"), QStringLiteral("さとうきょう"));
    EXPECT_EQ(converter.toKana(QStringLiteral("次は、佐藤橋です"), dictionary),
              QStringLiteral("つぎわ、さとうきょうです"));
    EXPECT_EQ(converter.toKana(QStringLiteral("次は、佐藤橋です")), QStringLiteral("つぎわ、さとうばしです"));
}

} // namespace
} // namespace mireka
