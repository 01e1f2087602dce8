#pragma once

#include <QString>

namespace mireka::gtfsnames {

// How a headsign or a stop name of a feed is said and shown: the headsign as
// printed on the bus front becomes the greeting operators announce, and a
// stop pole's number or platform note is taken off the name of the stop.

// The greeting of the broadcast file for a headsign as printed, e.g.
// 「川崎駅西口（末吉橋経由）」 -> 「このバスは、末吉橋経由、川崎駅西口行きです。」:
// a via list in brackets is said before the destination, a leading route
// number as 「23番、」, a leading word set off by a full-width blank (東回り)
// with a pause, and a note after ※ or another note in brackets is not said.
QString greeting(const QString &headsign);

// The name without a trailing pole number or platform note (「(1)」,
// 「１番のりば」, 「[3番]」, 「1番線」); empty when the name ends in none.
QString poleBase(const QString &name);

} // namespace mireka::gtfsnames
