#pragma once

#include <QString>
#include <QtGlobal>

namespace mireka {

// The values Selk4_DrawSeiriken hands to a plug-in's layout, in the order of
// the call.
struct PluginValues {
    QString stopName;
    QString date; // mm-dd-yyyy or yyyy/mm/dd, as the date option gives it
    QString time; // hh:mm:ss
    qint32 route = 0;
    qint16 ticketNumber = 0;
    qint16 stopIndex = 0;
    qint16 companyIndex = -1; // -1: no company chosen
};

} // namespace mireka
