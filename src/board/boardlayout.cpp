/*
 * Works out cell and label rectangles from the row and column tables; an index outside
 * 1..FareCellCount gets the spare rectangle.
 */
#include "boardlayout.h"

namespace mireka {

namespace {
constexpr QRect kSpareCell{140, 2, 52, 20};
constexpr QRect kSpareLabel{79, 3, 52, 16};

bool isFareCell(int index)
{
    return index >= 1 && index <= FareCellCount;
}
} // namespace

QRect fareCellRect(int index)
{
    if (!isFareCell(index)) {
        return kSpareCell;
    }
    // Index 11 gives row 1 and column 0, so the cell stands at x 68, y 178.
    const int row = (index - 1) / FareCellColumns;
    const int column = (index - 1) % FareCellColumns;
    return QRect(QPoint(FareCellColumnX[std::size_t(column)], BoardRows[std::size_t(row)].cellTop), FareCellSize);
}

QRect seirikenLabelRect(int index)
{
    if (!isFareCell(index)) {
        return kSpareLabel;
    }
    const int row = (index - 1) / FareCellColumns;
    return QRect(QPoint(fareCellRect(index).x(), BoardRows[std::size_t(row)].labelTop), SeirikenLabelSize);
}

} // namespace mireka
