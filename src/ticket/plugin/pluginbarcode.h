#pragma once

#include "pluginfile.h"

#include <vector>

namespace mireka {

// The barcode a plug-in prints: a row of the plug-in's number of bars, each
// wide (1) or narrow (0), read from the first bar on:
//   start bar (always 1) | route field | return-trip flag (route-return
//   scheme only) | stop field | parity bar (makes the count of 1s even)
// Fields are binary, most significant bar first. The stop field is as long as
// the highest stop number needs; the route field takes the bars left over.
// Serial scheme: the route field holds the route number 1 .. max-route.
// Route-return scheme: routes 2k-1 (outbound) and 2k (return) share route code
// k, and the flag bar is 1 for the return (even) one.
// A route outside 1 .. max-route, or a stop outside min-stop .. max-stop, is
// not recognised and gives 0 in its field.
class PluginBarcode
{
public:
    static constexpr int MinPitch = 3; // pixels per bar, so wide and narrow differ

    // Bars the plug-in's ranges need at least.
    static int requiredBars(int maxRoute, PluginFile::Scheme scheme, int maxStop);
    static std::vector<bool> encode(const PluginFile &plugin, qint32 route, qint32 stop);

    // Bar widths for a pitch of at least MinPitch pixels.
    static int narrowWidth(int pitch);
    static int wideWidth(int pitch);

private:
    static int bitLength(qint64 value);
};

} // namespace mireka
