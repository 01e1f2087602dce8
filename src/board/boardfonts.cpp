/*
 * Builds the labels' bold, pixel-sized font from an ordered list of families, so that Qt can fall
 * through to the next one where a face is not installed.
 */
#include "boardfonts.h"

namespace mireka {

namespace {

struct FaceSubstitutes {
    const char16_t *face;
    // Fill four names in every row: a shorter one leaves a null pointer, which boardFontFamilies()
    // would append as an empty family.
    const char16_t *substitutes[4];
};

const FaceSubstitutes kSubstitutes[] = {
    {NumeralFaceName, {u"IPAPGothic", u"IPAGothic", u"Noto Sans CJK JP", u"DejaVu Sans"}},
    {PGothicFaceName, {u"IPAPGothic", u"IPAGothic", u"Noto Sans CJK JP", u"DejaVu Sans"}},
};

} // namespace

QStringList boardFontFamilies(const QString &faceName)
{
    QStringList families{faceName};
    for (const FaceSubstitutes &row : kSubstitutes) {
        if (faceName == QString::fromUtf16(row.face)) {
            for (const char16_t *substitute : row.substitutes) {
                families << QString::fromUtf16(substitute);
            }
        }
    }
    return families;
}

QFont seirikenFont(SeirikenFont face)
{
    QFont font;
    font.setFamilies(
        boardFontFamilies(QString::fromUtf16(face == SeirikenFont::Numeral ? NumeralFaceName : PGothicFaceName)));
    font.setPixelSize(SeirikenFontPixels);
    font.setBold(true);
    return font;
}

} // namespace mireka
