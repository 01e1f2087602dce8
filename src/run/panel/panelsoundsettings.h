#pragma once

#include <QString>

namespace mireka {

// The two sound settings the control panel's keys and digit lists play,
// read at the moment of use. The options dialog (whose txtSelectSound(1) and
// txtSelectSound(0) hold them) implements it, or an adapter over it.
class PanelSoundSettings
{
public:
    virtual ~PanelSoundSettings() = default;

    // Played by every ten-key and by the route digit lists List2.
    virtual QString ResetSound() const = 0;
    // Played by the section digit lists List3 (and by the route setting).
    virtual QString RouteSetSound() const = 0;
};

} // namespace mireka
