/*
 * Holds the layout table of the size classes and derives a cell's outer size from it.
 */
#include "digitsizes.h"

namespace mireka {

const DigitSizeClass DigitSizeClasses[DigitSizeClassCount] = {
    // DegitSize, pt, position width, cell height, DSEG7 px, glyph top
    {0, 18, 13, 20, 16, 2},
    {1, 24, 17, 26, 21, 2},
    {2, 27, 19, 29, 23, 3},
    {3, 14, 11, 15, 13, 1},
};

const DigitSizeClass &digitSizeClass(qint16 degitSize)
{
    for (const DigitSizeClass &row : DigitSizeClasses) {
        if (row.degitSize == degitSize) {
            return row;
        }
    }
    return DigitSizeClasses[0];
}

QSize digitCellSize(qint16 keta, qint16 degitSize)
{
    const DigitSizeClass &row = digitSizeClass(degitSize);
    // Four positions of class 0 give 4 * 13 = 52 by 20 pixels.
    return {keta * row.positionWidth, row.cellHeight};
}

} // namespace mireka
