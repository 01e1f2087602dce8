#include "sound/placenamerules.h"

#include "sound/kanjireadings.h"
#include "sound/speechtext.h"

#include <algorithm>

namespace mireka {

namespace {

using speechtext::isKanji;

// A word that can be a name for a suffix to follow: one with kanji, or a
// name written in katakana; not a particle, number, blank or punctuation.
bool isName(const MecabReader::Word &word)
{
    if (word.surface.isEmpty() || word.part == MecabReader::Word::Part::Particle) {
        return false;
    }
    const QChar last = word.surface.back();
    const char16_t c = last.unicode();
    return isKanji(c) || last.isLowSurrogate() || (c >= 0x30A1 && c <= 0x30FA) || c == 0x30FC;
}

// A word of two or more kanji read as the on readings of its kanji, one
// after another: a word of Chinese origin.
bool readsTheChineseWay(const MecabReader::Word &word)
{
    if (word.surface.size() < 2 || word.kana.isEmpty()) {
        return false;
    }
    QString on;
    for (const QChar ch : word.surface) {
        if (!isKanji(ch.unicode())) {
            return false;
        }
        on += KanjiReadings::onReading(ch.unicode());
    }
    return on == speechtext::toHiragana(word.kana);
}

} // namespace

// Each row was measured on real stop names with their operators' readings,
// split in two: the rules were made on one half ("design") and tried on the
// other ("held out"); the figure is how many more names of each half the row
// reads right (each half 2,675 names), then the word reader's own reading.
const std::vector<PlaceNameRules::Rule> &PlaceNameRules::rules()
{
    static const std::vector<Rule> table = {
        {u"橋", u"ばし", When::AfterName, u"design +38, held out +37 (橋 きょう)"},
        {u"島", u"じま", When::AfterName, u"design +1, held out 0 (島 とう)"},
        {u"寺", u"じ", When::AfterName, u"design +3, held out +3 (寺 てら)"},
        {u"下", u"した", When::AfterName, u"design +3, held out +3 (下 か)"},
        {u"上", u"かみ", When::AfterName, u"design +4, held out +2 (上 のぼる, じょう)"},
        {u"町", u"ちょう", When::AfterChineseReading, u"design +7, held out +11 (町 まち)"},
    };
    return table;
}

const std::vector<PlaceNameRules::PrefixRule> &PlaceNameRules::prefixRules()
{
    static const std::vector<PrefixRule> table = {
        {u"上", u"ウエ", u"かみ", u"design +11, held out +13"},
        {u"下", u"シタ", u"しも", u"design +6, held out +3"},
    };
    return table;
}

bool PlaceNameRules::mayApply(const MecabReader::Word &word)
{
    static const qsizetype longest = [] {
        qsizetype n = 1; // a loose kanji before a temple
        for (const Rule &r : rules()) {
            n = std::max(n, QStringView(r.suffix).size());
        }
        for (const PrefixRule &r : prefixRules()) {
            n = std::max(n, QStringView(r.prefix).size());
        }
        return n;
    }();
    return word.kana.isEmpty() || word.surface.size() <= longest;
}

QString PlaceNameRules::prefixReading(const std::vector<MecabReader::Word> &words, size_t k)
{
    if ((k > 0 && isName(words[k - 1])) || k + 1 >= words.size() || !isName(words[k + 1])) {
        return QString();
    }
    for (const PrefixRule &rule : prefixRules()) {
        if (QStringView(words[k].surface) == QStringView(rule.prefix)
            && QStringView(words[k].kana) == QStringView(rule.heard)) {
            return QString::fromUtf16(rule.reading);
        }
    }
    return QString();
}

const std::vector<PlaceNameRules::ChineseName> &PlaceNameRules::chineseNames()
{
    static const std::vector<ChineseName> table = {
        {u"寺", u"design +3, held out +1 (each kanji read alone)"},
        {u"高校", u"design +7, held out +2 (each kanji read alone)"},
    };
    return table;
}

namespace {

// A word of kanji that the word reader reads as a word of one kanji, or
// does not know.
bool isLooseKanji(const MecabReader::Word &word)
{
    if (word.surface.isEmpty() || (word.surface.size() > 1 && !word.kana.isEmpty())) {
        return false;
    }
    for (const QChar ch : word.surface) {
        if (!isKanji(ch.unicode())) {
            return false;
        }
    }
    return true;
}

} // namespace

QString PlaceNameRules::chineseReading(const std::vector<MecabReader::Word> &words, size_t k)
{
    constexpr size_t MaxLooseWords = 3;
    if (!isLooseKanji(words[k])) {
        return QString();
    }
    for (size_t j = k + 1; j < words.size() && j <= k + MaxLooseWords; ++j) {
        for (const ChineseName &name : chineseNames()) {
            if (QStringView(words[j].surface) == QStringView(name.suffix)) {
                // A name of one kanji (東 高校) is a word of its own, read as such.
                qsizetype kanji = 0;
                for (size_t i = k; i < j; ++i) {
                    kanji += words[i].surface.size();
                }
                for (size_t i = k; i > 0 && isLooseKanji(words[i - 1]); --i) {
                    kanji += words[i - 1].surface.size();
                }
                if (kanji < 2) {
                    return QString();
                }
                QString on;
                for (const QChar ch : words[k].surface) {
                    const QString reading = KanjiReadings::onReading(ch.unicode());
                    if (reading.isEmpty()) {
                        return QString();
                    }
                    on += reading;
                }
                return on;
            }
        }
        if (!isLooseKanji(words[j])) {
            break;
        }
    }
    return QString();
}

QString PlaceNameRules::suffixReading(const std::vector<MecabReader::Word> &words, size_t k)
{
    if (k == 0 || !isName(words[k - 1])) {
        return QString();
    }
    for (const Rule &rule : rules()) {
        if (QStringView(words[k].surface) != QStringView(rule.suffix)) {
            continue;
        }
        if (rule.when == When::AfterChineseReading && !readsTheChineseWay(words[k - 1])) {
            continue;
        }
        return QString::fromUtf16(rule.reading);
    }
    return QString();
}

} // namespace mireka
