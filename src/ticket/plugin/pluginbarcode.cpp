/*
 * Turns a route and a stop into the row of wide and narrow bars, and gives the pixel widths to
 * draw them with. requiredBars() and encode() share the same field sizes, so a plug-in that passes
 * the first has room for its numbers in the second.
 */
#include "pluginbarcode.h"

#include <algorithm>

namespace mireka {

int PluginBarcode::bitLength(qint64 value)
{
    // For 5 the loop runs three times (5, 2, 1); 0 still takes one bar.
    int n = 0;
    while (value > 0) {
        ++n;
        value >>= 1;
    }
    return std::max(n, 1);
}

namespace {
qint64 routeCodeLimit(int maxRoute, PluginFile::Scheme scheme)
{
    // Two routes share a code: max-route 5 needs codes up to 3. The sum is 64-bit so that it
    // cannot overflow.
    return scheme == PluginFile::Scheme::Serial ? maxRoute : (static_cast<qint64>(maxRoute) + 1) / 2;
}
} // namespace

int PluginBarcode::requiredBars(int maxRoute, PluginFile::Scheme scheme, int maxStop)
{
    const int flag = scheme == PluginFile::Scheme::RouteReturn ? 1 : 0;
    return 1 + bitLength(routeCodeLimit(maxRoute, scheme)) + flag + bitLength(maxStop) + 1;
}

std::vector<bool> PluginBarcode::encode(const PluginFile &plugin, qint32 route, qint32 stop)
{
    const int bars = plugin.bars;
    if (bars < requiredBars(plugin.maxRoute, plugin.scheme, plugin.maxStop)) {
        return {};
    }
    const bool routeReturn = plugin.scheme == PluginFile::Scheme::RouteReturn;
    const bool routeKnown = route >= 1 && route <= plugin.maxRoute;
    const qint64 routeCode = !routeKnown ? 0 : routeReturn ? (static_cast<qint64>(route) + 1) / 2 : route;
    const bool returnTrip = routeKnown && routeReturn && route % 2 == 0;
    const qint64 stopCode = stop >= plugin.minStop && stop <= plugin.maxStop ? stop : 0;

    const int stopBits = bitLength(plugin.maxStop);
    // With 16 bars, max-stop 30 and the flag, 16 - 2 - 5 - 1 leaves 8.
    const int routeBits = bars - 2 - stopBits - (routeReturn ? 1 : 0);

    std::vector<bool> out;
    out.reserve(static_cast<std::size_t>(bars));
    out.push_back(true);
    for (int b = routeBits - 1; b >= 0; --b) {
        // High positions are plain 0, which also keeps the shift below the width of the type.
        out.push_back(b < 62 && ((routeCode >> b) & 1));
    }
    if (routeReturn) {
        out.push_back(returnTrip);
    }
    for (int b = stopBits - 1; b >= 0; --b) {
        out.push_back((stopCode >> b) & 1);
    }
    const auto ones = std::count(out.begin(), out.end(), true);
    out.push_back(ones % 2 != 0);
    return out;
}

int PluginBarcode::narrowWidth(int pitch)
{
    return std::max(1, pitch / 3);
}

int PluginBarcode::wideWidth(int pitch)
{
    // Pitch 10 gives 3 and 6; pitch 3 gives 1 and 2.
    return std::max(narrowWidth(pitch) + 1, 2 * pitch / 3);
}

} // namespace mireka
