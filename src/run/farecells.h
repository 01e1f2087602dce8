#pragma once

#include <QString>

namespace mireka {

// The board's digit cells Degit(0) .. Degit(30) as the run drives them:
// index 0 is the hidden spare cell, 1 to 30 the fare cells. The board
// implements it; indexes outside 0..30 are never passed.
class FareCells
{
public:
    virtual ~FareCells() = default;

    // ResetDegit(nMode) on Degit(index): all segments lit (true) or blank (false).
    virtual void ResetDegit(int index, bool nMode) = 0;
    // Value of Degit(index) set to the 16-bit number value.
    virtual void setValue(int index, qint16 value) = 0;
    // Value of Degit(index) set to the string text (also a decimal number too large for 16 bits).
    virtual void setValueText(int index, const QString &text) = 0;
};

} // namespace mireka
