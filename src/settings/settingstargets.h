#pragma once

#include "settings/boardproperties.h"
#include "settings/settings.h"
#include "settings/settingsfailure.h"

namespace mireka {

// The windows the settings file is read into and written from. The host
// implements this over the real board (Form1), control panel (frmCtl) and
// options dialog (frmOption); tests plug in fakes. A Set... step that a
// control rejects returns the failure, which ends the read there. The
// board's cells and stop-name control are its BoardProperties.
class SettingsTargets : public BoardProperties
{
public:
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
