#pragma once

#include "sound/mecabreader.h"

#include <QString>

#include <vector>

namespace mireka {

// The readings a Japanese reader gives the words of a place name where the
// word reader reads them as words of their own or of a Chinese compound: a
// bridge, island or temple after the name it belongs to is voiced (rendaku:
// 橋 ばし, not きょう; 島 じま, 寺 じ); 上 and 下 after a place are its upper
// and lower side (かみ, した; not のぼる, か), and at its start its upper and
// lower part (かみ, しも; not うえ, した); 町 after a Chinese word is ちょう; the
// kanji of a temple's name are read the Chinese way. Each rule is a row of
// a table; the rules apply to what the word reader read, so a reading
// dictionary still wins over them.
class PlaceNameRules
{
public:
    // Where a suffix takes the rule's reading: after any name, or only
    // after a word read in the Chinese way (中央 ちゅうおう, whose kanji
    // are read by their on readings).
    enum class When : unsigned char {
        AfterName,
        AfterChineseReading
    };
    struct Rule {
        const char16_t *suffix; // the word as the word reader cuts it
        const char16_t *reading; // in hiragana
        When when;
        // Where the rule was measured: the share of names read right that
        // end in the suffix, before and after, on a design list and on a
        // list held out from its making.
        const char16_t *measured;
    };
    static const std::vector<Rule> &rules();

    // False for a word no rule is about (most words: the rules are about
    // short words and unknown ones), which need not be tried.
    static bool mayApply(const MecabReader::Word &word);

    // 上 or 下 as a word of its own before a name, at the start of a place
    // name, names its upper or lower part (かみ, しも), which the word
    // reader reads as above or below (うえ, した).
    struct PrefixRule {
        const char16_t *prefix; // the word as written
        const char16_t *heard; // the word reader's reading of it, in katakana
        const char16_t *reading; // the place name's, in hiragana
        const char16_t *measured;
    };
    static const std::vector<PrefixRule> &prefixRules();
    // The reading of words[k] when it is such a prefix; empty otherwise.
    static QString prefixReading(const std::vector<MecabReader::Word> &words, size_t k);

    // The name of a temple or a high school is Chinese: two or more kanji
    // before 寺 or 高校 that the word reader reads as words of one kanji each
    // (宝 福 寺: たから ふく てら) or not at all are read by their on
    // readings (ほうふくじ). One kanji alone is a word (東高校 ひがし).
    struct ChineseName {
        const char16_t *suffix;
        const char16_t *measured;
    };
    static const std::vector<ChineseName> &chineseNames();
    // The on readings of words[k] when it is such a word before one of
    // chineseNames; empty otherwise.
    static QString chineseReading(const std::vector<MecabReader::Word> &words, size_t k);

    // The reading of words[k] when it is a place-name suffix after a name;
    // empty when no rule applies.
    static QString suffixReading(const std::vector<MecabReader::Word> &words, size_t k);
};

} // namespace mireka
