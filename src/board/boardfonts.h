#pragma once

#include "board/seirikenstyles.h"

#include <QFont>
#include <QString>

namespace mireka {

// The faces the board's labels ask for, with the installed faces that stand
// in for them. "Vel_NumC1" and "ＭＳ Ｐゴシック" are named first, so a system
// that has them uses them; otherwise the explicit substitutes follow
// (QFont::setFamilies), chosen from Debian's IPA fonts, which carry the
// full-width digits the labels show.

inline constexpr char16_t NumeralFaceName[] = u"Vel_NumC1";
inline constexpr char16_t PGothicFaceName[] = u"ＭＳ Ｐゴシック";

// The labels' face is 12 pt at the board's 96 dpi: 16 px, whatever the
// screen's own resolution (the board is laid out in pixels).
inline constexpr int SeirikenFontPixels = 16;

// The family list for a face name: the name itself, then its substitutes.
// The proportional IPA P Gothic stands in for the numeral face: its
// full-width digits sit close together like the printed numbers of a board.
QStringList boardFontFamilies(const QString &faceName);

// faceName at the labels' size, bold, with its substitutes.
QFont seirikenFont(SeirikenFont face);

} // namespace mireka
