#pragma once

#include "settings/settings.h"

namespace mireka {

// The properties of the stop-name control ChimeiCtl_C2 that the settings
// read and the options dialog's SetProp set. The host wraps the real control
// in this. Lists pass their index as stored (-1 for no selection).
class StopNameProperties
{
public:
    virtual ~StopNameProperties() = default;

    virtual void setBackColor(ColorRef color) = 0;
    virtual void setForeColor(ColorRef color) = 0;
    virtual void setFontMode(qint16 mode) = 0;
    virtual void setFontBold(bool bold) = 0;
    virtual void setTsugiwaMode(qint16 mode) = 0;
    virtual void setTsugiwaColor(ColorRef color) = 0;
    virtual void setTsugiwaFontMode(qint16 mode) = 0;
    virtual void setTsugiwaBold(bool bold) = 0;
};

} // namespace mireka
