#pragma once

#include "settings/boardproperties.h"
#include "settings/settings.h"
#include "settings/unplayablesounds.h"

#include <QString>

namespace mireka {

// What the options dialog reaches outside itself when it applies its values
// (SetProp) and when stored values are put in (SetOptionInfo). The host
// implements it over the board (Form1), the control panel (frmCtl) and the
// ticket preview; tests record the calls. The board's cells and stop-name
// control are its BoardProperties.
class OptionTargets : public BoardProperties
{
public:
    // Show (true) or hide the board's ticket-number labels lblSeiriNum(1..30).
    virtual void setTicketNumbersVisible(bool visible) = 0;
    // Lay out the ticket-number labels: SeirikenNumSet(style, zeroPad).
    virtual void SeirikenNumSet(qint16 style, qint16 zeroPad) = 0;
    // Text colour of lblSeiriNum(1..30).
    virtual void setTicketNumberColor(ColorRef color) = 0;
    // The control panel's selected backlight button Option4: 0 OFF, 1 ON1, 2 ON2, -1 none.
    virtual int SelectedBacklight() const = 0;
    // The control panel's backlight selection, as its buttons make it.
    virtual void selectBacklight(int index) = 0;
    // Loads the ticket plug-in at path into page 5 and the preview: 0 not
    // loaded (empty path, not a plug-in), 2 loaded.
    virtual int SetPlgin(const QString &path) = 0;
    // Why the sound player would play nothing of the file at path (not
    // empty); None when it would play it. Nothing is played.
    virtual SoundFileProblem soundFileProblem(const QString &path) = 0;
};

} // namespace mireka
