#pragma once

#include "controls/digit/digitvalue.h"

#include <QString>

namespace mireka {

// The format a cell applies to its value before drawing it.
struct DigitFormat {
    qint16 Keta = 4;
    qint16 ZeroMode = 0;
    qint16 Shift = 0;
    qint16 FillZero = 0;
};

// The text rules of a digit cell, free of any drawing: what the zero mode
// makes of 0, -1 and the empty string; the zero fill; the spaces of the
// shift; and the rightmost Keta characters that end up lit. The painter
// draws the result; the tests check it case by case.

// Zero handling by ZeroMode (0: 0 and "" blank; 1: 0 and "" show 0;
// 2: -1 shows 0, 0 blank; 3: 0, -1 and "" show 0; other: unchanged).
DigitValue applyZeroMode(const DigitValue &value, qint16 zeroMode);

// The text after zero handling, zero fill and shift (before cutting).
QString digitFormattedText(const DigitValue &value, const DigitFormat &format);

// The characters drawn lit, right-aligned in the cell: the rightmost Keta
// characters of the formatted text (nothing for a Keta of 0 or below).
QString digitVisibleText(const DigitValue &value, const DigitFormat &format);

} // namespace mireka
