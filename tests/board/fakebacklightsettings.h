#pragma once

#include "settings/settingssource.h"

#include <array>

namespace mireka::test {

// The panel part of the settings as plain fields, defaults as a fresh options dialog
// holds them (built-in panels, OFF white, ON1 and ON2 light green).
struct FakeBacklightSettings : SettingsSource {
    bool individual = false;
    std::array<bool, 3> user{};
    std::array<QString, 3> paths;
    std::array<std::uint32_t, 3> colors{0x00FFFFFF, 0x00C0FFC0, 0x00C0FFC0};

    Settings current() const override
    {
        Settings s;
        PanelSettings &p = s.Panel;
        p.PanelAutoAssign = individual ? 0 : -1;
        p.PanelIndividual = individual ? -1 : 0;
        p.PanelOffUser = user[0] ? -1 : 0;
        p.PanelOn1User = user[1] ? -1 : 0;
        p.PanelOn2User = user[2] ? -1 : 0;
        p.PanelOffBuiltIn = user[0] ? 0 : -1;
        p.PanelOn1BuiltIn = user[1] ? 0 : -1;
        p.PanelOn2BuiltIn = user[2] ? 0 : -1;
        p.PanelOffPicture = paths[0];
        p.PanelOn1Picture = paths[1];
        p.PanelOn2Picture = paths[2];
        p.TicketNumberColorOff = colors[0];
        p.TicketNumberColorOn1 = colors[1];
        p.TicketNumberColorOn2 = colors[2];
        return s;
    }
};

} // namespace mireka::test
