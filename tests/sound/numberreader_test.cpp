// The rules of our own in the reading of announcements: numbers with their
// counters, Latin letters, the ヶ of place names, and that the voice gets
// kana only.
#include "sound/kanaconverter.h"
#include "sound/latinletters.h"
#include "sound/mecabreader.h"
#include "sound/numberreader.h"
#include "sound/speechtext.h"

#include <gtest/gtest.h>

#include <string>

namespace mireka {
namespace {

// The tests go from the parts to the whole. NumberReader::match and LatinLetters::match are first
// called alone: each takes a text and a start position, returns how many characters it took (0
// when nothing there belongs to it) and puts the kana into the string passed by pointer. The
// ReadingRules fixture then sends whole texts through KanaConverter, built on a MecabReader, where
// numbers, letters and ordinary words meet. The tables pair an input with its expected kana, so a
// new rule is usually covered by one more row.
struct RuleCase {
    // Both fields are UTF-8. The abbreviation table further down holds the letters only, and its
    // test builds the surrounding text itself.
    const char *text;
    const char *kana;
};

// Each number with what follows it, as the number reader reads it alone.
const RuleCase numberCases[] = {
    {"0", "ぜろ"},
    {"100", "ひゃく"},
    {"300", "さんびゃく"},
    {"600", "ろっぴゃく"},
    {"800", "はっぴゃく"},
    {"1000", "せん"},
    {"3000", "さんぜん"},
    {"8000", "はっせん"},
    {"10000", "いちまん"},
    {"1,200", "せんにひゃく"},
    {"1、200", "せんにひゃく"},
    {"12,345,678", "せんにひゃくさんじゅうよんまんごせんろっぴゃくななじゅうはち"},
    {"1万円", "いちまんえん"},
    {"1万5000円", "いちまんごせんえん"},
    {"4円", "よえん"},
    {"100円", "ひゃくえん"},
    {"1分", "いっぷん"},
    {"3分", "さんぷん"},
    {"4分", "よんぷん"},
    {"6分", "ろっぷん"},
    {"8分", "はっぷん"},
    {"10分", "じゅっぷん"},
    {"25分", "にじゅうごふん"},
    {"30分", "さんじゅっぷん"},
    {"100分", "ひゃっぷん"},
    {"15分間", "じゅうごふんかん"},
    {"4時", "よじ"},
    {"7時", "しちじ"},
    {"9時", "くじ"},
    {"14時", "じゅうよじ"},
    {"2時間", "にじかん"},
    {"4番", "よんばん"},
    {"1番線", "いちばんせん"},
    {"1丁目", "いっちょうめ"},
    {"4丁目", "よんちょうめ"},
    {"6丁目", "ろくちょうめ"},
    {"8丁目", "はっちょうめ"},
    {"10丁目", "じゅっちょうめ"},
    {"一丁目", "いっちょうめ"},
    {"四丁目", "よんちょうめ"},
    {"七丁目", "ななちょうめ"},
    {"十丁目", "じゅっちょうめ"},
    {"十二丁目", "じゅうにちょうめ"},
    {"4条", "よじょう"},
    {"9条", "くじょう"},
    {"3号", "さんごう"},
    {"1区", "いっく"},
    {"6区", "ろっく"},
    {"8区", "はっく"},
    {"10区", "じゅっく"},
    {"3区", "さんく"},
    {"1線", "いっせん"},
    {"8線", "はっせん"},
    {"10線", "じゅっせん"},
    {"2線", "にせん"},
    {"21世紀", "にじゅういっせいき"},
    {"5地割", "ごちわり"},
    {"八区", "はっく"},
    {"十区", "じゅっく"},
    {"一線", "いっせん"},
    {"八号", "はちごう"},
    {"十九号", "じゅうきゅうごう"},
    {"1階", "いっかい"},
    {"3階", "さんがい"},
    {"8階", "はっかい"},
    {"2台", "にだい"},
    {"3ヶ所", "さんかしょ"},
    {"1か月", "いっかげつ"},
    {"1日", "ついたち"},
    {"14日", "じゅうよっか"},
    {"20日", "はつか"},
    {"21日", "にじゅういちにち"},
    {"2人", "ふたり"},
    {"4人", "よにん"},
    {"12人", "じゅうににん"},
    {"一ヶ月", "いっかげつ"},
    {"六ヶ所", "ろっかしょ"},
    {"8:05", "はちじごふん"},
    {"12:30", "じゅうにじさんじゅっぷん"},
    {"9:00", "くじ"},
    {"第1", "だいいち"},
    {"第10番線", "だいじゅうばんせん"},
    {"1.5", "いってんご"},
    {"0120", "ぜろいちにぜろ"},
};

// Each row must be taken to its end: a counter left unread fails the length check even if the
// digits were read well. 1万5000円, for example, must return 7.
TEST(NumberReader, CountsWithTheSoundChangesOfEachCounter)
{
    for (const RuleCase &c : numberCases) {
        // Lengths are counted in QChars, not bytes: 1分 is 2 here but 4 bytes in the table.
        const QString text = QString::fromUtf8(c.text);
        QString reading;
        EXPECT_EQ(NumberReader::match(text, 0, &reading), text.size()) << c.text;
        EXPECT_EQ(reading.toStdString(), std::string(c.kana)) << c.text;
    }
}

TEST(NumberReader, TakesOnlyWhatBelongsToTheNumber)
{
    QString reading;
    // A separator joins digits only when a group of three follows: 1、200 in the table is one
    // number, while here a single 2 follows, so the match ends after the 1.
    EXPECT_EQ(NumberReader::match(QStringLiteral("1、2番線"), 0, &reading), 1) << "1、2 is a list, not a thousand";
    // Four digits after the comma are no group of three either, so again only the 1 is taken.
    EXPECT_EQ(NumberReader::match(QStringLiteral("1,2345"), 0, &reading), 1);
    // 八 is taken in 八区 of the table but not before 王: what follows a kanji numeral decides whether
    // it is a number.
    EXPECT_EQ(NumberReader::match(QStringLiteral("八王子"), 0, &reading), 0) << "kanji numbers only before 丁目";
    // 第 is taken together with Arabic digits, as in 第1 of the table, but not with 一.
    EXPECT_EQ(NumberReader::match(QStringLiteral("第一"), 0, &reading), 0);
    EXPECT_EQ(NumberReader::match(QStringLiteral("駅前"), 0, &reading), 0);
    // A failed clock time does not fail the match: it falls back to the number before the colon,
    // here 12, and for the hour 25 in the next check, 25.
    EXPECT_EQ(NumberReader::match(QStringLiteral("12:345"), 0, &reading), 2) << "not a clock time";
    EXPECT_EQ(NumberReader::match(QStringLiteral("25:00"), 0, &reading), 2);
    // Seventeen digits are still taken whole; only the reading changes from counting to naming
    // each digit. A kanji run of that length gives 0 instead, as the next test shows.
    EXPECT_EQ(NumberReader::match(QStringLiteral("12345678901234567"), 0, &reading), 17);
    EXPECT_EQ(reading, QStringLiteral("いちにさんよんごろくななはちきゅうぜろいちにさんよんごろくなな"))
        << "beyond 京: digit by digit";
}

// A kanji number is counted up to sixteen numerals; a longer run is no
// number at any of its places (the reader looks no further than that from
// each place, so a long run costs time in proportion to its length).
TEST(NumberReader, ALongRunOfKanjiNumeralsIsNotCounted)
{
    // length is the return value expected from a match started at pos; sixteen numerals and 丁目
    // make 18.
    struct Case {
        QString text;
        qsizetype pos;
        qsizetype length;
    };
    // The rows with pos above 0 start inside a run. From place 1 of seventeen numerals just
    // sixteen remain, which would count if they stood alone, yet 0 is expected: match has to look
    // at what stands before pos, or the tail of a run would be read as a number of its own.
    const Case cases[] = {
        {QString(16, QChar(u'一')) + QStringLiteral("丁目"), 0, 18},
        {QString(17, QChar(u'一')) + QStringLiteral("丁目"), 0, 0},
        {QString(17, QChar(u'一')) + QStringLiteral("丁目"), 1, 0},
        {QString(40000, QChar(u'一')) + QStringLiteral("丁目"), 39999, 0},
        {QStringLiteral("千九百九十九丁目"), 0, 8},
        {QStringLiteral("千九百九十九丁目"), 1, 0},
    };
    for (const Case &c : cases) {
        // The text is cut to 20 characters because one row is 40002 long.
        SCOPED_TRACE(QStringLiteral("%1 at %2").arg(c.text.left(20)).arg(c.pos).toStdString());
        QString reading;
        EXPECT_EQ(NumberReader::match(c.text, c.pos, &reading), c.length);
    }
    QString reading;
    // Six numerals and 丁目 make 8. The reading is worth comparing only if this match succeeded,
    // hence ASSERT.
    ASSERT_EQ(NumberReader::match(QStringLiteral("千九百九十九丁目"), 0, &reading), 8);
    EXPECT_EQ(reading, QStringLiteral("せんきゅうひゃくきゅうじゅうきゅうちょうめ"));
}

TEST(LatinLetters, BecomeTheirJapaneseNamesInEitherCase)
{
    QString reading;
    EXPECT_EQ(LatinLetters::match(QStringLiteral("JR駅"), 0, &reading), 2);
    EXPECT_EQ(reading, QStringLiteral("ジェイアール"));
    EXPECT_EQ(LatinLetters::match(QStringLiteral("nhk"), 0, &reading), 3);
    EXPECT_EQ(reading, QStringLiteral("エヌエイチケー"));
    EXPECT_EQ(LatinLetters::match(QStringLiteral("駅"), 0, &reading), 0);
    // The & is taken only with a letter on its far side: B&G gives 3, but B& gives 1 and leaves
    // the sign.
    EXPECT_EQ(LatinLetters::match(QStringLiteral("B&G"), 0, &reading), 3);
    EXPECT_EQ(reading, QStringLiteral("ビーアンドジー")) << "& between letters";
    EXPECT_EQ(LatinLetters::match(QStringLiteral("B&"), 0, &reading), 1);
    // The order is the alphabet's, since the loop below pairs names[k] with the letter 'A' + k: 0
    // is エー, 25 is ゼット.
    static const char *const names[] = {"エー",   "ビー",       "シー",     "ディー", "イー",  "エフ",   "ジー",
                                        "エイチ", "アイ",       "ジェイ",   "ケー",   "エル",  "エム",   "エヌ",
                                        "オー",   "ピー",       "キュー",   "アール", "エス",  "ティー", "ユー",
                                        "ブイ",   "ダブリュー", "エックス", "ワイ",   "ゼット"};
    for (int k = 0; k < 26; ++k) {
        EXPECT_EQ(LatinLetters::nameOf(QLatin1Char(char('A' + k))).toStdString(), std::string(names[k]));
    }
}

// The abbreviations said in full, a row each; any other run of letters,
// one that holds an abbreviation among them too, is spelt.
const RuleCase abbreviationCases[] = {
    {"BT", "バスターミナル"}, {"IC", "インターチェンジ"}, {"JCT", "ジャンクション"},
    {"SA", "サービスエリア"}, {"PA", "パーキングエリア"},
};

// The full word needs a place name before the letters, no katakana word after them, and the
// abbreviation as the whole run. Each check below breaks one of these conditions; the length taken
// stays that of the run, and only the reading turns to spelling.
TEST(LatinLetters, SayTheCommonAbbreviationsInFull)
{
    for (const RuleCase &c : abbreviationCases) {
        const QString letters = QString::fromUtf8(c.text);
        // One string serves all calls of a row, so the checks also show that match replaces its
        // content: an appended reading would fail the second comparison.
        QString reading;
        // 熊本 fills places 0 and 1, so the letters start at 2.
        const QString place = QStringLiteral("熊本") + letters;
        EXPECT_EQ(LatinLetters::match(place + QStringLiteral("前"), 2, &reading), letters.size()) << c.text;
        EXPECT_EQ(reading.toStdString(), std::string(c.kana)) << c.text;
        EXPECT_EQ(LatinLetters::match(place, 2, &reading), letters.size()) << c.text;
        EXPECT_EQ(reading.toStdString(), std::string(c.kana)) << c.text << " at the end";
        EXPECT_EQ(LatinLetters::match(letters + QStringLiteral("前"), 0, &reading), letters.size()) << c.text;
        EXPECT_NE(reading.toStdString(), std::string(c.kana)) << "no place before: " << c.text;
        EXPECT_EQ(LatinLetters::match(place + QStringLiteral("カード"), 2, &reading), letters.size()) << c.text;
        EXPECT_NE(reading.toStdString(), std::string(c.kana)) << "a word of katakana after: " << c.text;
        EXPECT_EQ(LatinLetters::match(QStringLiteral("熊本X") + letters, 2, &reading), letters.size() + 1) << c.text;
        EXPECT_NE(reading.toStdString(), std::string(c.kana)) << "a longer run is spelt: X" << c.text;
        // Starting at 3 skips the X, so the match must look back past its start to see that the
        // run is longer.
        EXPECT_EQ(LatinLetters::match(QStringLiteral("熊本X") + letters, 3, &reading), letters.size()) << c.text;
        EXPECT_NE(reading.toStdString(), std::string(c.kana)) << "the end of a longer run is spelt: X" << c.text;
    }
    QString reading;
    EXPECT_EQ(LatinLetters::match(QStringLiteral("JR"), 0, &reading), 2);
    EXPECT_EQ(reading, QStringLiteral("ジェイアール")) << "spelt, as passengers hear it";
    // A kanji stands before the letters and nothing after, so the lower case alone keeps this from
    // being バスターミナル.
    EXPECT_EQ(LatinLetters::match(QStringLiteral("境bt"), 1, &reading), 2);
    EXPECT_EQ(reading, QStringLiteral("ビーティー")) << "only the capitals are the abbreviation";
}

class ReadingRules : public ::testing::Test
{
protected:
    QString kana(const char *text) const { return converter.toKana(QString::fromUtf8(text)); }
    // Must stay declared before converter, which is constructed from it: members are initialised
    // in order of declaration.
    MecabReader reader;
    KanaConverter converter{reader};
};

TEST_F(ReadingRules, LettersAndNumbersInSentences)
{
    EXPECT_EQ(kana("次は、JR駅前です。"), QStringLiteral("つぎわ、ジェイアールえきまえです。"));
    EXPECT_EQ(kana("ＮＨＫ前"), QStringLiteral("エヌエイチケーまえ")) << "full-width letters";
    EXPECT_EQ(kana("運賃は１，２００円です。"), QStringLiteral("うんちんわせんにひゃくえんです。"))
        << "full-width digits";
    EXPECT_EQ(kana("8時30分発、3番線"), QStringLiteral("はちじさんじゅっぷんはつ、さんばんせん"));
    EXPECT_EQ(kana("A棟、3号棟"), QStringLiteral("エーとう、さんごうとう"));
    // The same 1日 is read in two ways: いちにち as a length of time before 乗車券, ついたち as a date after
    // 4月.
    EXPECT_EQ(kana("1日乗車券は4月1日から"), QStringLiteral("いちにちじょうしゃけんわしがつついたちから"));
    EXPECT_EQ(kana("A1出口"), QStringLiteral("エーいちでぐち")) << "出口 read in its context";
}

// Texts far longer than is spoken (tptool reads them): long runs, read in
// segments of the word reader, come out whole and in order.
TEST_F(ReadingRules, LongTextsAreReadWhole)
{
    struct Case {
        QString text;
        QString kana;
    };
    const QString sentence = QStringLiteral("次は、東町です。");
    const QString spoken = converter.toKana(sentence);
    // spoken comes from the converter itself, so it is checked against a literal before it serves
    // as the expected unit of the 400 repeats.
    ASSERT_EQ(spoken, QStringLiteral("つぎわ、あずままちです。"));
    const Case cases[] = {
        {QString(130000, QLatin1Char('A')), QStringLiteral("エー").repeated(130000)},
        {QString(100000, QLatin1Char('1')), QStringLiteral("いち").repeated(100000)},
        {QString(5000, QChar(u'ア')), QString(5000, QChar(u'ア'))},
        {QString(5000, QChar(u'あ')), QString(5000, QChar(u'あ'))},
        {sentence.repeated(400), spoken.repeated(400)},
        {QString(2500, QChar(u'あ')) + QStringLiteral(" JR ") + QString(2500, QChar(u'あ')),
         QString(2500, QChar(u'あ')) + QStringLiteral(" ジェイアール ") + QString(2500, QChar(u'あ'))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 (%2 characters)").arg(c.text.left(10)).arg(c.text.size()).toStdString());
        const QString read = converter.toKana(c.text);
        EXPECT_EQ(read.size(), c.kana.size());
        // Compared inside EXPECT_TRUE, with only the first 40 characters shown, because EXPECT_EQ
        // would print both strings on failure, up to 260000 characters each.
        EXPECT_TRUE(read == c.kana) << read.left(40).toStdString();
    }
    // The word reader's own words, segment by segment, cover the text.
    const QString text = QString(3500, QChar(u'ア'));
    // The place where the next word must begin. Positions count from the start of the whole text,
    // so a gap, an overlap or a count restarted at a new segment fails in the loop.
    qsizetype at = 0;
    for (const MecabReader::Word &w : reader.words(text)) {
        EXPECT_EQ(w.position, at);
        at += w.surface.size();
    }
    // Catches a lost tail, and also an empty word list, for which the loop checks nothing.
    EXPECT_EQ(at, text.size());
}

TEST_F(ReadingRules, TheKeOfPlaceNamesReadsGa)
{
    EXPECT_EQ(kana("鶴ヶ島"), QStringLiteral("つるがしま"));
    EXPECT_EQ(kana("星ケ丘"), QStringLiteral("ほしがおか")) << "a large ケ between kanji too";
    EXPECT_EQ(kana("梅ヶ丘"), QStringLiteral("うめがおか"));
    EXPECT_EQ(kana("霞ヶ関"), QStringLiteral("かすみがせき"));
    EXPECT_EQ(kana("ケーキ"), QStringLiteral("ケーキ")) << "ケ in a katakana word stays";
    EXPECT_EQ(kana("3ヶ月"), QStringLiteral("さんかげつ")) << "after a number it counts";
    // Only the first ケ has kanji on both sides; the second follows 、 and the third ends the text,
    // so both stay large. markSmallKe changes the string in place.
    QString marked = QStringLiteral("星ケ丘、ケ丘、星ケ");
    speechtext::markSmallKe(marked);
    EXPECT_EQ(marked, QStringLiteral("星ヶ丘、ケ丘、星ケ"));
}

TEST_F(ReadingRules, TheVoiceGetsKanaAndPausesOnly)
{
    const char *const texts[] = {"ABC-123 ＃ｘ?! 🚌 \t\x01 © 髙島屋 ①", "Wi-Fi完備", "〒100-0001", "3.14%", "ｶﾀｶﾅ"};
    for (const char *text : texts) {
        for (const QChar ch : kana(text)) {
            // The check runs on single UTF-16 units, so even one surrogate half of 🚌 left in the
            // output would fail.
            const char16_t c = ch.unicode();
            EXPECT_TRUE(speechtext::isHiragana(c) || speechtext::isKatakana(c) || c == u'、' || c == u'。' || c == u' ')
                << text << ": " << QString(ch).toStdString();
        }
    }
}

} // namespace
} // namespace mireka
