/*
 * Rewrites a kana reading as it sounds, so that spellings such as こう and こー come out equal.
 * heardAs() normalises the text and passes it through the given rules in turn, each working on the
 * whole result of the one before. apply() carries out a single rule, asking the vowel table where
 * the preceding sound decides.
 */
#include "listenerrule.h"

namespace mireka::tptool {

namespace {

using Kind = ListenerRule::Kind;

// Order matters: the later rules and the vowel table know only hiragana, so katakana is converted
// first. The last two columns are an example before and after the rule; apply() does not read
// them.
const ListenerRule rules[] = {
    {Kind::AsHiragana, 0, 0, 0, u"カワ", u"かわ"},
    {Kind::Dropped, 0, 0, 0, u"えき まえ・ひがし(きた)", u"えきまえひがしきた"},
    {Kind::LongVowel, 0, u'ー', 0, u"ばすたーみなる", u"ばすたあみなる"},
    {Kind::AfterVowel, u'お', u'う', u'お', u"とうきょう", u"とおきょお"},
    {Kind::AfterVowel, u'え', u'い', u'え', u"けいさつ", u"けえさつ"},
    {Kind::SameAs, 0, u'ぢ', u'じ', u"はなぢ", u"はなじ"},
    {Kind::SameAs, 0, u'づ', u'ず', u"みかづき", u"みかずき"},
};

// The vowel each hiragana ends in; ん and っ end in none.
struct VowelRow {
    char16_t vowel;
    const char16_t *kana;
};
const VowelRow vowels[] = {
    {u'あ', u"あかさたなはまやらわがざだばぱぁゃゎゕ"}, {u'い', u"いきしちにひみりぎじぢびぴぃゐ"},
    {u'う', u"うくすつぬふむゆるぐずづぶぷぅゅゔ"},     {u'え', u"えけせてねへめれげぜでべぺぇゑゖ"},
    {u'お', u"おこそとのほもよろをごぞどぼぽぉょ"},
};

char16_t vowelOf(QChar kana)
{
    for (const VowelRow &row : vowels) {
        for (const char16_t *k = row.kana; *k; ++k) {
            if (*k == kana.unicode()) {
                return row.vowel;
            }
        }
    }
    return 0;
}

QString apply(const ListenerRule &rule, const QString &in)
{
    QString out;
    out.reserve(in.size());
    for (const QChar ch : in) {
        const char16_t c = ch.unicode();
        switch (rule.kind) {
        case Kind::AsHiragana:
            // カ U+30AB less 0x60 is か U+304B; ー U+30FC lies outside the range and stays for
            // LongVowel.
            out += (c >= 0x30A1 && c <= 0x30F6) ? QChar(char16_t(c - 0x60)) : ch;
            break;
        case Kind::Dropped:
            if (ch.isLetterOrNumber()) {
                out += ch;
            }
            break;
        case Kind::LongVowel:
            if (c != rule.written) {
                // The vowel comes from the output so far, so すーー gives すうう. A mark at the start or
                // after ん is dropped.
                out += ch;
            } else if (const char16_t v = out.isEmpty() ? 0 : vowelOf(out.back())) {
                out += QChar(v);
            }
            break;
        case Kind::AfterVowel:
            // Replaced kana count as the preceding sound too: おうう becomes おおお.
            out += (c == rule.written && !out.isEmpty() && vowelOf(out.back()) == rule.vowel) ? QChar(rule.heard) : ch;
            break;
        case Kind::SameAs:
            out += c == rule.written ? QChar(rule.heard) : ch;
            break;
        }
    }
    return out;
}

} // namespace

std::span<const ListenerRule> listenerRules()
{
    return rules;
}

QString heardAs(const QString &reading, std::span<const ListenerRule> rules)
{
    // Half-width katakana and the like in their usual form first.
    QString heard = reading.normalized(QString::NormalizationForm_KC);
    for (const ListenerRule &rule : rules) {
        heard = apply(rule, heard);
    }
    return heard;
}

} // namespace mireka::tptool
