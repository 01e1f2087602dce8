#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace mireka {

// Where a window may stand on the desktop, as plain geometry: the start-up
// corner, and the smallest move that brings a window restored off every
// screen (a settings file from a larger screen) back within the operator's
// reach. Which rectangles are a window's frame, grip and the screens' areas
// is the caller's business (FramePlacement).

// The top-left for a frame of frameSize whose bottom-right corner is the
// bottom-right corner of area.
QPoint bottomRightPlacement(const QRect &area, const QSize &frameSize);

// The offset to add to a window's position so that at least percentInside
// per cent of grip (the part the operator takes hold of, in screen
// coordinates) lies inside one of areas. (0, 0) when it already does or when
// there is no area. Otherwise the window moves straight towards the nearest
// place where the grip would lie wholly inside an area, and only as far as
// the share needs; the area needing the shortest move wins.
QPoint reachOffset(const QRect &grip, int percentInside, const QList<QRect> &areas);

} // namespace mireka
