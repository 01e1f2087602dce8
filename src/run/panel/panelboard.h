#pragma once

#include <QString>

namespace mireka {

// The board window Form1 as the control panel reaches it: its caption and
// enabled state, its window region at shut-down, the stop-name display's
// name and scroll settings, and the keys of its view. BoardHosts implements it over Form1.
class PanelBoard
{
public:
    virtual ~PanelBoard() = default;

    // The board window's caption ("Mireka - 型番:" and the model at load).
    virtual void setBoardCaption(const QString &caption) = 0;
    // Enables or disables the whole board window (around the modal dialogs).
    virtual void setBoardEnabled(bool enabled) = 0;
    // Shut-down: the board's window region is given up.
    virtual void DeleteRgn() = 0;
    // SetChimei of the stop-name display (the empty name blanks it).
    virtual void SetChimei(const QString &name) = 0;
    // The stop-name display's scroll speed and its pause before a scroll (ms).
    virtual void setSpeed(qint16 speed) = 0;
    virtual void setScrollStartWait(qint32 ms) = 0;
    // A key typed on the panel that is the board's own (F11, and Esc while
    // full screen): the board takes it and says so.
    virtual bool takeViewKey(int key) = 0;
};

} // namespace mireka
