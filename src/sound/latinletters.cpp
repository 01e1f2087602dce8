/*
 * Turns a run of ASCII letters into katakana by looking up each letter in a table and joining the
 * names with nothing between them.
 */
#include "sound/latinletters.h"

namespace mireka {

namespace {

// Indexed by distance from A or a, so the order must stay alphabetical: c gives 2, which is シー.
const char16_t *const letterNames[26] = {
    u"エー",   u"ビー", u"シー",     u"ディー", u"イー", u"エフ",   u"ジー", u"エイチ", u"アイ",
    u"ジェイ", u"ケー", u"エル",     u"エム",   u"エヌ", u"オー",   u"ピー", u"キュー", u"アール",
    u"エス",   u"ティー", u"ユー", u"ブイ",   u"ダブリュー", u"エックス", u"ワイ", u"ゼット",
};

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
        const QString name = nameOf(text[end]);
        if (name.isEmpty()) {
            break;
        }
        spoken += name;
        ++end;
    }
    // Without a letter at pos, *reading keeps what it held and the result is 0.
    if (end > pos && reading) {
        *reading = spoken;
    }
    return end - pos;
}

} // namespace mireka
