#pragma once

#include "run/clockcells.h"
#include "run/farecells.h"
#include "run/panel/panelboard.h"
#include "run/stopnamedisplay.h"
#include "run/stoprequest.h"

namespace mireka {

class Form1;

// The board window Form1 as the run and the control panel drive it: its
// fare cells Degit(0..30), its stop-name display ChimeiCtl, its clock cells
// with Timer1, and the window itself (caption, enabled state, region). One
// instance, made by the application beside the board and handed to FareRun
// (setFareCells, setStopNameDisplay, setClockCells) and to frmCtl (board).
class BoardHosts : public FareCells,
                   public StopNameDisplay,
                   public ClockCells,
                   public PanelBoard,
                   public StopRequestLamp
{
public:
    explicit BoardHosts(Form1 &board);

    // StopRequestLamp: the board's lamp 「次、止まります」.
    void setStopRequestLit(bool lit) override;

    // FareCells.
    void ResetDegit(int index, bool nMode) override;
    void setValue(int index, qint16 value) override;
    void setValueText(int index, const QString &text) override;

    // StopNameDisplay (SetChimei also serves PanelBoard).
    qint16 TsugiwaMode() const override;
    void setTsugiwaMode(qint16 mode) override;
    void SetChimei(const QString &name) override;

    // ClockCells.
    void stopTimer1() override;
    void clearTimeDigits() override;
    bool isTimeDegit0Visible() const override;
    void startTimer1() override;

    // PanelBoard.
    void setBoardCaption(const QString &caption) override;
    void setBoardEnabled(bool enabled) override;
    void DeleteRgn() override;
    void setSpeed(qint16 speed) override;
    void setScrollStartWait(qint32 ms) override;
    bool takeViewKey(int key) override;

private:
    Form1 &m_board;
};

} // namespace mireka
