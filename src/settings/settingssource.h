#pragma once

#include "settings/settings.h"

namespace mireka {

// Hands out the settings as they stand at the moment of the call. Their live
// values are held elsewhere (most of them by the options dialog's controls),
// so a reader asks at the moment it needs them and keeps no copy beyond the
// event it serves. Only the parts the source holds are filled; the others
// keep the record's defaults.
class SettingsSource
{
public:
    virtual ~SettingsSource() = default;

    virtual Settings current() const = 0;
};

} // namespace mireka
