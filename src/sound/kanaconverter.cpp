#include "sound/kanaconverter.h"

#include "sound/kanjireadings.h"
#include "sound/latinletters.h"
#include "sound/mecabreader.h"
#include "sound/numberreader.h"
#include "sound/placenamerules.h"
#include "sound/readingdictionary.h"
#include "sound/speechtext.h"

#include <algorithm>

namespace mireka {

namespace {

using namespace speechtext;

bool hasKanjiOrKe(const QString &s)
{
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar ch = s[i];
        if (ch == QChar(u'ヶ') || ch.isSurrogate() || isKanji(ch.unicode())) {
            return true;
        }
    }
    return false;
}

// Words of announcements and stop names that the word reader's dictionary
// reads wrongly wherever they stand; a route's own reading dictionary comes
// before these.
struct CommonReading {
    const char16_t *word;
    const char16_t *reading;
};
const CommonReading commonReadings[] = {
    {u"お降りの方", u"おおりのかた"}, // not おふりのほう
    {u"お降り", u"おおり"},
    {u"大通り", u"おおどおり"}, // the word reader's 大通り, not 大通 and り
    {u"大通", u"おおどおり"}, // not だいつう
    {u"入口", u"いりぐち"}, // not 代入 and 口
    {u"八幡神社", u"はちまんじんじゃ"},
    {u"八幡宮", u"はちまんぐう"},
};

const ReadingDictionary &commonDictionary()
{
    static const ReadingDictionary dictionary = [] {
        ReadingDictionary d;
        for (const CommonReading &r : commonReadings) {
            d.add(QString::fromUtf16(r.word), QString::fromUtf16(r.reading));
        }
        return d;
    }();
    return dictionary;
}

// A kanji numeral before ッ (or ツ) and another kanji counts in the native
// way, as in place names: 四ッ角 よつ, 三ッ沢 みつ, 一ッ橋 ひとつ.
struct NativeCount {
    char16_t numeral;
    const char16_t *reading;
};
const NativeCount nativeCounts[] = {
    {u'一', u"ひとつ"}, {u'二', u"ふたつ"}, {u'三', u"みつ"}, {u'四', u"よつ"},     {u'五', u"いつつ"},
    {u'六', u"むつ"},   {u'七', u"ななつ"}, {u'八', u"やつ"}, {u'九', u"ここのつ"},
};

// The native count of a numeral that the word reader reads as a word of
// its own before a ッ or ツ of its own and a kanji; empty elsewhere (四ツ谷
// is a word of the dictionary, read as it says).
QString nativeCount(const std::vector<MecabReader::Word> &words, size_t k)
{
    if (k + 2 >= words.size() || words[k].surface.size() != 1
        || (words[k + 1].surface != QStringLiteral("ッ") && words[k + 1].surface != QStringLiteral("ツ"))
        || !isKanji(words[k + 2].surface.front().unicode())) {
        return QString();
    }
    for (const NativeCount &n : nativeCounts) {
        if (words[k].surface.front() == QChar(n.numeral)) {
            return QString::fromUtf16(n.reading);
        }
    }
    return QString();
}

// The particles は and へ sound わ and え only where they can be particles:
// after a word of the same phrase and before a word that may follow one; in
// a name written in kana (いかはま, へあーさろん) they are read as written.
bool soundsAsParticle(const std::vector<MecabReader::Word> &words, size_t k)
{
    if (words[k].part != MecabReader::Word::Part::Particle) {
        return true; // a word that ends in one (こんにちは)
    }
    if (k == 0) {
        return false;
    }
    const QString &before = words[k - 1].surface;
    if (before.size() == 1 && !before[0].isLetterOrNumber()) {
        return false; // a blank or punctuation
    }
    if (k + 1 < words.size()) {
        if (words[k + 1].part == MecabReader::Word::Part::Interjection) {
            return false;
        }
    }
    return true;
}

// A word that reads a の it does not write (湯前 ゆのまえ), right after a
// written の: the name of the dictionary is not what is meant there.
bool readsAnUnwrittenNo(const std::vector<MecabReader::Word> &words, size_t k)
{
    if (k == 0 || (words[k - 1].surface != QStringLiteral("の") && words[k - 1].surface != QStringLiteral("ノ"))) {
        return false;
    }
    const QString &w = words[k].surface;
    static const QString writtenNo = QStringLiteral("のノ之乃野埜");
    for (const QChar ch : w) {
        if (writtenNo.contains(ch)) {
            return false;
        }
    }
    return words[k].kana.contains(QChar(u'ノ'));
}

} // namespace

KanaConverter::KanaConverter(const MecabReader &reader)
    : m_reader(reader)
{
}

QString KanaConverter::toKana(const QString &text) const
{
    return toKana(text, ReadingDictionary());
}

QString KanaConverter::toKana(const QString &text, const ReadingDictionary &dictionary, QStringList *guessed) const
{
    const QString normal = normalize(text);

    // The places with a reading of their own.
    struct Fixed {
        qsizetype start;
        qsizetype end;
        QString reading;
    };
    std::vector<Fixed> fixed;
    for (qsizetype i = 0; i < normal.size();) {
        QString reading;
        qsizetype length = dictionary.match(normal, i, &reading);
        if (length == 0) {
            length = commonDictionary().match(normal, i, &reading);
        }
        if (length == 0) {
            length = NumberReader::match(normal, i, &reading);
        }
        if (length == 0) {
            length = LatinLetters::match(normal, i, &reading);
            // A building named by a letter (A棟).
            if (length > 0 && i + length < normal.size() && normal[i + length] == QChar(u'棟')) {
                reading += QStringLiteral("とう");
                ++length;
            }
        }
        if (length > 0) {
            fixed.push_back(Fixed{i, i + length, reading});
            i += length;
        } else {
            ++i;
        }
    }

    // The word reader reads the whole text, so that each word is read in its
    // context (A1出口 でぐち, not the name いでぐち; NHKは わ); the words inside
    // a fixed place give way to its reading, and the rest of a word that a
    // fixed place cuts is read on its own.
    const std::vector<MecabReader::Word> words = m_reader.words(normal);
    QString out;
    size_t next = 0; // the next fixed place
    qsizetype read = 0; // the text before this is read
    for (size_t k = 0; k < words.size(); ++k) {
        const qsizetype start = words[k].position;
        const qsizetype end = start + words[k].surface.size();
        if (end <= read) {
            continue;
        }
        qsizetype at = std::max(start, read);
        bool whole = at == start;
        while (next < fixed.size() && fixed[next].start < end) {
            if (fixed[next].start > at) {
                out += readWords(normal.mid(at, fixed[next].start - at), guessed);
            }
            out += fixed[next].reading;
            at = std::max(at, fixed[next].end);
            whole = false;
            ++next;
        }
        read = std::max(read, at);
        if (at >= end) {
            continue;
        }
        out += whole ? wordReading(words, k, guessed) : readWords(normal.mid(at, end - at), guessed);
        read = end;
    }
    // Without the word reader (its dictionary missing) the text between the
    // fixed places stays as written, so that its kana are still spoken.
    for (; next < fixed.size(); ++next) {
        if (words.empty()) {
            out += normal.mid(read, fixed[next].start - read);
            read = fixed[next].end;
        }
        out += fixed[next].reading;
    }
    if (words.empty()) {
        out += normal.mid(read);
    }
    return sanitizeReading(out);
}

QString KanaConverter::readWords(const QString &run, QStringList *guessed) const
{
    QString out;
    const std::vector<MecabReader::Word> words = m_reader.words(run);
    for (size_t k = 0; k < words.size(); ++k) {
        out += wordReading(words, k, guessed);
    }
    return out;
}

// Each character on its own: a kanji as the word reader reads it alone
// (前 まえ, 橋 はし), else by its usual reading, 々 as the kanji before it;
// kana as written.
QString KanaConverter::readByCharacters(const QString &word, QStringList *guessed) const
{
    QString out;
    QString last; // the reading of the kanji before
    bool byKanji = false;
    for (qsizetype i = 0; i < word.size(); ++i) {
        const bool pair = word[i].isHighSurrogate() && i + 1 < word.size();
        const QString ch = word.mid(i, pair ? 2 : 1);
        const char32_t c = pair ? QChar::surrogateToUcs4(word[i], word[i + 1]) : word[i].unicode();
        i += pair ? 1 : 0;
        if (!isKanji(c)) {
            out += ch;
            last.clear();
            continue;
        }
        if (c == U'々' && !last.isEmpty()) {
            out += last;
            continue;
        }
        const std::vector<MecabReader::Word> alone = m_reader.words(ch);
        if (alone.size() == 1 && !alone[0].kana.isEmpty()) {
            last = toHiragana(alone[0].kana);
        } else {
            last = KanjiReadings::usualReading(c);
            byKanji = byKanji || !last.isEmpty();
        }
        out += last.isEmpty() ? ch : last;
    }
    if (byKanji && guessed) {
        guessed->append(word);
    }
    return out;
}

// Kana words keep their writing (katakana stays katakana) but take the
// particle's sound; words with kanji take the dictionary's reading; a ヶ that
// no word of the dictionary holds is the が of a place name.
QString KanaConverter::wordReading(const std::vector<MecabReader::Word> &words, size_t k, QStringList *guessed) const
{
    const MecabReader::Word &word = words[k];
    // 方 after お…の or ご…の is a person (お越しの方 かた), elsewhere a way
    // (駅の方 ほう), which the dictionary does not tell apart.
    if (word.surface == QStringLiteral("方") && k >= 2 && words[k - 1].surface == QStringLiteral("の")) {
        for (size_t back = 2; back <= 3 && back <= k; ++back) {
            const QString &w = words[k - back].surface;
            if (w.startsWith(QChar(u'お')) || w.startsWith(QChar(u'ご')) || w.startsWith(QChar(u'御'))) {
                return QStringLiteral("かた");
            }
        }
    }
    if (const QString count = nativeCount(words, k); !count.isEmpty()) {
        return count;
    }
    if (k >= 1 && !nativeCount(words, k - 1).isEmpty()) {
        return QString(); // the ッ of the count
    }
    // 々 that the word reader leaves on its own repeats the kanji before it.
    if (word.surface == QStringLiteral("々") && k > 0 && !words[k - 1].surface.isEmpty()
        && isKanji(words[k - 1].surface.back().unicode())) {
        return words[k - 1].surface.size() == 1 ? wordReading(words, k - 1, nullptr)
                                                : readByCharacters(words[k - 1].surface.right(1), nullptr);
    }
    if (word.surface == QStringLiteral("ヶ")) {
        return QStringLiteral("が");
    }
    if (PlaceNameRules::mayApply(word)) {
        if (const QString suffix = PlaceNameRules::suffixReading(words, k); !suffix.isEmpty()) {
            return suffix;
        }
        if (const QString prefix = PlaceNameRules::prefixReading(words, k); !prefix.isEmpty()) {
            return prefix;
        }
        if (const QString chinese = PlaceNameRules::chineseReading(words, k); !chinese.isEmpty()) {
            return chinese;
        }
    }
    if (hasKanjiOrKe(word.surface)) {
        if (word.kana.isEmpty() || readsAnUnwrittenNo(words, k)) {
            return readByCharacters(word.surface, guessed);
        }
        return toHiragana(word.kana);
    }
    QString kana = word.surface;
    if (!word.kana.isEmpty() && !kana.isEmpty() && soundsAsParticle(words, k)) {
        const QChar heard = word.kana.back();
        if (kana.back() == QChar(u'は') && heard == QChar(u'ワ')) {
            kana.back() = QChar(u'わ');
        } else if (kana.back() == QChar(u'へ') && heard == QChar(u'エ')) {
            kana.back() = QChar(u'え');
        }
    }
    return kana;
}

} // namespace mireka
