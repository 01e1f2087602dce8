#pragma once

namespace mireka::kanjireadingtable {

// The usual readings of kanji, generated at build time from kanjidic
// (cmake/kanjireadingtable.py): for each kanji, by code point, where its
// first on reading and its first kun reading start in text (0: none), each
// in hiragana and ended by a zero.
struct Row {
    char32_t kanji;
    unsigned short on;
    unsigned short kun;
};

extern const char16_t text[];
extern const Row rows[];
extern const int rowCount;

} // namespace mireka::kanjireadingtable
