#pragma once

#include "settings/settings.h"

#include <QString>

namespace mireka {

// What the settings code touches on one digit cell (a fare cell Degit(n), a
// clock cell TimeDegit(i)): the three format properties and the three
// colours, and the Value set to " " after a read. The host wraps the real
// Vel_Degit in this; the setters follow the cell's own setter rules.
class DigitCellProperties
{
public:
    virtual ~DigitCellProperties() = default;

    virtual qint16 ZeroMode() const = 0;
    virtual qint16 Shift() const = 0;
    virtual qint16 FillZero() const = 0;
    virtual void setZeroMode(qint16 zeroMode) = 0;
    virtual void setShift(qint16 shift) = 0;
    virtual void setFillZero(qint16 fillZero) = 0;

    virtual void setBackColor(ColorRef color) = 0;
    virtual void setBaseForeColor(ColorRef color) = 0;
    virtual void setDegitForeColor(ColorRef color) = 0;

    // The value as a string (the settings code only ever sets " ").
    virtual void setValue(const QString &value) = 0;
};

} // namespace mireka
