#pragma once

#include "chimeitext.h"

#include <QFont>
#include <QStringList>

#include <optional>

namespace mireka {

// The two faces a stop name is printed in.
enum class ChimeiFace {
    Gothic,
    Mincho
};

// Font choice of the stop-name display: which face a piece or the prefix is
// printed in, and the exact QFont for a face. "ＭＳ ゴシック" and "ＭＳ 明朝" are
// system faces that a Linux desktop rarely has; each face therefore names an
// explicit fallback list ending in IPAGothic / IPAMincho (Debian's
// fonts-ipafont), so that the same name always gives the same dots instead of
// whatever face fontconfig would substitute.
namespace chimeifonts {

constexpr int kNamePixelSize = 19; // 14.25 pt at 96 dpi
constexpr int kSmallPixelSize = 16; // 12 pt: the small 「は」

QStringList families(ChimeiFace face);

// Monochrome (no anti-aliasing), fully hinted, so that every pixel is
// either text or background and the dots stay the same on every platform
// plug-in.
QFont font(ChimeiFace face, int pixelSize, bool bold);

// The face of a piece by FontMode and the piece's font class; a FontMode
// outside 1 .. 4 means Gothic for everything.
ChimeiFace faceForFontMode(qint16 fontMode, chimeitext::FontClass fontClass);

// The faces of 「次」 and 「は」 by TsugiwaFontMode; no value for a mode outside
// 0 .. 3, which leaves the glyph cell's face as it is.
std::optional<ChimeiFace> tsugiFace(qint16 tsugiwaFontMode);
std::optional<ChimeiFace> waFace(qint16 tsugiwaFontMode);

} // namespace chimeifonts

} // namespace mireka
