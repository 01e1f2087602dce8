/*
 * Carries the calls of the run and the control panel over to the board window's parts. It keeps no
 * state but the reference to the board and looks the cell, timer or display up anew at each call,
 * so the board must outlive it. Fare cells and the lamp may be absent, and calls to them then do
 * nothing; the clock cells, Timer1 and the stop-name display are taken as present.
 */
#include "app/boardhosts.h"

#include "board/form1.h"
#include "board/stoprequestlampwidget.h"
#include "controls/digit/vel_degit.h"
#include "controls/stopname/chimeictl_c2.h"

#include <QTimer>

namespace mireka {

BoardHosts::BoardHosts(Form1 &board)
    : m_board(board)
{
}

void BoardHosts::ResetDegit(int index, bool nMode)
{
    // An index for which the board returns no cell is passed over silently, here and in the two
    // setters below.
    if (Vel_Degit *cell = m_board.Degit(index)) {
        cell->ResetDegit(nMode);
    }
}

void BoardHosts::setValue(int index, qint16 value)
{
    if (Vel_Degit *cell = m_board.Degit(index)) {
        cell->setValue(DigitValue(value));
    }
}

void BoardHosts::setValueText(int index, const QString &text)
{
    if (Vel_Degit *cell = m_board.Degit(index)) {
        cell->setValue(DigitValue(text));
    }
}

qint16 BoardHosts::TsugiwaMode() const
{
    return m_board.ChimeiCtl()->TsugiwaMode();
}

void BoardHosts::setTsugiwaMode(qint16 mode)
{
    m_board.ChimeiCtl()->setTsugiwaMode(mode);
}

void BoardHosts::SetChimei(const QString &name)
{
    m_board.ChimeiCtl()->SetChimei(name);
}

void BoardHosts::stopTimer1()
{
    m_board.Timer1()->stop();
}

void BoardHosts::clearTimeDigits()
{
    // Both clock cells get an empty text as their value, not the number 0.
    for (int i = 0; i < 2; ++i) {
        m_board.TimeDegit(i)->setValue(DigitValue(QString()));
    }
}

bool BoardHosts::isTimeDegit0Visible() const
{
    // The cell's own Visible property, whether or not the board is on screen.
    return !m_board.TimeDegit(0)->isHidden();
}

void BoardHosts::startTimer1()
{
    m_board.Timer1()->start();
}

void BoardHosts::setBoardCaption(const QString &caption)
{
    m_board.setWindowTitle(caption);
}

void BoardHosts::setBoardEnabled(bool enabled)
{
    m_board.setEnabled(enabled);
}

void BoardHosts::DeleteRgn()
{
    m_board.DeleteRgn();
}

void BoardHosts::setSpeed(qint16 speed)
{
    m_board.ChimeiCtl()->setSpeed(speed);
}

void BoardHosts::setScrollStartWait(qint32 ms)
{
    m_board.ChimeiCtl()->setScrollStartWait(ms);
}

bool BoardHosts::takeViewKey(int key)
{
    return m_board.takeViewKey(key);
}

void BoardHosts::setStopRequestLit(bool lit)
{
    if (StopRequestLampWidget *lamp = m_board.stopRequestLamp()) {
        lamp->setLit(lit);
    }
}

} // namespace mireka
