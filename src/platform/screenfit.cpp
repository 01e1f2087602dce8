#include "platform/screenfit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace mireka {

namespace {

qint64 areaOf(const QRect &r)
{
    return r.isEmpty() ? 0 : qint64(r.width()) * r.height();
}

bool holdsEnough(const QRect &area, const QRect &grip, int percentInside)
{
    return areaOf(area.intersected(grip)) * 100 >= areaOf(grip) * percentInside;
}

// The move that puts [start, start + length) inside [low, high]; aligned to
// low when it cannot fit.
int fitOffset(int start, int length, int low, int high)
{
    if (length > high - low + 1 || start < low) {
        return low - start;
    }
    if (start + length - 1 > high) {
        return high - (start + length - 1);
    }
    return 0;
}

} // namespace

QPoint bottomRightPlacement(const QRect &area, const QSize &frameSize)
{
    return QPoint(area.left() + area.width() - frameSize.width(), area.top() + area.height() - frameSize.height());
}

QPoint reachOffset(const QRect &grip, int percentInside, const QList<QRect> &areas)
{
    if (grip.isEmpty()) {
        return QPoint();
    }
    for (const QRect &area : areas) {
        if (!area.isEmpty() && holdsEnough(area, grip, percentInside)) {
            return QPoint();
        }
    }

    QPoint best;
    int bestLength = std::numeric_limits<int>::max();
    for (const QRect &area : areas) {
        if (area.isEmpty()) {
            continue;
        }
        const QPoint whole(fitOffset(grip.left(), grip.width(), area.left(), area.right()),
                           fitOffset(grip.top(), grip.height(), area.top(), area.bottom()));
        // Step a pixel at a time along the longer axis: the first step that
        // holds enough is the shortest move in that direction.
        const int steps = std::max(std::abs(whole.x()), std::abs(whole.y()));
        QPoint found = whole;
        for (int k = 1; k < steps; ++k) {
            const QPoint step(int(std::lround(double(whole.x()) * k / steps)),
                              int(std::lround(double(whole.y()) * k / steps)));
            if (holdsEnough(area, grip.translated(step), percentInside)) {
                found = step;
                break;
            }
        }
        const int length = found.manhattanLength();
        if (length < bestLength) {
            bestLength = length;
            best = found;
        }
    }
    return best;
}

} // namespace mireka
