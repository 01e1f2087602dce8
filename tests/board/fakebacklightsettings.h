#pragma once

#include "board/backlightswitch.h"

#include <array>

namespace mireka::test {

// Backlight settings as plain fields, defaults as a fresh options dialog
// holds them (built-in panels, OFF white, ON1 and ON2 light green).
struct FakeBacklightSettings : BacklightSettings {
    bool individual = false;
    std::array<bool, 3> user{};
    std::array<QString, 3> paths;
    std::array<std::uint32_t, 3> colors{0x00FFFFFF, 0x00C0FFC0, 0x00C0FFC0};

    qint16 PanelIndividual() const override { return individual ? -1 : 0; }
    qint16 PanelOffUser() const override { return user[0] ? -1 : 0; }
    qint16 PanelOn1User() const override { return user[1] ? -1 : 0; }
    qint16 PanelOn2User() const override { return user[2] ? -1 : 0; }
    QString PanelOffPicture() const override { return paths[0]; }
    QString PanelOn1Picture() const override { return paths[1]; }
    QString PanelOn2Picture() const override { return paths[2]; }
    std::uint32_t TicketNumberColorOff() const override { return colors[0]; }
    std::uint32_t TicketNumberColorOn1() const override { return colors[1]; }
    std::uint32_t TicketNumberColorOn2() const override { return colors[2]; }
};

} // namespace mireka::test
