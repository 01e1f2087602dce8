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

#include <fcntl.h>
#include <sys/stat.h>

namespace mireka {
namespace {

// Checks the way from announcement text to the kana given to the voice, first in its parts and
// then as a whole. A MecabReader splits text into words with readings, a KanaConverter built on it
// joins them with its own readings of digits and letters, and a ReadingDictionary passed with a
// call overrides both. The tests also cover a missing library or dictionary, unusable files and
// the last cleaning of the text. The helper here writes words as surface/kana with a space after
// each, the last included, so one comparison shows the whole split.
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
    EXPECT_EQ(joined(reader.words(QStringLiteral("次は市立病院へ"))),
              "次/ツギ は/ワ 市立/シリツ 病院/ビョウイン へ/エ ");
    EXPECT_TRUE(reader.words(QString()).empty());
}

TEST(MecabReader, AMissingDictionaryMakesItUnavailableAndReadsNothing)
{
    const MecabReader reader(QStringLiteral("/nonexistent/unidic"));
    EXPECT_FALSE(reader.isAvailable());
    EXPECT_TRUE(reader.words(QStringLiteral("次は")).empty());
    // What needs no dictionary is still read.
    EXPECT_EQ(KanaConverter(reader).toKana(QStringLiteral("つぎは3番、JRです")),
              QStringLiteral("つぎはさんばん、ジェイアールです"));
}

TEST(MecabReader, AMissingLibraryMakesItUnavailableAndReadsNothing)
{
    const MecabReader reader(MecabReader::defaultDictionary(), QStringLiteral("libmecab-missing.so.2"));
    EXPECT_FALSE(reader.isAvailable());
    EXPECT_TRUE(reader.words(QStringLiteral("次は")).empty());
    EXPECT_EQ(KanaConverter(reader).toKana(QStringLiteral("つぎは3番、JRです")),
              QStringLiteral("つぎはさんばん、ジェイアールです"));
    EXPECT_TRUE(MecabReader().isAvailable()) << "the library itself still opens";
}

// Both strings are UTF-8; kana is the exact result expected, punctuation included.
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
    {"市民病院方面へお越しの方は、次でお乗り換えください。",
     "しみんびょういんほうめんえおこしのかたわ、つぎでおのりかえください。"},
    {"車内では携帯電話をマナーモードに設定してください。",
     "しゃないでわけいたいでんわをマナーモードにせっていしてください。"},
    {"終点、駅前でございます。お忘れ物のないようご注意ください。",
     "しゅうてん、えきまえでございます。おわすれもののないようごちゅういください。"},
    {"こんにちは。どちらへ", "こんにちわ。どちらえ"},
    {"正門へは、こちらが便利です。通話はご遠慮ください。",
     "せいもんえわ、こちらがべんりです。つうわわごえんりょください。"},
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
        // Compared as std::string so that a failure prints readable text, with the announcement
        // after it to show which case it was.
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
    // 入口 is いりぐち, also where the word reader cuts it (代入 口).
    {"八代入口", "はちだいいりぐち"},
    {"熊代入口", "くまだいいりぐち"},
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
    EXPECT_EQ(KanjiReadings::usualReading(U'峠'), QStringLiteral("とうげ"))
        << "a kanji made in Japan has no on reading";
    EXPECT_TRUE(KanjiReadings::usualReading(U'あ').isEmpty());
}

TEST(KanaConverter, TheReadingDictionaryComesBeforeEveryOtherReading)
{
    const MecabReader reader;
    const KanaConverter converter(reader);
    EXPECT_EQ(converter.toKana(QStringLiteral("次は東町、3番、JR、鶴ヶ島")),
              QStringLiteral("つぎわあずままち、さんばん、ジェイアール、つるがしま"))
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
    f.write("\xEF\xBB\xBF"
            "止まります\tとまります\r\n"
            "壊れた行\r\n");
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
        // A new folder for each kind, so that no file from the round before is in the way.
        QTemporaryDir dir;
        ASSERT_TRUE(test::makeHostileFile(dir.filePath(ReadingDictionary::FileName), kind));
        EXPECT_TRUE(ReadingDictionary::loadFromFolder(dir.path() + QLatin1Char('/')).isEmpty());
    }
}

// Some 240,000 entries, all with one first character: each is found, the
// longest first, a later line sets a word again.
TEST(ReadingDictionary, ManyEntriesOfOneFirstCharacter)
{
    static const QString alphabet = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    QString text;
    for (QChar a : alphabet) {
        for (QChar b : alphabet) {
            for (QChar c : alphabet) {
                text += QChar(u'東') + QString(a) + b + c + QStringLiteral("\t") + QString(a) + b + c
                    + QStringLiteral("\n");
            }
        }
    }
    text += QStringLiteral("東\tひがし\n東町\tあずままち\n東町\tひがしまち\n東ab\tえーびー\n");
    const ReadingDictionary dictionary = ReadingDictionary::parse(text);
    const int entries = int(alphabet.size() * alphabet.size() * alphabet.size());
    EXPECT_EQ(dictionary.size(), entries + 3);

    struct Case {
        const char16_t *text;
        qsizetype length;
        const char16_t *reading;
    };
    static const Case cases[] = {
        {u"東zzz行き", 4, u"zzz"}, // the last entry of the file's kind
        {u"東000", 4, u"000"}, // the first
        {u"東町", 2, u"ひがしまち"}, // set again by a later line
        {u"東ab", 3, u"えーびー"}, // shorter than the entry 東abc, which is not there
        {u"東abc", 4, u"abc"}, // the longest wins
        {u"東京", 1, u"ひがし"},     {u"西", 0, u""},
    };
    for (const Case &c : cases) {
        const QString at = QString::fromUtf16(c.text);
        SCOPED_TRACE(at.toStdString());
        QString reading;
        EXPECT_EQ(dictionary.match(at, 0, &reading), c.length);
        if (c.length > 0) {
            EXPECT_EQ(reading, QString::fromUtf16(c.reading));
        }
    }
}

// The announcements' reading dictionary is read again only when its file
// has changed: another size or time of change.
class ReadingDictionaryCacheTest : public ::testing::Test
{
protected:
    // Writes bytes in place; keep: the file's time of change stays as it was.
    void write(const QByteArray &bytes, bool keepTime = false)
    {
        struct stat before {};
        const bool had = ::stat(QFile::encodeName(path).constData(), &before) == 0;
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
        f.close();
        if (keepTime && had) {
            const struct timespec times[2] = {before.st_atim, before.st_mtim};
            ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
        }
    }
    QString readingOf(const QString &word, bool tell = false, QString *unused = nullptr)
    {
        const ReadingDictionaryCache::Use use = cache.get(path, tell);
        EXPECT_TRUE(use.dictionary);
        if (unused) {
            *unused = use.unusedBecause;
        }
        QString reading;
        use.dictionary->match(word, 0, &reading);
        return reading;
    }

    QTemporaryDir dir;
    QString path = dir.filePath(ReadingDictionary::FileName);
    ReadingDictionaryCache cache;
};

TEST_F(ReadingDictionaryCacheTest, ReadsTheFileAgainOnlyWhenItHasChanged)
{
    EXPECT_TRUE(cache.get(path, true).dictionary->isEmpty()) << "no file yet";
    write("東町\tひがしまち\n");
    EXPECT_EQ(readingOf(QStringLiteral("東町")), QStringLiteral("ひがしまち"));
    const ReadingDictionary *loaded = cache.get(path, true).dictionary.get();
    EXPECT_EQ(cache.get(path, true).dictionary.get(), loaded) << "the same file: not read again";

    // The same size and time: taken for the same file, so not read.
    write("東町\tとうちょう\n", true);
    EXPECT_EQ(readingOf(QStringLiteral("東町")), QStringLiteral("ひがしまち"));
    // Another size: read.
    write("東町\tあずま\n", true);
    EXPECT_EQ(readingOf(QStringLiteral("東町")), QStringLiteral("あずま"));
    // The same size, another time of change: read.
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    write("東町\tひがしまち\n");
    const struct timespec later[2] = {st.st_atim, {st.st_mtim.tv_sec + 2, st.st_mtim.tv_nsec}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), later, 0), 0);
    EXPECT_EQ(readingOf(QStringLiteral("東町")), QStringLiteral("ひがしまち"));

    // Another folder's file.
    const QString other = dir.filePath(QStringLiteral("other.txt"));
    QFile f(other);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("東町\tとうちょう\n");
    f.close();
    QString reading;
    cache.get(other, true).dictionary->match(QStringLiteral("東町"), 0, &reading);
    EXPECT_EQ(reading, QStringLiteral("とうちょう"));
    QFile::remove(path);
    EXPECT_TRUE(cache.get(path, true).dictionary->isEmpty()) << "removed";
}

TEST_F(ReadingDictionaryCacheTest, AFileNotUsedIsToldOnceForEachVersion)
{
    write(QByteArray(ReadingDictionary::MaxFileBytes, '#') + "\n東町\tひがしまち\n");
    QString unused;
    EXPECT_TRUE(readingOf(QStringLiteral("東町"), false, &unused).isEmpty()) << "too big: not used";
    EXPECT_TRUE(unused.isEmpty()) << "read ahead, not told";
    readingOf(QStringLiteral("東町"), true, &unused);
    EXPECT_EQ(unused, RegularFile::describe(RegularFile::Failure::TooBig, 0, ReadingDictionary::MaxFileBytes));
    EXPECT_TRUE(unused.contains(QStringLiteral("1048576"))) << unused.toStdString();
    readingOf(QStringLiteral("東町"), true, &unused);
    EXPECT_TRUE(unused.isEmpty()) << "told once";

    write(QByteArray(ReadingDictionary::MaxFileBytes + 10, '#'));
    readingOf(QStringLiteral("東町"), true, &unused);
    EXPECT_FALSE(unused.isEmpty()) << "changed, still too big: told again";
    write("東町\tひがしまち\n");
    EXPECT_EQ(readingOf(QStringLiteral("東町"), true, &unused), QStringLiteral("ひがしまち"));
    EXPECT_TRUE(unused.isEmpty());

    // Of the wrong kind: told; missing or empty: no dictionary, nothing to tell.
    for (const test::HostileKind kind : test::HostileKinds) {
        SCOPED_TRACE(test::hostileKindName(kind));
        QTemporaryDir other;
        const QString at = other.filePath(ReadingDictionary::FileName);
        ASSERT_TRUE(test::makeHostileFile(at, kind));
        const ReadingDictionaryCache::Use use = cache.get(at, true);
        EXPECT_TRUE(use.dictionary->isEmpty());
        EXPECT_EQ(use.unusedBecause.isEmpty(), kind == test::HostileKind::Empty) << use.unusedBecause.toStdString();
        EXPECT_TRUE(cache.get(at, true).unusedBecause.isEmpty()) << "told once";
    }
    EXPECT_TRUE(cache.get(dir.filePath(QStringLiteral("none/yomi.txt")), true).unusedBecause.isEmpty());
}

TEST(SpeechText, KeepsOnlyWhatTheVoiceReads)
{
    EXPECT_EQ(speechtext::sanitizeReading(QStringLiteral("「つぎ」〜ーバス ー 3ヶしょ※")),
              QStringLiteral("つぎ バス かしょ"))
        << "digits are read before, never passed on";
    EXPECT_EQ(speechtext::normalize(QStringLiteral("ＡＢＣ１２ｶﾞ")), QStringLiteral("ABC12ガ"));
}

} // namespace
} // namespace mireka
