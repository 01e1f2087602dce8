/*
 * Copies colours, formats and font values from the settings record into the board's cells and
 * stop-name control through their setters, keeping no state. paint() does the three digit colours
 * for fare and clock cells alike, while formats reach fare cells alone. The two stop-name
 * functions differ in how they read a bold value and in whether the name's own font mode and bold
 * are set.
 */
#include "settings/boardproperties.h"

#include <QString>

namespace mireka {

namespace {

void paint(DigitCellProperties &cell, const DigitSettings &digits)
{
    cell.setBackColor(digits.DigitBackColor);
    cell.setBaseForeColor(digits.DigitUnlitColor);
    cell.setDegitForeColor(digits.DigitLitColor);
}

} // namespace

void applyDigitColors(BoardProperties &board, const DigitSettings &digits,
                      const std::array<CellFormat, FareCellCount> *formats)
{
    for (int n = 1; n <= FareCellCount; ++n) {
        DigitCellProperties &cell = board.fareCell(n);
        if (formats) {
            // Cells count from 1 and the array from 0, so cell 30 takes entry 29.
            const CellFormat &format = (*formats)[n - 1];
            cell.setZeroMode(format.ZeroMode);
            cell.setShift(format.Shift);
            cell.setFillZero(format.FillZero);
        }
        paint(cell, digits);
        if (formats) {
            cell.setValue(QStringLiteral(" "));
        }
    }
    for (int i = 0; i < ClockCellCount; ++i) {
        paint(board.clockCell(i), digits);
    }
}

void applyStopName(StopNameProperties &stopName, const StopNameSettings &settings)
{
    stopName.setBackColor(settings.StopNameBackColor);
    stopName.setForeColor(settings.StopNameForeColor);
    stopName.setFontMode(settings.StopNameFontMode);
    stopName.setFontBold(settings.StopNameBold == 1);
    stopName.setTsugiwaMode(settings.NextPrefixMode);
    stopName.setTsugiwaColor(settings.NextPrefixColor);
    stopName.setTsugiwaFontMode(settings.NextPrefixFontMode);
    stopName.setTsugiwaBold(settings.NextPrefixBold == 1);
}

void applyStoredStopName(StopNameProperties &stopName, const StopNameSettings &settings)
{
    stopName.setBackColor(settings.StopNameBackColor);
    stopName.setForeColor(settings.StopNameForeColor);
    stopName.setTsugiwaMode(settings.NextPrefixMode);
    stopName.setTsugiwaColor(settings.NextPrefixColor);
    // A stored 2 gives true here, but false under the == 1 test in applyStopName().
    stopName.setTsugiwaBold(settings.NextPrefixBold != 0);
    stopName.setTsugiwaFontMode(settings.NextPrefixFontMode);
}

} // namespace mireka
