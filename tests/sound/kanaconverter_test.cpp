// The reading of announcements into kana: the kanji reader finds its
// dictionary, the particles は and へ are read わ and え, the reading
// dictionary overrides the kanji reader, and characters the reader lacks are
// brought into a form it has.
#include "sound/kanaconverter.h"

#include "sound/kanjireadings.h"
#include "sound/mecabreader.h"
#include "sound/readingdictionary.h"
#include "sound/speechtext.h"
#include "support/hostilefiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace mireka {
namespace {

std::string joined(const std::vector<MecabReader::Word> &words)
{
    std::string out;
    for (const MecabReader::Word &w : words) {
        out += w.surface.toStdString() + "/" + w.kana.toStdString() + " ";
    }
    return out;
}

TEST(MecabReader, ReadsWordsInContextWithTheParticlesAsTheySound)
{
    const MecabReader reader;
    ASSERT_TRUE(reader.isAvailable()) << "no MeCab dictionary at " << reader.dictionary().toStdString();
    EXPECT_EQ(joined(reader.words(QStringLiteral("次は市立病院へ"))), "次/ツギ は/ワ 市立/シリツ 病院/ビョウイン へ/エ ");
    EXPECT_TRUE(reader.words(QString()).empty());
}

TEST(MecabReader, AMissingDictionaryMakesItUnavailableAndReadsNothing)
{
    const MecabReader reader(QStringLiteral("/nonexistent/unidic"));
    EXPECT_FALSE(reader.isAvailable());
    EXPECT_TRUE(reader.words(QStringLiteral("次は")).empty());
    // What needs no dictionary is still read.
    EXPECT_EQ(KanaConverter(reader).toKana(QStringLiteral("つぎは3番、JRです")), QStringLiteral("つぎはさんばん、ジェイアールです"));
}

TEST(MecabReader, AMissingLibraryMakesItUnavailableAndReadsNothing)
{
    const MecabReader reader(MecabReader::defaultDictionary(), QStringLiteral("libmecab-missing.so.2"));
    EXPECT_FALSE(reader.isAvailable());
    EXPECT_TRUE(reader.words(QStringLiteral("次は")).empty());
    EXPECT_EQ(KanaConverter(reader).toKana(QStringLiteral("つぎは3番、JRです")), QStringLiteral("つぎはさんばん、ジェイアールです"));
    EXPECT_TRUE(MecabReader().isAvailable()) << "the library itself still opens";
}

struct KanaCase {
    const char *text;
    const char *kana;
};

// Typical announcements and what a person reads.
const KanaCase announcementCases[] = {
    {"次は、市役所前です。", "つぎわ、しやくしょまえです。"},
    {"お降りの方はお知らせください。", "おおりのかたわおしらせください。"},
    {"毎度ご乗車ありがとうございます。このバスは中央駅行きです。",
     "まいどごじょうしゃありがとうございます。このバスわちゅうおうえきいきです。"},
    {"市民病院方面へお越しの方は、次でお乗り換えください。", "しみんびょういんほうめんえおこしのかたわ、つぎでおのりかえください。"},
    {"車内では携帯電話をマナーモードに設定してください。", "しゃないでわけいたいでんわをマナーモードにせっていしてください。"},
    {"終点、駅前でございます。お忘れ物のないようご注意ください。",
     "しゅうてん、えきまえでございます。おわすれもののないようごちゅういください。"},
    {"こんにちは。どちらへ", "こんにちわ。どちらえ"},
    {"正門へは、こちらが便利です。通話はご遠慮ください。", "せいもんえわ、こちらがべんりです。つうわわごえんりょください。"},
    // は and へ inside kana words keep their sound.
    {"おはようございます。ごはん、たいへん", "おはようございます。ごはん、たいへん"},
    // Characters the reader lacks: a variant kanji and a circled digit.
    {"髙島屋前", "たかしまやまえ"},
    {"①番のりば", "いちばんのりば"},
    {"運賃は1,200円です。", "うんちんわせんにひゃくえんです。"},
    {"北町・西町", "きたまち、にしまち"},
    {"駅の方へお進みください。ご利用の方は", "えきのほうえおすすみください。ごりようのかたわ"},
};

TEST(KanaConverter, ReadsTypicalAnnouncementsAsAPersonWould)
{
    const MecabReader reader;
    ASSERT_TRUE(reader.isAvailable());
    const KanaConverter converter(reader);
    for (const KanaCase &c : announcementCases) {
        EXPECT_EQ(converter.toKana(QString::fromUtf8(c.text)).toStdString(), std::string(c.kana)) << c.text;
    }
}

// Faults the reader had on real stop names; each was read wrongly before.
const KanaCase faultCases[] = {
    // A kanji no dictionary word holds was dropped, often with its
    // neighbour: it is read by its usual reading.
    {"荒尾産交前", "あらおさんこうまえ"},
    {"臨江閣前", "りんこうかくまえ"},
    {"郵交前", "ゆうこうまえ"},
    {"郵々前", "ゆうゆうまえ"}, // 々 repeats the kanji before
    // 大通り doubled its り.
    {"駅前大通り", "えきまえおおどおり"},
    {"中央大通りです", "ちゅうおうおおどおりです"},
    // は and へ inside names written in kana are not particles ...
    {"さくらはま", "さくらはま"},
    {"いかはま", "いかはま"},
    {"へいわ台", "へいわだい"},
    {"へあーさろん", "へあーさろん"},
    // ... but stay particles in sentences.
    {"このバスは、駅前へ参ります", "このバスわ、えきまええまいります"},
    // A numeral before ッ counts in the native way; no ッ is left.
    {"二ッ屋", "ふたつや"},
    {"一ッ木", "ひとつき"},
    {"四ツ谷", "よつや"},
    // A name that reads a の it does not write, after a written の.
    {"満天の湯前", "まんてんのゆまえ"},
    {"ひばりの湯前", "ひばりのゆまえ"},
};

TEST(KanaConverter, MendsTheFaultsFoundOnRealStopNames)
{
    const MecabReader reader;
    ASSERT_TRUE(reader.isAvailable());
    const KanaConverter converter(reader);
    for (const KanaCase &c : faultCases) {
        EXPECT_EQ(converter.toKana(QString::fromUtf8(c.text)).toStdString(), std::string(c.kana)) << c.text;
    }
    const QString corner = converter.toKana(QStringLiteral("保田窪四ッ角"));
    EXPECT_TRUE(corner.startsWith(QStringLiteral("ほたくぼよつ"))) << corner.toStdString();
    EXPECT_FALSE(corner.contains(QChar(u'ッ'))) << corner.toStdString();
}

TEST(KanaConverter, NamesTheWordsReadByTheUsualReadingsOfTheirKanji)
{
    const MecabReader reader;
    ASSERT_TRUE(reader.isAvailable());
    const KanaConverter converter(reader);
    QStringList guessed;
    EXPECT_EQ(converter.toKana(QStringLiteral("次は、臨江閣前です"), ReadingDictionary(), &guessed),
              QStringLiteral("つぎわ、りんこうかくまえです"));
    EXPECT_TRUE(guessed.contains(QStringLiteral("臨江"))) << guessed.join(u' ').toStdString();
    guessed.clear();
    converter.toKana(QStringLiteral("次は、市役所前です。満天の湯前"), ReadingDictionary(), &guessed);
    EXPECT_TRUE(guessed.isEmpty()) << guessed.join(u' ').toStdString();
}

TEST(KanjiReadings, GivesTheUsualReadingOfASingleKanji)
{
    EXPECT_EQ(KanjiReadings::onReading(U'郵'), QStringLiteral("ゆう"));
    EXPECT_EQ(KanjiReadings::onReading(U'交'), QStringLiteral("こう"));
    EXPECT_EQ(KanjiReadings::kunReading(U'交'), QStringLiteral("まじ"));
    EXPECT_EQ(KanjiReadings::usualReading(U'交'), QStringLiteral("こう"));
    EXPECT_EQ(KanjiReadings::usualReading(U'峠'), QStringLiteral("とうげ")) << "a kanji made in Japan has no on reading";
    EXPECT_TRUE(KanjiReadings::usualReading(U'あ').isEmpty());
}

TEST(KanaConverter, TheReadingDictionaryComesBeforeEveryOtherReading)
{
    const MecabReader reader;
    const KanaConverter converter(reader);
    EXPECT_EQ(converter.toKana(QStringLiteral("次は東町、3番、JR、鶴ヶ島")), QStringLiteral("つぎわあずままち、さんばん、ジェイアール、つるがしま"))
        << "the readers' own choice";

    const ReadingDictionary dictionary = ReadingDictionary::parse(QStringLiteral("# 読みの辞書\n"
                                                                                 "東町\tひがしまち\n"
                                                                                 "本町,ほんまち\n"
                                                                                 "本町一丁目,ホンマチイッチョウメ\n"
                                                                                 "3番\tさんごうのりば\n"
                                                                                 "JR\tじぇーあーる\n"
                                                                                 "鶴ケ島\tつるかしま\n"
                                                                                 "\n"
                                                                                 "髙田馬場\tたかだのばば\n"));
    EXPECT_EQ(dictionary.size(), 7);
    EXPECT_EQ(converter.toKana(QStringLiteral("次は東町、3番、JR、鶴ヶ島"), dictionary),
              QStringLiteral("つぎわひがしまち、さんごうのりば、じぇーあーる、つるかしま"));
    // The longest word wins, and a particle after a set word is a particle.
    EXPECT_EQ(converter.toKana(QStringLiteral("次は本町一丁目です。本町へ"), dictionary),
              QStringLiteral("つぎわホンマチイッチョウメです。ほんまちえ"));
    // Variant kanji match in either form.
    EXPECT_EQ(converter.toKana(QStringLiteral("高田馬場は"), dictionary), QStringLiteral("たかだのばばわ"));
}

TEST(ReadingDictionary, LoadsTheFileOfTheBroadcastFolder)
{
    QTemporaryDir dir;
    QFile f(dir.filePath(ReadingDictionary::FileName));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\xEF\xBB\xBF" "止まります\tとまります\r\n" "壊れた行\r\n");
    f.close();
    const ReadingDictionary dictionary = ReadingDictionary::loadFromFolder(dir.path() + QLatin1Char('/'));
    EXPECT_EQ(dictionary.size(), 1);
    QString reading;
    EXPECT_EQ(dictionary.match(QStringLiteral("次、止まります"), 2, &reading), 5);
    EXPECT_EQ(reading, QStringLiteral("とまります"));
    EXPECT_TRUE(ReadingDictionary::loadFromFolder(dir.path() + QStringLiteral("/none/")).isEmpty());
}

// yomi.txt of the wrong kind or size is skipped, at once, as a missing one.
TEST(ReadingDictionary, HostileFilesAreSkipped)
{
    for (const test::HostileKind kind : test::HostileKinds) {
        SCOPED_TRACE(test::hostileKindName(kind));
        QTemporaryDir dir;
        ASSERT_TRUE(test::makeHostileFile(dir.filePath(ReadingDictionary::FileName), kind));
        EXPECT_TRUE(ReadingDictionary::loadFromFolder(dir.path() + QLatin1Char('/')).isEmpty());
    }
}

TEST(SpeechText, KeepsOnlyWhatTheVoiceReads)
{
    EXPECT_EQ(speechtext::sanitizeReading(QStringLiteral("「つぎ」〜ーバス ー 3ヶしょ※")), QStringLiteral("つぎ バス かしょ")) << "digits are read before, never passed on";
    EXPECT_EQ(speechtext::normalize(QStringLiteral("ＡＢＣ１２ｶﾞ")), QStringLiteral("ABC12ガ"));
}

} // namespace
} // namespace mireka
