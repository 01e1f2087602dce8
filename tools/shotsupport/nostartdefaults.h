#pragma once

#include "board/startdefaultsoptions.h"

namespace mireka {

// Start values for an options dialog the screenshots leave out: taken and
// dropped.
struct NoStartDefaults : StartDefaultsOptions {
    void setTicketNumberAutoDisplay(qint16) override {}
    void setTicketNumberColors(std::uint32_t, std::uint32_t, std::uint32_t) override {}
};

} // namespace mireka
