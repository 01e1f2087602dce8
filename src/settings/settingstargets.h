#pragma once

#include "settings/digitcellproperties.h"
#include "settings/settings.h"
#include "settings/settingsfailure.h"
#include "settings/stopnameproperties.h"

namespace mireka {

// The windows the settings file is read into and written from. The host
// implements this over the real board (Form1), control panel (frmCtl) and
// options dialog (frmOption); tests plug in fakes. A Set... step that a
// control rejects returns the failure, which ends the read there.
class SettingsTargets
{
public:
    virtual ~SettingsTargets() = default;

    // Board fare cell Degit(n), n = 1 .. 30.
    virtual DigitCellProperties &fareCell(int n) = 0;
    // Board clock cell TimeDegit(i), i = 0 (hours) or 1 (minutes).
    virtual DigitCellProperties &clockCell(int i) = 0;
    // The board's stop-name control ChimeiCtl.
    virtual StopNameProperties &stopName() = 0;

    // frmOption: the six dialog-held parts to and from their controls.
    virtual void GetOptionInfo(Settings &settings) = 0;
    virtual SettingsOutcome SetOptionInfo(const Settings &settings) = 0;
    // frmCtl: ControlPanelSettings.
    virtual void GetCtrlDataInfo(ControlPanelSettings &panel) = 0;
    virtual SettingsOutcome SetCtrlDataInfo(const ControlPanelSettings &panel) = 0;
    // Form1: BoardPosition.
    virtual void GetFormInfo(BoardPosition &board) = 0;
    virtual void SetFormInfo(const BoardPosition &board) = 0;
    // frmOption: apply the dialog's values to the board.
    virtual void SetProp() = 0;
};

} // namespace mireka
