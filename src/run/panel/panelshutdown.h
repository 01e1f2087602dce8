#pragma once

namespace mireka {

// What the control panel's quit asks of the application once the operator
// has confirmed, after the stop name has been blanked, the board's region
// given up and the key regions discarded; called in this order. The
// application object implements it.
class PanelShutdown
{
public:
    virtual ~PanelShutdown() = default;

    // Closes the sound channels S1 to S4.
    virtual void CloseAllSounds() = 0;
    // Drops the speech component.
    virtual void ReleaseSpeechComponent() = 0;
    // Writes the settings file (which calls frmCtl::GetCtrlDataInfo).
    virtual void WriteSettingsFile() = 0;
    // Ends the program at once: every window closes, no further handler runs.
    virtual void EndProgram() = 0;
};

} // namespace mireka
