#pragma once

#include <QFont>

namespace mireka {

// The two system faces the control panel is drawn in, with the explicit
// substitutes the board and the stop-name display already name for them:
// "ＭＳ Ｐゴシック" (the panel's default face, the keys, Label5) falls back to
// IPAPGothic, "ＭＳ ゴシック" (the digit lists and the entry) to IPAGothic.
enum class PanelFace {
    PGothic,
    Gothic
};

// The face at a size in pixels (the panel is laid out at 96 dpi: 9 pt is
// 12 px, 12.75 pt 17 px, 14.25 pt 19 px, 15.75 pt 21 px, 8.25 pt 11 px).
QFont panelFont(PanelFace face, int pixelSize, bool bold = false);

} // namespace mireka
