#pragma once

#include <QImage>

class QPainter;

namespace mireka {

// The board's built-in panel picture as a drawing: the printed face of the
// fare board behind the cells, labels and stop-name display (the ivory
// margin, the black panel, 次は, the grey field, the child-fare note,
// 整理券／運賃 and the boxes of unlit digits). tools/panelpicture stores it
// drawn at one device pixel a board pixel as the picture the board shows
// at 100 %; a board shown at a larger scale draws it again at the screen's
// resolution, so its texts and edges are not the stored pixels enlarged.

// Draws the panel in board pixels (0, 0 to 652, 264) under the painter's
// transform, leaving its render hints and state as they were.
void paintBuiltInPanel(QPainter &painter);

// The panel drawn for a device pixel ratio: a picture of the board's size
// times the ratio (rounded up), that says so in its devicePixelRatio.
QImage drawnBuiltInPanel(qreal devicePixelRatio);

} // namespace mireka
