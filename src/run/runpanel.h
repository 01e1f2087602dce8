#pragma once

#include <QString>

namespace mireka {

// The control panel frmCtl's controls that the run switches on and off.
enum class RunControl {
    Command2_0, // "データ戻し"
    Command2_1, // "データ送り"
    Check1, // "表示消去"
    Frame1_0, // digit-list input frame
    Frame1_1, // ten-key input frame
    grpVel_Tape, // announcement buttons
    Frame6, // scroll and late-night frame
};

// objectName of the control ("Command2(0)", "grpVel_Tape", ...).
QString runControlName(RunControl control);

// The control panel as the run uses it: the controls it enables and the
// inputs it reads at the moment of use. The control panel implements it.
class RunPanel
{
public:
    virtual ~RunPanel() = default;

    // Enables or disables one control.
    virtual void setControlEnabled(RunControl control, bool enabled) = 0;
    // Selected entry of the digit list List2(index), index 0..4; empty when none is selected.
    virtual QString List2Text(int index) const = 0;
    // Selected entry of the digit list List3(index), index 0..2; empty when none is selected.
    virtual QString List3Text(int index) const = 0;
    // Caption of Label2(index): 0 the ten-key route, 2 the ten-key section.
    virtual QString Label2Caption(int index) const = 0;
    // True while Check2 "深夜料金" (late-night fare) is checked.
    virtual bool LateNightFare() const = 0;
    // Selected index of the company list Combo1 (-1 when none is selected).
    virtual int Combo1ListIndex() const = 0;
};

} // namespace mireka
