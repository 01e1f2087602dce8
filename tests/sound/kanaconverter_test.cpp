// The reading of announcements into kana: the kanji reader finds its
// dictionary, the particles は and へ are read わ and え, the reading
// dictionary overrides the kanji reader, and characters the reader lacks are
// brought into a form it has.
#include "sound/kanaconverter.h"

#include "sound/kakasireader.h"
#include "sound/readingdictionary.h"
#include "sound/speechtext.h"
#include "support/hostilefiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace mireka {
namespace {

TEST(KakasiReader, FindsItsDictionaryAndReadsKanji)
{
    const KakasiReader reader;
    ASSERT_TRUE(reader.isAvailable()) << "kakasi-dic not found at " << KakasiReader::defaultKanwaDictionary().toStdString();
    EXPECT_EQ(reader.toHiragana(QStringLiteral("市役所前")), QStringLiteral("しやくしょまえ"));
    EXPECT_EQ(reader.toHiragana(QStringLiteral("バスが停まって")), QStringLiteral("バスがとまって"));
}

TEST(KakasiReader, AMissingDictionaryMakesItUnavailableInsteadOfEndingTheProgram)
{
    const KakasiReader reader(QStringLiteral("/nonexistent/kanwadict"), KakasiReader::defaultItaijiDictionary());
    EXPECT_FALSE(reader.isAvailable());
    EXPECT_EQ(reader.toHiragana(QStringLiteral("次は")), QStringLiteral("次は"));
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
    {"①番のりば", "1ばんのりば"},
    {"運賃は1,200円です。", "うんちんわ1200えんです。"},
    {"東町・西町", "ひがしちょう、にしまち"},
};

TEST(KanaConverter, ReadsTypicalAnnouncementsAsAPersonWould)
{
    const KakasiReader reader;
    ASSERT_TRUE(reader.isAvailable());
    const KanaConverter converter(reader);
    for (const KanaCase &c : announcementCases) {
        EXPECT_EQ(converter.toKana(QString::fromUtf8(c.text)).toStdString(), std::string(c.kana)) << c.text;
    }
}

TEST(KanaConverter, TheReadingDictionaryComesBeforeTheKanjiReader)
{
    const KakasiReader reader;
    const KanaConverter converter(reader);
    EXPECT_EQ(converter.toKana(QStringLiteral("次、止まります。")), QStringLiteral("つぎ、どまります。")) << "the reader's own mistake";

    const ReadingDictionary dictionary = ReadingDictionary::parse(QStringLiteral("# 読みの辞書\n"
                                                                                 "止まります\tとまります\n"
                                                                                 "本町,ほんまち\n"
                                                                                 "本町一丁目,ホンマチイッチョウメ\n"
                                                                                 "\n"
                                                                                 "髙田馬場\tたかだのばば\n"));
    EXPECT_EQ(dictionary.size(), 4);
    EXPECT_EQ(converter.toKana(QStringLiteral("次、止まります。"), dictionary), QStringLiteral("つぎ、とまります。"));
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
    EXPECT_EQ(speechtext::sanitizeReading(QStringLiteral("「つぎ」〜ーバス ー 3ヶしょ※")), QStringLiteral("つぎ バス 3かしょ"));
    EXPECT_EQ(speechtext::normalize(QStringLiteral("ＡＢＣ１２ｶﾞ")), QStringLiteral("ABC12ガ"));
}

} // namespace
} // namespace mireka
