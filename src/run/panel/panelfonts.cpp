/*
 * Builds a font from a list of family names, which Qt tries in order until one is installed.
 */
#include "run/panel/panelfonts.h"

#include "board/boardfonts.h"
#include "controls/stopname/chimeifonts.h"

namespace mireka {

QFont panelFont(PanelFace face, int pixelSize, bool bold)
{
    QFont font;
    font.setFamilies(face == PanelFace::Gothic ? chimeifonts::families(ChimeiFace::Gothic)
                                               : boardFontFamilies(QString::fromUtf16(PGothicFaceName)));
    // A pixel size keeps the text independent of the screen's DPI.
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

} // namespace mireka
