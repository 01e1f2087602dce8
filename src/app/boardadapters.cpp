#include "app/boardadapters.h"

#include "board/form1.h"
#include "controls/digit/vel_degit.h"
#include "controls/stopname/chimeictl_c2.h"

#include <QTimer>

namespace mireka {

BoardRunAdapter::BoardRunAdapter(Form1 &board)
    : m_board(board)
{
}

void BoardRunAdapter::ResetDegit(int index, bool nMode)
{
    m_board.Degit(index)->ResetDegit(nMode);
}

void BoardRunAdapter::setValue(int index, qint16 value)
{
    m_board.Degit(index)->setValue(DegitValue(value));
}

void BoardRunAdapter::setValueText(int index, const QString &text)
{
    m_board.Degit(index)->setValue(DegitValue(text));
}

qint16 BoardRunAdapter::TsugiwaMode() const
{
    return m_board.ChimeiCtl()->TsugiwaMode();
}

void BoardRunAdapter::setTsugiwaMode(qint16 mode)
{
    m_board.ChimeiCtl()->setTsugiwaMode(mode);
}

void BoardRunAdapter::SetChimei(const QString &name)
{
    m_board.ChimeiCtl()->SetChimei(name);
}

void BoardRunAdapter::stopTimer1()
{
    m_board.Timer1()->stop();
}

void BoardRunAdapter::clearTimeDegits()
{
    m_board.TimeDegit(0)->setValue(DegitValue(QString()));
    m_board.TimeDegit(1)->setValue(DegitValue(QString()));
}

bool BoardRunAdapter::isTimeDegit0Visible() const
{
    return m_board.TimeDegit(0)->isVisibleTo(&m_board);
}

void BoardRunAdapter::startTimer1()
{
    m_board.Timer1()->start();
}

void BoardRunAdapter::setBoardCaption(const QString &caption)
{
    m_board.setWindowTitle(caption);
}

void BoardRunAdapter::setBoardEnabled(bool enabled)
{
    m_board.setEnabled(enabled);
}

void BoardRunAdapter::DeleteRgn()
{
    m_board.DeleteRgn();
}

void BoardRunAdapter::setSpeed(qint16 speed)
{
    m_board.ChimeiCtl()->setSpeed(speed);
}

void BoardRunAdapter::setScrollStartWait(qint32 ms)
{
    m_board.ChimeiCtl()->setScrollStartWait(ms);
}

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
