#pragma once

#include "run/clockcells.h"
#include "run/farecells.h"
#include "run/panelboard.h"
#include "run/stopnamedisplay.h"
#include "settings/digitcellproperties.h"
#include "settings/stopnameproperties.h"

namespace mireka {

class ChimeiCtl_C2;
class Form1;
class Vel_Degit;

// The board window as the run and the control panel drive it: its fare
// cells, its stop-name display, its clock, its caption and enabled state.
// Only forwards; the board keeps all state.
class BoardRunAdapter : public FareCells, public StopNameDisplay, public ClockCells, public PanelBoard
{
public:
    explicit BoardRunAdapter(Form1 &board);

    // FareCells
    void ResetDegit(int index, bool nMode) override;
    void setValue(int index, qint16 value) override;
    void setValueText(int index, const QString &text) override;
    // StopNameDisplay
    qint16 TsugiwaMode() const override;
    void setTsugiwaMode(qint16 mode) override;
    void SetChimei(const QString &name) override;
    // ClockCells
    void stopTimer1() override;
    void clearTimeDegits() override;
    bool isTimeDegit0Visible() const override;
    void startTimer1() override;
    // PanelBoard (SetChimei as above)
    void setBoardCaption(const QString &caption) override;
    void setBoardEnabled(bool enabled) override;
    void DeleteRgn() override;
    void setSpeed(qint16 speed) override;
    void setScrollStartWait(qint32 ms) override;

private:
    Form1 &m_board;
};

// One digit cell as the settings code touches it.
class DegitCellAdapter : public DigitCellProperties
{
public:
    DegitCellAdapter() = default;
    explicit DegitCellAdapter(Vel_Degit *cell) : m_cell(cell) {}
    void setCell(Vel_Degit *cell) { m_cell = cell; }

    qint16 ZeroMode() const override;
    qint16 Shift() const override;
    qint16 FillZero() const override;
    void setZeroMode(qint16 zeroMode) override;
    void setShift(qint16 shift) override;
    void setFillZero(qint16 fillZero) override;
    void setBackColor(Rgb color) override;
    void setBaseForeColor(Rgb color) override;
    void setDegitForeColor(Rgb color) override;
    void setValue(const QString &value) override;

private:
    Vel_Degit *m_cell = nullptr;
};

// The stop-name control as the settings code and the options touch it.
class ChimeiPropertiesAdapter : public StopNameProperties
{
public:
    explicit ChimeiPropertiesAdapter(ChimeiCtl_C2 &control) : m_control(control) {}

    void setBackColor(Rgb color) override;
    void setForeColor(Rgb color) override;
    void setFontMode(qint16 mode) override;
    void setFontBold(bool bold) override;
    void setTsugiwaMode(qint16 mode) override;
    void setTsugiwaColor(Rgb color) override;
    void setTsugiwaFontMode(qint16 mode) override;
    void setTsugiwaBold(bool bold) override;

private:
    ChimeiCtl_C2 &m_control;
};

} // namespace mireka
