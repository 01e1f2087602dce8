#include "sound/kanaconverter.h"

#include "sound/latinletters.h"
#include "sound/mecabreader.h"
#include "sound/numberreader.h"
#include "sound/readingdictionary.h"
#include "sound/speechtext.h"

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
    QString reading;
    QString run; // text for the word reader
    const auto endRun = [&]() {
        reading += readWords(run);
        run.clear();
    };
    qsizetype i = 0;
    while (i < normal.size()) {
        QString fixed;
        qsizetype length = dictionary.match(normal, i, &fixed);
        if (length == 0) {
            length = commonDictionary().match(normal, i, &fixed);
        }
        if (length == 0) {
            length = NumberReader::match(normal, i, &fixed);
        }
        if (length == 0) {
            length = LatinLetters::match(normal, i, &fixed);
            // A building named by a letter (A棟), which the word reader,
            // seeing 棟 alone, would read むね.
            if (length > 0 && i + length < normal.size() && normal[i + length] == QChar(u'棟')) {
                fixed += QStringLiteral("とう");
                ++length;
            }
        }
        if (length > 0) {
            endRun();
            reading += fixed;
            i += length;
            continue;
        }
        run += normal[i];
        ++i;
    }
    endRun();
    return sanitizeReading(reading);
}

// Kana words keep their writing (katakana stays katakana) but take the
// particle's sound; words with kanji take the dictionary's reading; a ヶ that
// no word of the dictionary holds is the が of a place name.
QString KanaConverter::readWords(const QString &run) const
{
    if (run.isEmpty()) {
        return QString();
    }
    QString out;
    const std::vector<MecabReader::Word> words = m_reader.words(run);
    // 方 after お…の or ご…の is a person (お越しの方 かた), elsewhere a way
    // (駅の方 ほう), which the dictionary does not tell apart.
    const auto isPerson = [&](size_t k) {
        if (words[k].surface != QStringLiteral("方") || k < 2 || words[k - 1].surface != QStringLiteral("の")) {
            return false;
        }
        for (size_t back = 2; back <= 3 && back <= k; ++back) {
            const QString &w = words[k - back].surface;
            if (w.startsWith(QChar(u'お')) || w.startsWith(QChar(u'ご')) || w.startsWith(QChar(u'御'))) {
                return true;
            }
        }
        return false;
    };
    for (size_t k = 0; k < words.size(); ++k) {
        const MecabReader::Word &word = words[k];
        if (isPerson(k)) {
            out += QStringLiteral("かた");
        } else if (word.surface == QStringLiteral("ヶ")) {
            out += QStringLiteral("が");
        } else if (hasKanjiOrKe(word.surface)) {
            out += word.kana.isEmpty() ? word.surface : toHiragana(word.kana);
        } else {
            QString kana = word.surface;
            if (!word.kana.isEmpty() && !kana.isEmpty()) {
                const QChar heard = word.kana.back();
                if (kana.back() == QChar(u'は') && heard == QChar(u'ワ')) {
                    kana.back() = QChar(u'わ');
                } else if (kana.back() == QChar(u'へ') && heard == QChar(u'エ')) {
                    kana.back() = QChar(u'え');
                }
            }
            out += kana;
        }
    }
    return out;
}

} // namespace mireka
