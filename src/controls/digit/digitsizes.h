#pragma once

#include <QSize>
#include <QtGlobal>

namespace mireka {

// One size class of the digit cell. fontPoints is the nominal size of the
// original faces; positionWidth and cellHeight lay the cell out. glyphPixels
// and glyphTop place the seven-segment substitute faces (DSEG7): at
// glyphPixels a DSEG7 glyph advances about positionWidth, is glyphPixels tall
// and sits glyphTop pixels below the top edge, centred in the cell.
struct DigitSizeClass {
    qint16 degitSize;
    int fontPoints;
    int positionWidth;
    int cellHeight;
    int glyphPixels;
    int glyphTop;
};

inline constexpr int DigitSizeClassCount = 4;
extern const DigitSizeClass DigitSizeClasses[DigitSizeClassCount];

// The row of a DegitSize; any value other than 1, 2 or 3 uses row 0.
const DigitSizeClass &digitSizeClass(qint16 degitSize);

// The outer size of a cell of keta positions in a size class.
QSize digitCellSize(qint16 keta, qint16 degitSize);

} // namespace mireka
