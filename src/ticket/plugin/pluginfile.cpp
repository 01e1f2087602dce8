/*
 * Copies the header values of a plug-in into the numeric information record, with flags as 0 or 1
 * and the company list reduced to its length; title, remarks and layout have no field there.
 */
#include "pluginfile.h"

namespace mireka {

PluginInfo PluginFile::info() const
{
    PluginInfo i;
    i.setValue(PluginInfo::TicketWidth, width);
    i.setValue(PluginInfo::TicketHeight, height);
    i.setValue(PluginInfo::PrintDate, printDate ? 1 : 0);
    i.setValue(PluginInfo::PrintTime, printTime ? 1 : 0);
    i.setValue(PluginInfo::PrintRoute, printRoute ? 1 : 0);
    i.setValue(PluginInfo::PrintStopName, printStopName ? 1 : 0);
    i.setValue(PluginInfo::PrintBarcode, printBarcode ? 1 : 0);
    i.setValue(PluginInfo::BarCount, bars);
    i.setValue(PluginInfo::MaxRoute, maxRoute);
    // The enum's numbers are the record's own, so they must not be renumbered.
    i.setValue(PluginInfo::BarcodeScheme, static_cast<int>(scheme));
    i.setValue(PluginInfo::MinStop, minStop);
    i.setValue(PluginInfo::MaxStop, maxStop);
    i.setValue(PluginInfo::CompanyCount, static_cast<int>(companies.size()));
    return i;
}

} // namespace mireka
