// The name list and the score: which names pass, which are misses, and what
// a list that is not name<TAB>reading gives.
#include "readingscore.h"

#include "sound/kanaconverter.h"
#include "sound/mecabreader.h"
#include "sound/readingdictionary.h"

#include <gtest/gtest.h>

namespace mireka::tptool {
namespace {

TEST(NameList, TakesANameATabAndItsReadingALine)
{
    // A comment and an empty line give no entry, a carriage return before the line feed is
    // dropped, and spaces around name and reading are trimmed. The katakana reading comes back as
    // katakana: kana are not folded at this stage.
    const NameList list =
        parseNameList(QStringLiteral("# comment\n市役所前\tしやくしょまえ\r\n\n 駅前 \t エキマエ \n"));
    ASSERT_TRUE(list.ok());
    ASSERT_EQ(list.names.size(), 2u);
    EXPECT_EQ(list.names[0].name, QStringLiteral("市役所前"));
    EXPECT_EQ(list.names[0].reading, QStringLiteral("しやくしょまえ"));
    EXPECT_EQ(list.names[1].name, QStringLiteral("駅前"));
    EXPECT_EQ(list.names[1].reading, QStringLiteral("エキマエ"));
}

TEST(NameList, NamesTheFirstLineThatIsNotANameAndAReading)
{
    const struct {
        const char *text;
        int badLine;
    } cases[] = {
        {"駅前\tえきまえ\n駅前,えきまえ\n", 2},
        {"駅前\t\n", 1},
        {"\tえきまえ\n", 1},
        {"# a\n\n駅前\tえきまえ\n市役所前\n", 4},
    };
    for (const auto &c : cases) {
        const NameList list = parseNameList(QString::fromUtf8(c.text));
        EXPECT_EQ(list.badLine, c.badLine) << c.text;
        EXPECT_TRUE(list.names.empty()) << c.text;
    }
}

TEST(ReadingScore, PassesWhatSoundsAsTheReadingGivenAndListsTheMisses)
{
    const MecabReader reader;
    ASSERT_TRUE(reader.isAvailable()) << "no MeCab dictionary at " << reader.dictionary().toStdString();
    const KanaConverter converter(reader);
    // Katakana and long-vowel marks must still pass, since readings are compared by sound; only 東町
    // is a miss.
    const std::vector<NamedReading> names = {
        {QStringLiteral("市役所前"), QStringLiteral("シヤクショマエ")},
        {QStringLiteral("東京駅"), QStringLiteral("とーきょーえき")},
        {QStringLiteral("東町"), QStringLiteral("ひがしまち")},
    };
    ReadingScore s = scoreReadings(names, converter, ReadingDictionary());
    EXPECT_EQ(s.passed, 2);
    ASSERT_EQ(s.failed(), 1);
    EXPECT_EQ(s.misses[0].name, QStringLiteral("東町"));
    EXPECT_EQ(s.misses[0].official, QStringLiteral("ひがしまち"));
    EXPECT_EQ(s.misses[0].ours, QStringLiteral("あずままち"));
    EXPECT_NEAR(s.percent(), 66.67, 0.01);

    // The dictionary entry wins over the reader's own あずままち, which turns the miss into a third
    // pass.
    s = scoreReadings(names, converter, ReadingDictionary::parse(QStringLiteral("東町\tひがしまち\n")));
    EXPECT_EQ(s.passed, 3);
    EXPECT_EQ(s.failed(), 0);
}

} // namespace
} // namespace mireka::tptool
