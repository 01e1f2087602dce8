#pragma once

namespace mireka {

// Which way a step goes through the stops of the route in force. The
// control panel's two step buttons stand in this order (index 0 "データ戻し",
// index 1 "データ送り"), so a button's index converts to it directly.
enum class Direction {
    Back = 0,
    Forward = 1,
};

// Where a route setting takes the route and section from: the digit lists
// (the reset button of the digit-list frame, index 0) or the ten-key pad
// (the reset button of the ten-key frame, index 1).
enum class RouteInput {
    DigitLists = 0,
    TenKeys = 1,
};

} // namespace mireka
