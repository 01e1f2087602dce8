#include "chimeifonts.h"

#include <iterator>

namespace mireka::chimeifonts {

namespace {

using chimeitext::FontClass;
constexpr ChimeiFace G = ChimeiFace::Gothic;
constexpr ChimeiFace M = ChimeiFace::Mincho;

// FontMode 0 .. 4: the face for the kanji, alphanumeric and other classes.
struct FontModeRow {
    ChimeiFace kanji, alphanumeric, other;
};
const FontModeRow kFontModes[] = {
    {G, G, G}, // 0: Gothic for every character
    {M, M, M}, // 1: Mincho for every character
    {G, M, M}, // 2: kanji Gothic, the rest Mincho
    {M, G, G}, // 3: kanji Mincho, the rest Gothic
    {M, G, M}, // 4: alphanumerics Gothic, the rest Mincho
};

// TsugiwaFontMode 0 .. 3: the faces of 「次」 and 「は」.
struct TsugiwaFontRow {
    ChimeiFace tsugi, wa;
};
const TsugiwaFontRow kTsugiwaFonts[] = {
    {G, G}, // 0: both Gothic
    {G, M}, // 1: only 「は」 Mincho
    {M, M}, // 2: both Mincho
    {M, G}, // 3: only 「は」 Gothic
};

const TsugiwaFontRow *tsugiwaRow(qint16 mode)
{
    if (mode < 0 || mode >= static_cast<qint16>(std::size(kTsugiwaFonts))) {
        return nullptr;
    }
    return &kTsugiwaFonts[mode];
}

} // namespace

QStringList families(ChimeiFace face)
{
    if (face == ChimeiFace::Mincho) {
        return {QStringLiteral("ＭＳ 明朝"), QStringLiteral("MS Mincho"), QStringLiteral("IPAMincho")};
    }
    return {QStringLiteral("ＭＳ ゴシック"), QStringLiteral("MS Gothic"), QStringLiteral("IPAGothic")};
}

QFont font(ChimeiFace face, int pixelSize, bool bold)
{
    QFont f;
    f.setFamilies(families(face));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    f.setHintingPreference(QFont::PreferFullHinting);
    f.setKerning(false);
    return f;
}

ChimeiFace faceForFontMode(qint16 fontMode, FontClass fontClass)
{
    const bool known = fontMode >= 0 && fontMode < static_cast<qint16>(std::size(kFontModes));
    const FontModeRow &row = kFontModes[known ? fontMode : 0];
    switch (fontClass) {
    case FontClass::Kanji:
        return row.kanji;
    case FontClass::Alphanumeric:
        return row.alphanumeric;
    case FontClass::Other:
        break;
    }
    return row.other;
}

std::optional<ChimeiFace> tsugiFace(qint16 tsugiwaFontMode)
{
    if (const TsugiwaFontRow *row = tsugiwaRow(tsugiwaFontMode)) {
        return row->tsugi;
    }
    return std::nullopt;
}

std::optional<ChimeiFace> waFace(qint16 tsugiwaFontMode)
{
    if (const TsugiwaFontRow *row = tsugiwaRow(tsugiwaFontMode)) {
        return row->wa;
    }
    return std::nullopt;
}

} // namespace mireka::chimeifonts
