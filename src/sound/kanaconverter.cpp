#include "sound/kanaconverter.h"

#include "sound/latinletters.h"
#include "sound/mecabreader.h"
#include "sound/numberreader.h"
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
    {u"大通", u"おおどおり"}, // not だいつう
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

QString toHiragana(const QString &katakana)
{
    QString out = katakana;
    for (QChar &ch : out) {
        const char16_t c = ch.unicode();
        if (c >= 0x30A1 && c <= 0x30F6) {
            ch = QChar(char16_t(c - 0x60));
        }
    }
    return out;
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

QString KanaConverter::toKana(const QString &text, const ReadingDictionary &dictionary) const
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
    size_t next = 0;       // the next fixed place
    qsizetype read = 0;    // the text before this is read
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
                out += readWords(normal.mid(at, fixed[next].start - at));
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
        out += whole ? wordReading(words, k) : readWords(normal.mid(at, end - at));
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

QString KanaConverter::readWords(const QString &run) const
{
    QString out;
    const std::vector<MecabReader::Word> words = m_reader.words(run);
    for (size_t k = 0; k < words.size(); ++k) {
        out += wordReading(words, k);
    }
    return out;
}

// Kana words keep their writing (katakana stays katakana) but take the
// particle's sound; words with kanji take the dictionary's reading; a ヶ that
// no word of the dictionary holds is the が of a place name.
QString KanaConverter::wordReading(const std::vector<MecabReader::Word> &words, size_t k)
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
    if (word.surface == QStringLiteral("ヶ")) {
        return QStringLiteral("が");
    }
    if (hasKanjiOrKe(word.surface)) {
        return word.kana.isEmpty() ? word.surface : toHiragana(word.kana);
    }
    QString kana = word.surface;
    if (!word.kana.isEmpty() && !kana.isEmpty()) {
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
