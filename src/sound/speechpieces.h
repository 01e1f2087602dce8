#pragma once

#include <QString>
#include <QStringList>

namespace mireka::speechpieces {

// How an announcement is cut for synthesis: the text is bounded first
// (speechtext::kMaxSpokenCharacters), and its reading is synthesised piece
// by piece, each piece played as soon as it is made. So the first words
// sound after one short piece has been synthesised, and a cancel stops the
// synthesis within one piece.

// The longest piece, in characters of the reading.
constexpr int kMaxPieceCharacters = 80;

// The part of text that is spoken: its first kMaxSpokenCharacters
// characters, a surrogate pair never cut in two.
QString spokenPart(const QString &text);

// reading cut after each sentence end (。！？ and line breaks); a longer
// stretch is cut after its last clause mark (、，) or blank within maxLength,
// or at maxLength when it has none. Pieces are trimmed; those with nothing
// to read (no letter or digit) are dropped.
QStringList split(const QString &reading, int maxLength = kMaxPieceCharacters);

} // namespace mireka::speechpieces
