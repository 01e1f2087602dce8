/*
 * Hands the calls of the settings code on to the board's controls. DigitCellAdapter passes them to
 * the cell it points at, ChimeiPropertiesAdapter to the stop-name control it was built with.
 * Neither keeps a copy of a property, so a read returns what the cell holds at that moment, and a
 * change made elsewhere is seen too. Values go through unchecked; ranges are the controls'
 * business.
 */
#include "app/boardadapters.h"

#include "controls/digit/vel_degit.h"
#include "controls/stopname/chimeictl_c2.h"

namespace mireka {

qint16 DigitCellAdapter::ZeroMode() const
{
    return m_cell->ZeroMode();
}

qint16 DigitCellAdapter::Shift() const
{
    return m_cell->Shift();
}

qint16 DigitCellAdapter::FillZero() const
{
    return m_cell->FillZero();
}

void DigitCellAdapter::setZeroMode(qint16 zeroMode)
{
    m_cell->setZeroMode(zeroMode);
}

void DigitCellAdapter::setShift(qint16 shift)
{
    m_cell->setShift(shift);
}

void DigitCellAdapter::setFillZero(qint16 fillZero)
{
    m_cell->setFillZero(fillZero);
}

void DigitCellAdapter::setBackColor(ColorRef color)
{
    m_cell->setBackColor(color);
}

void DigitCellAdapter::setBaseForeColor(ColorRef color)
{
    m_cell->setBaseForeColor(color);
}

void DigitCellAdapter::setDegitForeColor(ColorRef color)
{
    m_cell->setDegitForeColor(color);
}

// The one call here that converts: the text is wrapped in a DigitValue, the type the cell takes
// for text and numbers alike.
void DigitCellAdapter::setValue(const QString &value)
{
    m_cell->setValue(DigitValue(value));
}

void ChimeiPropertiesAdapter::setBackColor(ColorRef color)
{
    m_control.setBackColor(color);
}

void ChimeiPropertiesAdapter::setForeColor(ColorRef color)
{
    m_control.setForeColor(color);
}

void ChimeiPropertiesAdapter::setFontMode(qint16 mode)
{
    m_control.setFontMode(mode);
}

void ChimeiPropertiesAdapter::setFontBold(bool bold)
{
    m_control.setFontBold(bold);
}

void ChimeiPropertiesAdapter::setTsugiwaMode(qint16 mode)
{
    m_control.setTsugiwaMode(mode);
}

void ChimeiPropertiesAdapter::setTsugiwaColor(ColorRef color)
{
    m_control.setTsugiwaColor(color);
}

void ChimeiPropertiesAdapter::setTsugiwaFontMode(qint16 mode)
{
    m_control.setTsugiwaFontMode(mode);
}

void ChimeiPropertiesAdapter::setTsugiwaBold(bool bold)
{
    m_control.setTsugiwaBold(bold);
}

} // namespace mireka
