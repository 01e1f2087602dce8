#pragma once

#include "settings/settingssource.h"

namespace mireka {

// The source a reader falls back on when none is wired in: the values of a
// start without a settings file, which the record's defaults are.
class DefaultSettings final : public SettingsSource
{
public:
    Settings current() const override { return {}; }
};

} // namespace mireka
