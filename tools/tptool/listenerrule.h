#pragma once

#include <QString>

#include <span>

namespace mireka::tptool {

// How a passenger hears a reading, for comparing two readings of a name:
// what sounds the same counts as the same. Each row is one step, applied in
// order over the whole reading.
struct ListenerRule {
    enum class Kind {
        AsHiragana, // katakana sounds as its hiragana
        Dropped, // blanks and punctuation are not heard
        LongVowel, // written is heard as the vowel of the kana before it
        AfterVowel, // written after a kana of vowel is heard as heard
        SameAs, // written is heard as heard
    };
    Kind kind;
    char16_t vowel;
    char16_t written;
    char16_t heard;
    // Two writings that this row, and only this row, makes sound the same.
    const char16_t *example;
    const char16_t *sameAs;
};

// The rows: katakana = hiragana, blanks and punctuation dropped, ー = the
// vowel before it, おう = おお, えい = ええ, ぢ = じ, づ = ず.
std::span<const ListenerRule> listenerRules();

// The reading as heard under rules.
QString heardAs(const QString &reading, std::span<const ListenerRule> rules = listenerRules());

} // namespace mireka::tptool
