#pragma once

#include <QString>

class QWidget;

namespace mireka {

// What the announcements need of the control panel: the frame grpVel_Tape
// with its caption, the four buttons back "戻し", forward "送り", stop "■" and
// adjust "調整" inside it, and the window that owns the voice dialog. The
// panel implements it and wires its buttons' clicks to the Announcements'
// tape verbs.
class AnnouncementPanel
{
public:
    virtual ~AnnouncementPanel() = default;

    virtual void setTapeFrameCaption(const QString &caption) = 0;
    // The frame's own enabled state; a disabled frame disables its buttons
    // without changing theirs.
    virtual void setTapeFrameEnabled(bool enabled) = 0;
    // The enabled state of all four buttons.
    virtual void setTapeButtonsEnabled(bool enabled) = 0;
    // The window that owns the voice dialog (the panel itself).
    virtual QWidget *voiceDialogOwner() = 0;
};

} // namespace mireka
