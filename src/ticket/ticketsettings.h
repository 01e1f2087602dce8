#pragma once

#include "ticketdateoption.h"

#include <QString>

namespace mireka {

// The options-dialog settings the ticket drawing reads at each stop, taken
// from the page's controls at the moment of use (TicketPluginPage::settings).
struct TicketSettings {
    bool previewOn = false;  // TicketPreviewOn, chkUseSeiriPrev
    QString pluginPath;      // TicketPluginPath, txtSeiriPlgDir
    TicketDateOption dateOption = TicketDateOption::EachPrint;
    QString fixedDate;       // TicketFixedDate, caption of Label10
};

} // namespace mireka
