/*
 * Looks up a cell's layout measures and multiplies out its outer size; rows are matched by their
 * degitSize column, not by array position.
 */
#include "degitsizes.h"

namespace mireka {

const DegitSizeClass DegitSizeClasses[DegitSizeClassCount] = {
    // DegitSize, pt, position width, cell height, DSEG7 px, glyph top
    {0, 18, 13, 20, 16, 2},
    {1, 24, 17, 26, 21, 2},
    {2, 27, 19, 29, 23, 3},
    {3, 14, 11, 15, 13, 1},
};

const DegitSizeClass &degitSizeClass(qint16 degitSize)
{
    for (const DegitSizeClass &row : DegitSizeClasses) {
        if (row.degitSize == degitSize) {
            return row;
        }
    }
    return DegitSizeClasses[0];
}

QSize degitCellSize(qint16 keta, qint16 degitSize)
{
    const DegitSizeClass &row = degitSizeClass(degitSize);
    // Keta 4 in class 1 gives 4 * 17 = 68 by 26 pixels.
    return {keta * row.positionWidth, row.cellHeight};
}

} // namespace mireka
