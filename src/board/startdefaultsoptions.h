#pragma once

#include "platform/colorref.h"

#include <cstdint>

#include <QtGlobal>

namespace mireka {

// The start values the board's start-up gives the options dialog frmOption
// before the settings file is read: the ticket numbers shown, and the
// ticket-number colours of the three backlight states. The options dialog
// implements it over Check1 and Command5(0..2).
class StartDefaultsOptions
{
public:
    virtual ~StartDefaultsOptions() = default;
    // Check1 "整理券番号自動表示機能を使用": 0 or 1.
    virtual void setTicketNumberAutoDisplay(qint16 check) = 0;
    // Command5(0..2): the colours for OFF, ON1 and ON2, 0x00BBGGRR.
    virtual void setTicketNumberColors(ColorRef off, ColorRef on1, ColorRef on2) = 0;
};

} // namespace mireka
