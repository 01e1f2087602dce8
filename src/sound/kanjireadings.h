#pragma once

#include <QString>

namespace mireka {

// The readings of a single kanji as kanjidic gives them, for a kanji that
// no word of any dictionary holds (臨, 郵, 交 on their own): the reader
// then reads it by its usual reading rather than not at all. The table is
// made from kanjidic when the program is built, so nothing is loaded.
class KanjiReadings
{
public:
    // The kanji's on reading (its Chinese reading, the usual one inside a
    // word of several kanji) in hiragana, or its kun reading when it has
    // none; empty for a character kanjidic does not hold.
    static QString usualReading(char32_t kanji);
    static QString onReading(char32_t kanji);
    static QString kunReading(char32_t kanji);
};

} // namespace mireka
