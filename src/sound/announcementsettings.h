#pragma once

#include <QString>

namespace mireka {

// The settings the announcements read, each at the moment of use (the live
// value is the state of the control that edits it on the options dialog).
// The options dialog, or an adapter over it, implements it.
class AnnouncementSettings
{
public:
    virtual ~AnnouncementSettings() = default;

    // Option2(2) selected: "送り" always plays PreBroadcastSound; otherwise
    // (PreBroadcastSoundByFlag) the row's sound flag chooses.
    virtual bool PreBroadcastSoundAlways() const = 0;
    // Option7(0) selected: the pre-broadcast sound plays to its end before
    // the speech begins.
    virtual bool PreBroadcastSoundSync() const = 0;
    virtual QString PreBroadcastSound() const = 0;  // txtSelectSound(3)
    virtual QString PreBroadcastSound1() const = 0; // txtSelectSound(4)
    virtual QString PreBroadcastSound2() const = 0; // txtSelectSound(5)
    virtual QString PreBroadcastSound3() const = 0; // txtSelectSound(6)
};

} // namespace mireka
