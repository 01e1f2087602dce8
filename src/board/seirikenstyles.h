#pragma once

#include "settings/settings.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace mireka {

// The twelve ticket-number (整理券番号) numbering styles and the texts they put
// on the board's labels. Pure text rules, no window: SeirikenNumSet applies
// them to the labels, the options dialog lists them in Combo2.

// Which face label 1 is given.
enum class SeirikenFont {
    Numeral, // the numeral face "Vel_NumC1"
    PGothic, // "ＭＳ Ｐゴシック", for the words of styles 2 and above
};

inline constexpr int SeirikenStyleCount = 12;

// One numbering style, a row of the style table.
struct SeirikenStyle {
    const char16_t *listPiece; // Combo2 text before the last number
    int lastNumber; // number shown by label 30
    const char16_t *label1Word; // nullptr: label 1 shows a number too
};

// The style table, indexed by TicketNumberStyle (0..11).
const std::array<SeirikenStyle, SeirikenStyleCount> &seirikenStyles();

// Combo2's items in list order: "1,2,3... 30 （既定の表示）", "0,1,2... 29", ...
QStringList seirikenStyleListTexts();

// A ticket number as the labels show it: decimal, at least two digits when
// zeroPad, every character in its full-width form (7 -> "７", padded "０７").
QString seirikenNumberText(int number, bool zeroPad);

// What SeirikenNumSet does for one style: label 1's face, and the text of
// each label 1..30 it writes (std::nullopt: that label is left as it is).
struct SeirikenLayout {
    SeirikenFont label1Font = SeirikenFont::Numeral;
    std::array<std::optional<QString>, FareCellCount + 1> texts; // [0] unused
};

// Any style value is accepted: below 0 only resets label 1's face; above 11
// gives label 1 the P-Gothic face and an empty text and leaves the rest.
SeirikenLayout seirikenLayout(int style, bool zeroPad);

} // namespace mireka
