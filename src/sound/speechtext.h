#pragma once

#include <QString>

namespace mireka::speechtext {

// The character rules of the text that goes to the speech engine: which
// characters are kanji, kana and so on, and the normal form that every text
// (announcements and reading-dictionary entries alike) is brought into
// before it is read.

// The longest text of one announcement that is spoken, in characters
// (UTF-16 code units) of the text as written; the rest is not spoken.
// Synthesis runs ahead of the voice, so this bounds the memory and time
// that a single row can take.
constexpr int kMaxSpokenCharacters = 1000;

bool isKanji(char32_t c);
bool isHiragana(char32_t c);
// Katakana including the long-vowel mark ー.
bool isKatakana(char32_t c);
// The katakana of text (ァ to ヶ) as hiragana; anything else as it is.
QString toHiragana(const QString &text);

// Compatibility forms folded (NFKC: ① to 1, full-width letters and digits to
// ASCII, half-width katakana to full width), variant kanji replaced by their
// common form (髙 to 高, 﨑 to 崎 ...), control characters turned into
// blanks, and the ヶ of place names marked (markSmallKe). Announcements and
// reading-dictionary entries alike pass through it first.
QString normalize(const QString &text);

// ヶ, ケ and ヵ between two kanji are the ヶ of place names (鶴ヶ島, 星ケ丘):
// all become ヶ, which the readers read が unless a dictionary word says
// otherwise (三ヶ日 みっかび).
void markSmallKe(QString &text);

// The last pass over the reading: only kana and the sentence punctuation
// 、 and 。 stay, so that the Japanese voice never spells or switches
// language; ・ becomes a pause 、, ! and ? a 。, a small ヶ/ヵ the kana か, a
// ー with no kana before it is dropped, and anything else (a kanji left
// unread, letters, digits, symbols) becomes a blank.
QString sanitizeReading(const QString &reading);

} // namespace mireka::speechtext
