#pragma once

#include "platform/colorref.h"
#include "platform/modalhost.h"
#include "settings/settingssource.h"

#include <QImage>
#include <QString>

#include <cstdint>

namespace mireka {

// What the backlight changes on the board window (Form1 implements it).
class BacklightBoard
{
public:
    virtual ~BacklightBoard() = default;
    // The built-in picture of a state, imgRes(0..2).
    virtual QImage imgRes(int index) const = 0;
    // The board's background picture, drawn unscaled from the top-left.
    virtual void setBoardPicture(const QImage &picture) = 0;
    // Text colour of lblSeiriNum(1..30), 0x00BBGGRR.
    virtual void setTicketNumberColor(ColorRef color) = 0;
};

// The backlight switch OFF / ON1 / ON2 of the control panel (Option4): puts
// the state's panel picture behind the board and gives the ticket-number
// labels the state's colour. The control panel calls selectBacklight from its
// buttons' click and whenever the options are applied; which button is
// selected is the panel's business. The pictures and colours are the panel
// part of the settings, read at each switch: a state's user picture is used
// when PanelIndividual and the state's ...User option are selected (any
// non-zero value).
class BacklightSwitch
{
public:
    BacklightSwitch(BacklightBoard &board, const SettingsSource &settings, ModalHost &host);

    // index 0 OFF, 1 ON1, 2 ON2; any other index touches no picture and
    // makes the labels black. A user picture is read from disk at every call;
    // a missing one is skipped silently, one that fails to load is reported
    // and the board keeps its picture. The labels take the colour in every
    // case.
    void selectBacklight(qint16 index);

private:
    BacklightBoard &m_board;
    const SettingsSource &m_settings;
    ModalHost &m_host;
};

} // namespace mireka
