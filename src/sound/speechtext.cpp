/*
 * Brings text into one normal form before it is read, and cuts the finished reading down to what
 * the voice takes. The first pass works on whole code points and ends by marking the ヶ of place
 * names; the last goes by UTF-16 units, since what it keeps lies in the basic plane. No state is
 * shared but a constant table.
 */
#include "sound/speechtext.h"

#include <QList>

namespace mireka::speechtext {

namespace {

// Kanji that appear in place names in a rarer variant, with the common form
// that the dictionaries know.
struct Variant {
    char32_t from;
    char32_t to;
};
// U+FA11 and U+FA14 have no decomposition in Unicode, so NFKC leaves them and they must be listed
// here.
const Variant variants[] = {
    {U'髙', U'高'},     {U'\uFA11', U'崎'}, // 﨑
    {U'德', U'徳'},     {U'濵', U'浜'},     {U'瀨', U'瀬'}, {U'栁', U'柳'}, {U'\U00020BB7', U'吉'}, // 𠮷
    {U'\uFA14', U'欅'}, // 﨔
    {U'彅', U'薙'},     {U'繫', U'繋'},     {U'鷗', U'鴎'}, {U'屛', U'屏'}, {U'蓜', U'配'},         {U'睆', U'皖'},
};

// Returns 0 for a character that is not in the table.
char32_t variantOf(char32_t c)
{
    for (const Variant &v : variants) {
        if (v.from == c) {
            return v.to;
        }
    }
    return 0;
}

// Leaves out ー, which sanitizeReading must judge by what stands before it.
bool isKanaForVoice(char32_t c)
{
    return isHiragana(c) || (c >= 0x30A1 && c <= 0x30FA);
}

} // namespace

bool isKanji(char32_t c)
{
    // The last two are 々 and 〆, which stand among kanji in names and so count as neighbours of a
    // ヶ.
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF)
        || (c >= 0x20000 && c <= 0x3FFFF) || c == 0x3005 || c == 0x3006;
}

bool isHiragana(char32_t c)
{
    return c >= 0x3041 && c <= 0x3096;
}

bool isKatakana(char32_t c)
{
    return (c >= 0x30A1 && c <= 0x30FA) || c == 0x30FC || (c >= 0x31F0 && c <= 0x31FF);
}

QString toHiragana(const QString &text)
{
    QString out = text;
    for (QChar &ch : out) {
        const char16_t c = ch.unicode();
        // The two kana blocks run parallel, 0x60 apart: ァ 0x30A1 becomes ぁ 0x3041. The range stops
        // at ヶ because ヷ to ヺ have no hiragana partner.
        if (c >= 0x30A1 && c <= 0x30F6) {
            ch = QChar(char16_t(c - 0x60));
        }
    }
    return out;
}

QString normalize(const QString &text)
{
    const QList<uint> folded = text.normalized(QString::NormalizationForm_KC).toUcs4();
    QString out;
    out.reserve(folded.size());
    for (uint u : folded) {
        char32_t c = char32_t(u);
        if (const char32_t v = variantOf(c)) {
            c = v;
        }
        if (c < U' ' || (c >= 0x7F && c < 0xA0)) {
            c = U' ';
        }
        out += QString::fromUcs4(&c, 1);
    }
    // Must follow the folding: a half-width ｹ is recognised only once it has become ケ.
    markSmallKe(out);
    return out;
}

void markSmallKe(QString &text)
{
    const auto before = [&](qsizetype i) -> char32_t {
        if (text[i - 1].isLowSurrogate() && i >= 2) {
            return QChar::surrogateToUcs4(text[i - 2], text[i - 1]);
        }
        return text[i - 1].unicode();
    };
    const auto after = [&](qsizetype i) -> char32_t {
        if (text[i + 1].isHighSurrogate() && i + 2 < text.size()) {
            return QChar::surrogateToUcs4(text[i + 1], text[i + 2]);
        }
        return text[i + 1].unicode();
    };
    // The bounds give each position looked at a neighbour on both sides; texts under three units
    // are left alone. In 星ケ丘 the ケ is changed, in ケーキ it is not.
    for (qsizetype i = 1; i + 1 < text.size(); ++i) {
        const QChar c = text[i];
        if ((c == QChar(u'ヶ') || c == QChar(u'ケ') || c == QChar(u'ヵ')) && isKanji(before(i)) && isKanji(after(i))) {
            text[i] = QChar(u'ヶ');
        }
    }
}

QString sanitizeReading(const QString &reading)
{
    QString out;
    out.reserve(reading.size());
    bool afterKana = false;
    for (const QChar ch : reading) {
        const char32_t c = ch.unicode();
        // Tested before the general kana, whose range includes both and would let them through
        // unchanged.
        if (c == U'ヶ' || c == U'ヵ') {
            out += QStringLiteral("か");
            afterKana = true;
        } else if (isKanaForVoice(c)) {
            out += ch;
            afterKana = true;
        } else if (c == U'ー') {
            // The flag stays set, so a second ー after a kana is kept too.
            if (afterKana) {
                out += ch;
            }
        } else if (c == U'、' || c == U'。') {
            out += ch;
            afterKana = false;
        } else if (c == U'・') {
            out += QStringLiteral("、");
            afterKana = false;
        } else if (c == U'!' || c == U'?') {
            out += QStringLiteral("。");
            afterKana = false;
        } else {
            out += QLatin1Char(' ');
            afterKana = false;
        }
    }
    // Joins the runs of blanks left by dropped characters and trims the ends: "12のりば" gives "のりば".
    return out.simplified();
}

} // namespace mireka::speechtext
