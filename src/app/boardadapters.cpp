/*
 * Passes the settings code's property calls on to the real controls: DegitCellAdapter to one
 * Vel_Degit through a pointer, ChimeiPropertiesAdapter to one ChimeiCtl_C2 through a reference.
 * Neither adapter keeps a copy of a value, so a getter shows what the control holds at that
 * moment. A DegitCellAdapter needs its cell from the constructor or setCell before any property
 * call, because each of them dereferences the pointer untested.
 */
#include "app/boardadapters.h"

#include "controls/digit/vel_degit.h"
#include "controls/stopname/chimeictl_c2.h"


namespace mireka {

qint16 DegitCellAdapter::ZeroMode() const
{
    return m_cell->ZeroMode();
}

qint16 DegitCellAdapter::Shift() const
{
    return m_cell->Shift();
}

qint16 DegitCellAdapter::FillZero() const
{
    return m_cell->FillZero();
}

void DegitCellAdapter::setZeroMode(qint16 zeroMode)
{
    m_cell->setZeroMode(zeroMode);
}

void DegitCellAdapter::setShift(qint16 shift)
{
    m_cell->setShift(shift);
}

void DegitCellAdapter::setFillZero(qint16 fillZero)
{
    m_cell->setFillZero(fillZero);
}

void DegitCellAdapter::setBackColor(Rgb color)
{
    m_cell->setBackColor(color);
}

void DegitCellAdapter::setBaseForeColor(Rgb color)
{
    m_cell->setBaseForeColor(color);
}

void DegitCellAdapter::setDegitForeColor(Rgb color)
{
    m_cell->setDegitForeColor(color);
}

void DegitCellAdapter::setValue(const QString &value)
{
    // The cell takes a DegitValue, so the text is wrapped here and the settings interface can stay
    // with a plain QString.
    m_cell->setValue(DegitValue(value));
}

void ChimeiPropertiesAdapter::setBackColor(Rgb color)
{
    m_control.setBackColor(color);
}

void ChimeiPropertiesAdapter::setForeColor(Rgb color)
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

void ChimeiPropertiesAdapter::setTsugiwaColor(Rgb color)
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
