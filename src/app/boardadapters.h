/*
 * Lets the settings code work on the board's controls through the abstract DigitCellProperties and
 * StopNameProperties, with the control classes only forward-declared here. Both adapters borrow
 * their control, which must outlive them.
 */
#pragma once

#include "settings/digitcellproperties.h"
#include "settings/stopnameproperties.h"

namespace mireka {

class ChimeiCtl_C2;
class Vel_Degit;

// One digit cell as the settings code touches it.
class DigitCellAdapter : public DigitCellProperties
{
public:
    // Leaves the adapter without a cell, so that adapters can be made first and bound later;
    // setCell must come before any property call, as these go straight through the pointer.
    DigitCellAdapter() = default;
    explicit DigitCellAdapter(Vel_Degit *cell)
        : m_cell(cell)
    {
    }
    void setCell(Vel_Degit *cell) { m_cell = cell; }

    qint16 ZeroMode() const override;
    qint16 Shift() const override;
    qint16 FillZero() const override;
    void setZeroMode(qint16 zeroMode) override;
    void setShift(qint16 shift) override;
    void setFillZero(qint16 fillZero) override;
    void setBackColor(ColorRef color) override;
    void setBaseForeColor(ColorRef color) override;
    void setDegitForeColor(ColorRef color) override;
    void setValue(const QString &value) override;

private:
    // Not owned; null until a cell is given.
    Vel_Degit *m_cell = nullptr;
};

// The stop-name control as the settings code and the options touch it.
class ChimeiPropertiesAdapter : public StopNameProperties
{
public:
    explicit ChimeiPropertiesAdapter(ChimeiCtl_C2 &control)
        : m_control(control)
    {
    }

    void setBackColor(ColorRef color) override;
    void setForeColor(ColorRef color) override;
    void setFontMode(qint16 mode) override;
    void setFontBold(bool bold) override;
    void setTsugiwaMode(qint16 mode) override;
    void setTsugiwaColor(ColorRef color) override;
    void setTsugiwaFontMode(qint16 mode) override;
    void setTsugiwaBold(bool bold) override;

private:
    // A reference, so this adapter is bound to one control for life.
    ChimeiCtl_C2 &m_control;
};

} // namespace mireka
