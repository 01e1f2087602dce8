#include "sound/latinletters.h"

#include "sound/speechtext.h"

namespace mireka {

namespace {

const char16_t *const letterNames[26] = {
    u"エー",   u"ビー",   u"シー", u"ディー", u"イー",       u"エフ",     u"ジー", u"エイチ", u"アイ",
    u"ジェイ", u"ケー",   u"エル", u"エム",   u"エヌ",       u"オー",     u"ピー", u"キュー", u"アール",
    u"エス",   u"ティー", u"ユー", u"ブイ",   u"ダブリュー", u"エックス", u"ワイ", u"ゼット",
};

// Abbreviations of places that passengers hear said in full after the name
// of the place (熊本IC インターチェンジ), the run of letters standing alone;
// elsewhere (ICカード アイシー) and any other run is spelt letter by letter
// (JR ジェイアール).
struct Abbreviation {
    const char16_t *letters;
    const char16_t *spoken;
};
const Abbreviation abbreviations[] = {
    {u"BT", u"バスターミナル"}, {u"IC", u"インターチェンジ"}, {u"JCT", u"ジャンクション"},
    {u"SA", u"サービスエリア"}, {u"PA", u"パーキングエリア"},
};

bool isLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool isKatakana(QChar c)
{
    return c >= u'\u30A1' && c <= u'\u30FC';
}

// A character that ends the name of a place: a kanji or kana.
bool endsAName(QChar c)
{
    return speechtext::isKanji(c.unicode()) || c.isLowSurrogate() || (c >= u'\u3041' && c <= u'\u3096')
        || isKatakana(c);
}

} // namespace

QString LatinLetters::nameOf(QChar letter)
{
    const char16_t c = letter.unicode();
    if (c >= u'A' && c <= u'Z') {
        return QString::fromUtf16(letterNames[c - u'A']);
    }
    if (c >= u'a' && c <= u'z') {
        return QString::fromUtf16(letterNames[c - u'a']);
    }
    return QString();
}

qsizetype LatinLetters::match(const QString &text, qsizetype pos, QString *reading)
{
    qsizetype end = pos;
    QString spoken;
    while (end < text.size()) {
        // The & of two names of letters (B&G) is said アンド.
        if (text[end] == u'&' && end > pos && end + 1 < text.size() && isLetter(text[end + 1])) {
            spoken += QStringLiteral("アンド");
            ++end;
            continue;
        }
        const QString name = nameOf(text[end]);
        if (name.isEmpty()) {
            break;
        }
        spoken += name;
        ++end;
    }
    if (end > pos && pos > 0 && endsAName(text[pos - 1]) && (end == text.size() || !isKatakana(text[end]))) {
        const QStringView run = QStringView(text).mid(pos, end - pos);
        for (const Abbreviation &a : abbreviations) {
            if (run.compare(QStringView(a.letters), Qt::CaseSensitive) == 0) {
                spoken = QString::fromUtf16(a.spoken);
                break;
            }
        }
    }
    if (end > pos && reading) {
        *reading = spoken;
    }
    return end - pos;
}

} // namespace mireka
