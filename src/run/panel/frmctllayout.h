#pragma once

#include <QRect>
#include <QStringView>

namespace mireka {

// Where each control of the control panel frmCtl stands: position and size
// in pixels inside its container (the window, an input frame, Frame2,
// grpVel_Tape or Frame6), by the control's name. The ticket preview's
// controls right of the window's closed width are placed by TicketPreviewControls.
namespace frmctllayout {

struct Place {
    const char16_t *name;
    int x, y, width, height;
};

// The place of the control of that name; an empty rectangle for a name not
// in the table.
QRect placeOf(QStringView name);

} // namespace frmctllayout
} // namespace mireka
