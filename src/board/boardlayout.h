#pragma once

#include "settings/settings.h"

#include <QRect>
#include <QSize>

#include <array>

namespace mireka {

// Where things stand on the board, in pixels from its top-left corner. One
// table for the board window, the panel picture drawn under it and the tests.

inline constexpr QSize BoardClientSize{652, 264};
inline constexpr int FareCellColumns = 10;
inline constexpr QSize FareCellSize{52, 20};
inline constexpr QSize SeirikenLabelSize{52, 16};

// The ten cell columns, left to right.
inline constexpr std::array<int, FareCellColumns> FareCellColumnX{68, 125, 182, 238, 295, 351, 408, 465, 521, 578};
// The three rows: top of the ticket-number labels and of the fare cells.
struct BoardRow {
    int labelTop;
    int cellTop;
};
inline constexpr std::array<BoardRow, 3> BoardRows{{{121, 138}, {161, 178}, {201, 219}}};

// Fare cell Degit(index) for index 1..30, numbered row by row, each row left
// to right (cell 11 is the leftmost of the second row); index 0 is the hidden
// spare cell.
QRect fareCellRect(int index);
// lblSeiriNum(index) for 1..30 stands over Degit(index); 0 is the hidden spare.
QRect seirikenLabelRect(int index);

inline constexpr QRect ChimeiCtlRect{136, 36, 432, 56};
// The passenger's stop-request lamp: on the black band under 「次は」, left
// of the printed notice, clear of the stop name and the fares.
inline constexpr QRect StopRequestLampRect{36, 95, 150, 19};
// TimeDegit(0) (hours) and TimeDegit(1) (minutes), hidden on this model.
inline constexpr std::array<QRect, 2> TimeDegitRects{{{363, 2, 26, 20}, {390, 2, 26, 20}}};

// The panel picture's regions (inclusive corners, as drawn).
inline constexpr QRect PanelBlackRect{QPoint(23, 23), QPoint(630, 238)};
inline constexpr QRect PanelWhiteLine{QPoint(23, 116), QPoint(630, 118)};
inline constexpr QRect PanelNameField{QPoint(137, 36), QPoint(567, 90)};
inline constexpr QRect PanelTitleColumn{QPoint(23, 119), QPoint(63, 238)};

} // namespace mireka
