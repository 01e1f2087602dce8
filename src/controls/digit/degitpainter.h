#pragma once

#include <QImage>
#include <QString>

namespace mireka {

class DegitFont;

// What one repaint of a cell draws: Keta unlit "8"s from the left edge and
// the lit text right-aligned, in the cell's colours (Qt RGB).
struct DegitPicture {
    QString litText;
    int keta = 0;
    QRgb backColor = 0;
    QRgb unlitColor = 0;
    QRgb litColor = 0;
};

// Repaints a whole cell surface. Every character is drawn at its own
// position of the size class's width (the seven-segment faces have a narrow
// space and a zero-width decimal point, so a string drawn at once would
// drift off the positions): unlit 8 number i at x = i * width, lit character
// j of n at x = surface width - (n - j) * width. The same face draws both,
// so a lit glyph falls exactly on its unlit 8. A space lights nothing.
// Positions outside the surface are skipped; nothing here can fail.
void paintDegits(QImage &surface, const DegitFont &font, const DegitPicture &picture);

} // namespace mireka
